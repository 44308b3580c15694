// The deal record's constructors and its JSON text form.
#include "table/SolitaireStart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "table/TableRecord.h"

namespace cardeloom {

using nlohmann::ordered_json;

// Turns a deal list, piles laid out by hand or a saved JSON text into a deal record, and writes
// the record back as JSON. A fresh deal is reversed, lifted to 1..52 if needed and dealt into
// columns of one to seven cards, with the rest as stock. Reading JSON is lenient with flags,
// counts and the date but strict with the four pile fields, and ToJson uses the same keys. None of
// these paths checks that the deck is whole; DeckProblem does that when asked.
SolitaireStart::SolitaireStart(std::vector<int>& random_pokers) {
    std::reverse(random_pokers.begin(), random_pokers.end());
    // A zero can only come from numbering 0..51, so the whole list moves up by one: 0 becomes 1
    // and 51 becomes 52.
    if (std::find(random_pokers.begin(), random_pokers.end(), 0) != random_pokers.end())
        for (int& n : random_pokers) n += 1;
    // Checked before dealing, because the loop below reads 28 cards without looking at the size.
    if (random_pokers.size() != 52)
        throw SolitaireStartError("a deal list needs 52 cards, got " + std::to_string(random_pokers.size()));
    three_hand_mode_setting = TableRecord::Get().three_hand_mode_setting;
    size_t next = 0;
    for (int k = 0; k < 7; ++k) {
        std::vector<int> column;
        for (int i = 0; i <= k; ++i) column.push_back(random_pokers[next++]);
        normal_pokers.push_back(std::move(column));
    }
    // The columns took 1 + 2 + ... + 7 = 28 cards, which leaves 24. After the reversal the
    // caller's first number is at the back and is drawn first.
    next_hide_pokers.assign(random_pokers.begin() + 28, random_pokers.end());
}

namespace {

// A board with a long history is some hundred kilobytes; its deepest value is a history entry.
constexpr engine::JsonLimits kSavedBoardLimits{4u << 20, 8, 1u << 18};

// Anything but a JSON true reads as false, so a missing key, 1 or "true" all give false.
bool ReadTrue(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// A missing or non-numeric value gives 0, and 12.9 gives 12. The clamp comes before the conversion
// because a double outside the range of int has no defined result; 1e12 becomes 2147483647.
int ReadCount(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    double v = std::trunc(it->get<double>());
    v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return int(v);
}

// Takes whole numbers only, so 7.0 is refused. Whether the number is a real card is left to
// DeckProblem.
int ReadNumber(const ordered_json& v, const char* key) {
    if (!v.is_number_integer())
        throw SolitaireStartError(std::string("\"") + key + "\" holds a value that is not a card");
    return v.get<int>();
}

// An empty array is a valid empty pile; a missing one is an error.
std::vector<int> ReadList(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) throw SolitaireStartError(std::string("missing card list \"") + key + "\"");
    std::vector<int> out;
    for (auto& v : *it) out.push_back(ReadNumber(v, key));
    return out;
}

std::vector<std::vector<int>> ReadLists(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) throw SolitaireStartError(std::string("missing card list \"") + key + "\"");
    std::vector<std::vector<int>> out;
    for (auto& inner : *it) {
        if (!inner.is_array())
            throw SolitaireStartError(std::string("\"") + key + "\" holds a pile that is not a list");
        std::vector<int> pile;
        for (auto& v : inner) pile.push_back(ReadNumber(v, key));
        out.push_back(std::move(pile));
    }
    return out;
}

}  // namespace

// Card numbers index the table of used cards directly, so callers must keep them within 1..52, or
// -52..-1 for face-down column cards.
SolitaireStart SolitaireStart::FromPiles(std::vector<std::vector<int>> columns,
                                         std::vector<std::vector<int>> foundations, std::vector<int> waste,
                                         std::vector<int> stock) {
    SolitaireStart s;
    s.reverse_clone_data = true;
    // Pads with empty columns up to seven. Columns beyond the seventh are cut before the scan, so
    // their cards count as unplaced and go under the stock.
    columns.resize(7);
    s.normal_pokers = columns;
    s.collect_pokers = foundations;
    s.next_open_pokers = waste;
    std::vector<bool> used(53, false);
    for (auto& c : columns)
        for (int n : c) used[std::abs(n)] = true;
    for (auto& f : foundations)
        for (int n : f) used[n] = true;
    for (int n : waste) used[n] = true;
    for (int n : stock) used[n] = true;
    // Counts down, so lower numbers lie nearer the top: if only 1, 2 and 3 are left and no stock
    // is given, 1 is drawn first.
    for (int n = 52; n >= 1; --n)
        if (!used[n]) s.next_hide_pokers.push_back(n);
    s.next_hide_pokers.insert(s.next_hide_pokers.end(), stock.begin(), stock.end());
    return s;
}

