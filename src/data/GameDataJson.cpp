// The stored JSON form of the player record: written with every member in table order, read
// leniently (any order, missing members at their zero value, unknown members ignored). A value of
// another type is converted when its meaning is plain and counted as damaged otherwise.
#include "data/GameDataJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "data/GameDataFields.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"

namespace cardeloom {

namespace {

using Json = nlohmann::ordered_json;

// The record nests four levels at most; a long record is a few hundred kilobytes.
constexpr engine::JsonLimits kRecordLimits{8u << 20, 8, 1u << 20};

// Writing walks the field lists and builds an ordered JSON object; reading walks the same lists
// and looks each key up in the parsed object. The Reader picks a conversion by the field's C++
// type and calls itself for lists and nested records, adding to two counters as it goes. A bad
// value therefore does not stop the read: the caller gets a record with as much as could be
// understood, and the damaged count tells it whether the original text is worth keeping.
std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

struct Reader {
    int converted = 0;
    int damaged = 0;

    template <std::integral Int>
    void Read(const Json& v, Int& out) {
        constexpr auto lo = std::numeric_limits<Int>::min();
        constexpr auto hi = std::numeric_limits<Int>::max();
        // Tested first because the library also reports unsigned numbers as integers, and one
        // above the signed 64-bit range would turn negative if read as int64_t.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            // A number too large is held at the limit and counted: 3000000000 read into an int
            // gives 2147483647 and one damaged value.
            if (u <= static_cast<uint64_t>(hi)) out = static_cast<Int>(u);
            else out = hi, ++damaged;
        } else if (v.is_number_integer()) {
            const auto i = v.get<int64_t>();
            if (i >= lo && i <= hi) out = static_cast<Int>(i);
            else out = i < 0 ? lo : hi, ++damaged;
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // The field is set before the value is judged, so even a damaged number leaves its
            // converted value rather than the default.
            out = engine::SaturatingCast<Int>(d);
            // 500.0 means 500; 2.5 or 1e300 has no plain meaning as a count.
            if (std::isfinite(d) && d == std::trunc(d) && d >= double(lo) && d < double(hi)) ++converted;
            else ++damaged;
        } else if (v.is_string()) {
            const std::string text = Trimmed(v.get<std::string>());
            Int n{};
            // from_chars skips no white space, hence the trimming. It writes to n, not to the
            // field, so text such as "12x" leaves the field as it was.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) out = n, ++converted;
            else ++damaged;
        } else {
            ++damaged;
        }
    }
    // bool also satisfies std::integral, but a plain function is preferred to a template, so flags
    // come here. Of the numbers only 0 and 1 are accepted; 2 counts as damaged.
    void Read(const Json& v, bool& out) {
        if (v.is_boolean()) out = v.get<bool>();
        else if (v.is_string() && (v == "true" || v == "false")) out = v == "true", ++converted;
        else if (v.is_number_integer() && (v == 0 || v == 1)) out = v == 1, ++converted;
        else ++damaged;
    }
    void Read(const Json& v, std::string& out) {
        if (v.is_string()) out = v.get<std::string>();
        else ++damaged;
    }
    template <class Item>
    void Read(const Json& v, std::vector<Item>& out) {
        if (!v.is_array()) {
            ++damaged;
            return;
        }
        for (const auto& e : v) {
            Item item{};
            // A bad element is left out and the rest keep their order: [1, "x", 3] gives 1 and 3
            // with one damaged value.
            if (ReadItem(e, item)) out.push_back(std::move(item));
        }
    }
    template <class Item>
    bool ReadItem(const Json& e, Item& item) {
        if constexpr (std::is_class_v<Item> && !std::is_same_v<Item, std::string>) {
            if (!e.is_object()) {
                ++damaged;
                return false;
            }
            // An object stays in the list even when some of its fields are damaged.
            ReadObject(e, item);
        } else {
            const int before = damaged;
            Read(e, item);
            // Read may have held an oversized number at the limit; in a list such an element is
            // dropped, whereas a single field keeps it. A converted element, such as "7" for 7,
            // stays.
            if (damaged != before) return false;
        }
        return true;
    }
    template <class Record>
    void ReadObject(const Json& object, Record& record) {
        VisitFields(record, [&](const char* name, auto& field) {
            auto it = object.find(name);
            // A null is treated like a missing key: the field keeps its default and nothing is
            // counted.
            if (it != object.end() && !it->is_null()) Read(*it, field);
        });
    }
};

// Declared ahead because the general Write below calls it for list fields; without it a list of
// texts would be taken for a record.
template <class T>
Json Write(const std::vector<T>& items);

template <class T>
Json Write(const T& value) {
    // std::string is a class too, so it is excluded by name and written as a plain value.
    if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
        Json j = Json::object();
        VisitFields(value, [&](const char* name, const auto& field) { j[name] = Write(field); });
        return j;
    } else {
        return Json(value);
    }
}
template <class T>
Json Write(const std::vector<T>& items) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json list = Json::array();
    for (const auto& item : items) list.push_back(Write(item));
    return list;
}

}  // namespace

std::string GameData::ToJson() const {
    // Replacing broken UTF-8 instead of throwing: a stray byte in one text must not stop the save.
    return Write(*this).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<GameDataRead> ReadGameDataJson(const std::string& content) {
    auto j = engine::ParseBoundedJson(content, kRecordLimits, "GameData");
    // No result means the text as a whole is unusable. Damage to single values still returns a
    // record, with the count set.
    if (!j || !j->is_object()) return std::nullopt;
    GameDataRead out;
    Reader r;
    r.ReadObject(*j, out.record);
    out.converted = r.converted;
    out.damaged = r.damaged;
    if (r.converted > 0)
        engine::Log::Warning("GameData: {} stored values had another type and were converted", r.converted);
    if (r.damaged > 0)
        engine::Log::Warning("GameData: {} stored values had the wrong type or range and could not be read as meant",
                             r.damaged);
    return out;
}

}  // namespace cardeloom
