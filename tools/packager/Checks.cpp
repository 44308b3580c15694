// Build-time checks: prefabs name only known components, existing sprites, fonts and nested prefabs, and no two
// siblings share a name; every language holds every key the code and the prefabs use; sounds exist.
#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Packager.h"
#include "engine/assets/Prefab.h"

namespace packager {

using Json = nlohmann::ordered_json;

namespace {
// Each check reads the gathered Inputs without changing them and returns one line per problem, an
// empty list meaning a pass. The prefab and sound checks look asset names up in a lower-case index
// built at their start. One recursive walk over prefab trees serves both the prefab check and the
// collection of localisation keys, which the text check then demands of every language. Content is
// fetched from the bytes map by asset path, so an asset without an entry there makes at() throw.
std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string FileName(const std::string& p) {
    auto slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Asset names as the loader resolves them: the full path or the file name, ignoring case.
struct NameIndex {
    std::set<std::string> names;
    explicit NameIndex(const Inputs& in) {
        // "UI/Ok.png" is stored as "ui/ok.png" and "ok.png". Assets with equal file names share
        // the short entry, which is enough because only existence is asked.
        for (auto& a : in.assets) names.insert(Lower(a.path)), names.insert(Lower(FileName(a.path)));
    }
    bool Has(const std::string& n) const { return names.count(Lower(n)) > 0; }
};

bool IsSpriteField(const std::string& key, const Json& v) {
    // Non-strings must leave first, since get<std::string>() throws on them. After that either the
    // key or the value can decide: "icon": "Star.PNG" counts by its value, "bg_sprite": "star" by
    // its key.
    if (!v.is_string()) return false;
    std::string s = Lower(v.get<std::string>());
    return key == "sprite" || key.ends_with("_sprite") || s.ends_with(".png");
}

// Calls visit(node, node path) for every node of a prefab tree.
void Walk(const Json& node, const std::string& path,
          const std::function<void(const Json&, const std::string&)>& visit) {
    visit(node, path);
    // contains() is false on anything but an object, so a child of another type is still visited
    // and then ends its branch.
    if (!node.contains("children") || !node["children"].is_array()) return;
    for (auto& ch : node["children"]) {
        // A child without a name is shown as its prefab reference in angle brackets, or as an
        // empty string when it has neither.
        std::string name = ch.is_object() && ch.contains("name") && ch["name"].is_string()
                               ? ch["name"].get<std::string>()
                           : ch.is_object() && ch.contains("prefab") ? "<" + ch["prefab"].get<std::string>() + ">"
                                                                     : "";
        // The root has the path "", its child "Panel" gets "Panel" and a "Title" below that gets
        // "Panel/Title", so the root's own name appears in no path.
        Walk(ch, path.empty() ? name : path + "/" + name, visit);
    }
}

std::map<std::string, std::vector<std::string>> PrefabKeys(const Inputs& in) {
    std::map<std::string, std::vector<std::string>> keys;
    for (auto& a : in.assets) {
        if (!Lower(a.path).ends_with(".prefab")) continue;
        auto j = Json::parse(in.bytes.at(a.path), nullptr, false);
        // Unparsable prefabs are passed over silently here because CheckPrefabs reports them.
        if (j.is_discarded()) continue;
        Walk(j, "", [&](const Json& node, const std::string&) {
            if (!node.contains("components") || !node["components"].is_array()) return;
            // A component asks for a key only when its type starts with "Localization", its key is
            // a non-empty string and its "path" is empty or absent. A prefab that uses a key twice
            // is listed twice under it.
            for (auto& c : node["components"])
                if (c.is_object() && c.value("type", "").starts_with("Localization") && c.contains("key") &&
                    c["key"].is_string() && !c["key"].get<std::string>().empty() && c.value("path", "").empty())
                    keys[c["key"].get<std::string>()].push_back(a.path);
        });
    }
    return keys;
}
}  // namespace

std::vector<std::string> CheckPrefabs(const Inputs& in) {
    std::vector<std::string> problems;
    NameIndex names(in);
    for (auto& a : in.assets) {
        if (!Lower(a.path).ends_with(".prefab")) continue;
        auto j = Json::parse(in.bytes.at(a.path), nullptr, false);
        if (j.is_discarded()) {
            problems.push_back(a.path + ": not valid JSON");
            continue;
        }
        // CheckShape returns an empty string when it has no complaint. The visitor below reads
        // "prefab", "children" and "type" without testing their JSON types, so a prefab that fails
        // must not reach the walk.
        if (auto shape = engine::Prefab::CheckShape(j); !shape.empty()) {
            problems.push_back(a.path + ": " + shape);
            continue;
        }
        Walk(j, "", [&](const Json& node, const std::string& path) {
            std::string where = fmt::format("{} at \"{}\"", a.path, path);
            if (node.contains("prefab") && !names.Has(node["prefab"].get<std::string>()))
                problems.push_back(
                    fmt::format("{}: nested prefab \"{}\" is in no package", where, node["prefab"].get<std::string>()));
            // The set is new for each node, so equal names clash only under one parent. Unnamed
            // children count too: two with neither name nor prefab both become "" and the second
            // is reported, as is a second unnamed use of the same nested prefab.
            std::set<std::string> siblings;
            if (node.contains("children"))
                for (auto& ch : node["children"]) {
                    std::string n =
                        ch.value("name", ch.contains("prefab") ? "<" + ch["prefab"].get<std::string>() + ">" : "");
                    if (!siblings.insert(n).second)
                        problems.push_back(
                            fmt::format("{}: duplicate path \"{}{}\"", where, path.empty() ? "" : path + "/", n));
                }
            if (!node.contains("components")) return;
            for (auto& c : node["components"]) {
                std::string type = c["type"].get<std::string>();
                if (!in.component_types.count(type))
                    problems.push_back(fmt::format("{}: unknown component type \"{}\"", where, type));
                // Only a component's direct fields are tested; lists and objects inside it are not
                // entered.
                for (auto& [key, v] : c.items()) {
                    if (key == "type") continue;
                    // IsSpriteField has to come first, as it proves the value a string before
                    // get() is called. An empty name is accepted.
                    if (IsSpriteField(key, v) && !v.get<std::string>().empty() && !names.Has(v.get<std::string>()))
                        problems.push_back(
                            fmt::format("{}: {} names missing sprite \"{}\"", where, type, v.get<std::string>()));
                    // Fonts must match in exact case, unlike sprites.
                    if (key == "font" && v.is_string() && !v.get<std::string>().empty() &&
                        !in.fonts.count(v.get<std::string>()))
                        problems.push_back(fmt::format("{}: {} names unknown font \"{}\" (see assets/fonts.csv)", where,
                                                       type, v.get<std::string>()));
                }
            }
        });
    }
    return problems;
}

std::vector<std::string> CheckTexts(const Inputs& in) {
    std::vector<std::string> problems;
    // Gives a pointer into in.bytes, or null when no asset matches. The leading slash in the
    // suffixes makes the whole file name count, so "old_languages.json" is not taken for the
    // catalogue.
    auto find = [&](const std::string& suffix) -> const std::string* {
        for (auto& a : in.assets)
            if (Lower(a.path).ends_with(Lower(suffix))) return &in.bytes.at(a.path);
        return nullptr;
    };
    const std::string* catalogue = find("/languages.json");
    if (!catalogue) return {"languages.json is in no package"};
    auto cat = Json::parse(*catalogue, nullptr, false);
    // A failed parse is not an object either, so this test covers broken JSON as well.
    if (!cat.is_object() || !cat.contains("Configs") || !cat["Configs"].is_array() || cat["Configs"].empty())
        return {"languages.json has no \"Configs\" list"};

    // Keys every language must hold, with where each is used.
    std::map<std::string, std::vector<std::string>> required = PrefabKeys(in);
    // Code uses go after the prefab uses, so where.front() below names a prefab whenever one uses
    // the key.
    for (auto& [k, where] : in.code_keys) required[k].insert(required[k].end(), where.begin(), where.end());

    std::map<std::string, Json> files;
    for (auto& item : cat["Configs"]) {
        std::string file = item.value("FileName", ""), font = item.value("FontName", "");
        if (!in.fonts.count(font)) problems.push_back(fmt::format("language {} needs unknown font \"{}\"", file, font));
        const std::string* text = find("/normal_regions/" + file + ".json");
        if (!text) {
            problems.push_back(fmt::format("language {} has no normal_regions/{}.json", file, file));
            continue;
        }
        auto j = Json::parse(*text, nullptr, false);
        if (!j.is_object()) {
            problems.push_back(fmt::format("normal_regions/{}.json is not a JSON object", file));
            continue;
        }
        // Only files that parsed join the later comparison between languages. It runs over ordered
        // pairs: if "en" holds a and b and "fr" only a, the pair en, fr reports b for "fr" and the
        // reverse pair reports nothing. Required keys are left out there because the loop below
        // has already reported them.
        files[file] = j;
        for (auto& [key, where] : required)
            if (!j.contains(key) || !j[key].is_string())
                problems.push_back(fmt::format("language {} lacks key \"{}\" (used by {})", file, key, where.front()));
    }
    // A key one language has and another lacks would show as its bare name to some players.
    for (auto& [file, j] : files)
        for (auto& [other, oj] : files)
            for (auto& [key, v] : j.items())
                if (!oj.contains(key) && !required.count(key))
                    problems.push_back(fmt::format("language {} lacks key \"{}\" that {} has", other, key, file));
    return problems;
}

std::vector<std::string> CheckSounds(const Inputs& in) {
    std::vector<std::string> problems;
    NameIndex names(in);
    for (auto& a : in.assets) {
        if (!Lower(a.path).ends_with("/sounds.csv")) continue;
        std::istringstream lines(in.bytes.at(a.path));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> cells;
            std::stringstream ss(line);
            for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
            // Blank lines give no cells and drop out here with the other short rows.
            if (cells.size() < 3) continue;
            // The third cell names the asset. Trimming its end also removes a carriage return:
            // "tap,1,tap.ogg\r" gives "tap.ogg".
            std::string asset = cells[2];
            while (!asset.empty() && std::isspace(static_cast<unsigned char>(asset.back()))) asset.pop_back();
            if (!asset.empty() && !names.Has(asset))
                problems.push_back(a.path + ": sound asset \"" + asset + "\" is in no package");
        }
    }
    return problems;
}

}  // namespace packager