SolitaireStart::SolitaireStart(const std::string& content) {
    auto parsed = engine::ParseBoundedJson(content, kSavedBoardLimits, "saved board");
    if (!parsed || !parsed->is_object()) throw SolitaireStartError("the saved board is not a JSON object");
    const ordered_json& j = *parsed;
    three_hand_mode_setting = ReadTrue(j, "three_hand_mode_setting");
    reverse_clone_data = ReadTrue(j, "reverse_clone_data");
    daily_challenges = ReadTrue(j, "daily_challenges");
    player_start = ReadTrue(j, "player_start");
    // Only the outer type is tested here; the entries are examined when StepBufferSystem rebuilds
    // the history.
    if (auto it = j.find("string_buffer"); it != j.end() && it->is_array()) string_buffer = *it;
    if (auto it = j.find("string_start"); it != j.end() && it->is_object()) string_start = *it;
    if (auto it = j.find("daily_challenge_date"); it != j.end() && it->is_string()) {
        if (auto date = engine::DateTime::TryParse(it->get<std::string>())) daily_challenge_date = *date;
    }
    play_scores = ReadCount(j, "play_scores");
    play_moves = ReadCount(j, "play_moves");
    play_time = ReadCount(j, "play_time");
    // From here a missing or malformed field raises SolitaireStartError instead of falling back to
    // a default.
    next_open_pokers = ReadList(j, "next_open_pokers");
    next_hide_pokers = ReadList(j, "next_hide_pokers");
    collect_pokers = ReadLists(j, "collect_pokers");
    normal_pokers = ReadLists(j, "normal_pokers");
}

// Reports the first problem met. The sign is ignored, so -7 and 7 are the same card, and the range
// test precedes the lookup in seen.
std::string SolitaireStart::DeckProblem() const {
    std::vector<int> seen(53, 0);
    std::string problem;
    auto count = [&](const std::vector<int>& pile) {
        for (int n : pile) {
            if (!problem.empty()) return;
            if (n < -52 || n > 52 || n == 0) problem = "card " + std::to_string(n) + " is not one of the 52";
            else if (seen[size_t(n < 0 ? -n : n)]++) problem = "card " + std::to_string(n < 0 ? -n : n) + " lies twice";
        }
    };
    for (auto& c : normal_pokers) count(c);
    for (auto& f : collect_pokers) count(f);
    count(next_open_pokers);
    count(next_hide_pokers);
    // Reached without a bad or doubled card, so a count other than 52 means cards are missing.
    if (problem.empty() && std::count(seen.begin() + 1, seen.end(), 1) != 52)
        problem = "the piles do not hold 52 cards";
    return problem;
}

ordered_json SolitaireStart::ToJson() const {
    ordered_json j = ordered_json::object();
    j["three_hand_mode_setting"] = three_hand_mode_setting;
    j["reverse_clone_data"] = reverse_clone_data;
    j["next_open_pokers"] = next_open_pokers;
    j["next_hide_pokers"] = next_hide_pokers;
    j["collect_pokers"] = collect_pokers;
    j["normal_pokers"] = normal_pokers;
    // An absent history is written as null, which the reading constructor takes as absent again
    // because it accepts only an array.
    j["string_buffer"] = string_buffer ? *string_buffer : ordered_json(nullptr);
    j["string_start"] = string_start ? *string_start : ordered_json(nullptr);
    j["daily_challenges"] = daily_challenges;
    j["daily_challenge_date"] = daily_challenge_date.ToRoundTripString();
    j["play_time"] = play_time;
    j["play_moves"] = play_moves;
    j["play_scores"] = play_scores;
    j["player_start"] = player_start;
    return j;
}

std::string SolitaireStart::ToJsonString() const { return ToJson().dump(); }

}  // namespace cardeloom
