// The stored JSON form of the player record: written with every member in table order, read
// leniently (any order, missing or mistyped members at their zero value, unknown members ignored).
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "engine/core/Log.h"

namespace cardeloom {

namespace {

using Json = nlohmann::ordered_json;

// Reading: each Take leaves the field untouched (at its zero value) unless the member has a
// usable value, and notes a mistyped member so a damaged record is visible in the log.
struct Reader {
    const Json& object;
    int mistyped = 0;

    const Json* Member(const char* name) {
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) return nullptr;
        return &*it;
    }

    template <class Int>
    static std::optional<Int> AsInteger(const Json& v) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                const auto u = v.get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(u);
                return std::nullopt;
            }
            const auto i = v.get<int64_t>();
            if (i >= std::numeric_limits<Int>::min() && i <= std::numeric_limits<Int>::max())
                return static_cast<Int>(i);
            return std::nullopt;
        }
        if (v.is_number_float()) {
            const double d = std::trunc(v.get<double>());
            if (std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<Int>::min()) &&
                d < static_cast<double>(std::numeric_limits<Int>::max()))
                return static_cast<Int>(d);
        }
        return std::nullopt;
    }

    template <class Int>
    void TakeInteger(const char* name, Int& out) {
        const Json* v = Member(name);
        if (!v) return;
        if (auto i = AsInteger<Int>(*v)) out = *i;
        else ++mistyped;
    }
    void Take(const char* name, int& out) { TakeInteger(name, out); }
    void Take(const char* name, int64_t& out) { TakeInteger(name, out); }
    void Take(const char* name, bool& out) {
        const Json* v = Member(name);
        if (!v) return;
        if (v->is_boolean()) out = v->get<bool>();
        else ++mistyped;
    }
    void Take(const char* name, std::string& out) {
        const Json* v = Member(name);
        if (!v) return;
        if (v->is_string()) out = v->get<std::string>();
        else ++mistyped;
    }
    void Take(const char* name, std::vector<std::string>& out) {
        const Json* v = Member(name);
        if (!v) return;
        if (!v->is_array()) {
            ++mistyped;
            return;
        }
        for (const auto& e : *v) {
            if (e.is_string()) out.push_back(e.get<std::string>());
            else ++mistyped;
        }
    }
    void Take(const char* name, std::vector<int>& out) {
        const Json* v = Member(name);
        if (!v) return;
        if (!v->is_array()) {
            ++mistyped;
            return;
        }
        for (const auto& e : *v) {
            if (auto i = AsInteger<int>(e)) out.push_back(*i);
            else ++mistyped;
        }
    }
    template <class Record>
    void Take(const char* name, std::vector<Record>& out) {
        const Json* v = Member(name);
        if (!v) return;
        if (!v->is_array()) {
            ++mistyped;
            return;
        }
        for (const auto& e : *v) {
            if (!e.is_object()) {
                ++mistyped;
                continue;
            }
            Reader inner{e};
            out.push_back(ReadRecord<Record>(inner));
            mistyped += inner.mistyped;
        }
    }

    template <class Record>
    static Record ReadRecord(Reader& r);
};

template <>
StatisticsData Reader::ReadRecord<StatisticsData>(Reader& r) {
    StatisticsData s;
    r.Take("statistics_style", s.statistics_style);
    r.Take("play_number", s.play_number);
    r.Take("win_number", s.win_number);
    r.Take("hight_score", s.hight_score);
    r.Take("hight_second", s.hight_second);
    r.Take("hight_moves", s.hight_moves);
    r.Take("total_seconds", s.total_seconds);
    r.Take("win_number_logic", s.win_number_logic);
    return s;
}

template <>
BoosterConfig Reader::ReadRecord<BoosterConfig>(Reader& r) {
    BoosterConfig b;
    r.Take("booster", b.booster);
    r.Take("number", b.number);
    return b;
}

template <>
PokerFrontData Reader::ReadRecord<PokerFrontData>(Reader& r) {
    PokerFrontData p;
    r.Take("identifier", p.identifier);
    r.Take("completed", p.completed);
    r.Take("poker_numbers", p.poker_numbers);
    return p;
}

template <>
DailyMissionData Reader::ReadRecord<DailyMissionData>(Reader& r) {
    DailyMissionData m;
    r.Take("mission_type", m.mission_type);
    r.Take("mission_number", m.mission_number);
    r.Take("current_number", m.current_number);
    r.Take("view_number", m.view_number);
    return m;
}

Json ToJsonValue(const StatisticsData& s) {
    return Json{{"statistics_style", s.statistics_style}, {"play_number", s.play_number},
                {"win_number", s.win_number},             {"hight_score", s.hight_score},
                {"hight_second", s.hight_second},         {"hight_moves", s.hight_moves},
                {"total_seconds", s.total_seconds},       {"win_number_logic", s.win_number_logic}};
}
Json ToJsonValue(const BoosterConfig& b) { return Json{{"booster", b.booster}, {"number", b.number}}; }
Json ToJsonValue(const PokerFrontData& p) {
    return Json{{"identifier", p.identifier}, {"completed", p.completed}, {"poker_numbers", p.poker_numbers}};
}
Json ToJsonValue(const DailyMissionData& m) {
    return Json{{"mission_type", m.mission_type},
                {"mission_number", m.mission_number},
                {"current_number", m.current_number},
                {"view_number", m.view_number}};
}

template <class Record>
Json ListValue(const std::vector<Record>& items) {
    Json list = Json::array();
    for (const auto& item : items) list.push_back(ToJsonValue(item));
    return list;
}
Json ListValue(const std::vector<std::string>& items) { return Json(items); }

}  // namespace

std::string GameData::ToJson() const {
    Json j = Json::object();
    j["play_install_ticks"] = play_install_ticks;
    j["time_mode_setting"] = time_mode_setting;
    j["score_mode_setting"] = score_mode_setting;
    j["fast_mode_setting"] = fast_mode_setting;
    j["auto_hint_setting"] = auto_hint_setting;
    j["three_hand_mode_setting"] = three_hand_mode_setting;
    j["right_hand_mode_setting"] = right_hand_mode_setting;
    j["normal_play_count"] = normal_play_count;
    j["three_play_count"] = three_play_count;
    j["play_number"] = play_number;
    j["statistics_datas"] = ListValue(statistics_datas);
    j["play_backgrounds_red_dot"] = ListValue(play_backgrounds_red_dot);
    j["play_backgrounds"] = ListValue(play_backgrounds);
    j["select_play_background"] = select_play_background;
    j["poker_backgrounds_red_dot"] = ListValue(poker_backgrounds_red_dot);
    j["poker_backgrounds"] = ListValue(poker_backgrounds);
    j["select_poker_background"] = select_poker_background;
    j["poker_fronts"] = ListValue(poker_fronts);
    j["select_poker_front"] = select_poker_front;
    j["select_poker_front_last"] = select_poker_front_last;
    j["poker_animations"] = ListValue(poker_animations);
    j["poker_animations_unlock"] = ListValue(poker_animations_unlock);
    j["bedisplayed_animations"] = ListValue(bedisplayed_animations);
    j["string_watch_numbers"] = ListValue(string_watch_numbers);
    j["booster_configs"] = ListValue(booster_configs);
    j["booster_magic_available"] = booster_magic_available;
    j["string_play_data"] = string_play_data;
    j["daily_ticks"] = daily_ticks;
    j["play_daily_row"] = play_daily_row;
    j["statistics_play_daily"] = statistics_play_daily;
    j["daily_reward_collect"] = daily_reward_collect;
    j["daily_video_reward_collect"] = daily_video_reward_collect;
    j["player_title"] = player_title;
    j["player_level"] = player_level;
    j["total_experience"] = total_experience;
    j["daily_challenges"] = ListValue(daily_challenges);
    j["daily_challenges_expired"] = ListValue(daily_challenges_expired);
    j["daily_mission_datas"] = ListValue(daily_mission_datas);
    j["daily_mission_ticks"] = daily_mission_ticks;
    j["daily_mission_view"] = daily_mission_view;
    j["treasure_box_reward_index"] = treasure_box_reward_index;
    j["treasure_box_level_star"] = treasure_box_level_star;
    j["tutorial_level_completed_watch_video"] = tutorial_level_completed_watch_video;
    j["tutorial_daily_bonus_watch_video"] = tutorial_daily_bonus_watch_video;
    j["level_easy"] = level_easy;
    j["player_id"] = player_id;
    j["remian_free_wheel_number"] = remian_free_wheel_number;
    j["remian_video_wheel_number"] = remian_video_wheel_number;
    j["daily_wheel_ticks"] = daily_wheel_ticks;
    // Replacing broken UTF-8 instead of throwing: a stray byte in one text must not stop the save.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<GameData> ParseGameDataJson(const std::string& content) {
    Json j = Json::parse(content, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    GameData d;
    Reader r{j};
    r.Take("play_install_ticks", d.play_install_ticks);
    r.Take("time_mode_setting", d.time_mode_setting);
    r.Take("score_mode_setting", d.score_mode_setting);
    r.Take("fast_mode_setting", d.fast_mode_setting);
    r.Take("auto_hint_setting", d.auto_hint_setting);
    r.Take("three_hand_mode_setting", d.three_hand_mode_setting);
    r.Take("right_hand_mode_setting", d.right_hand_mode_setting);
    r.Take("normal_play_count", d.normal_play_count);
    r.Take("three_play_count", d.three_play_count);
    r.Take("play_number", d.play_number);
    r.Take("statistics_datas", d.statistics_datas);
    r.Take("play_backgrounds_red_dot", d.play_backgrounds_red_dot);
    r.Take("play_backgrounds", d.play_backgrounds);
    r.Take("select_play_background", d.select_play_background);
    r.Take("poker_backgrounds_red_dot", d.poker_backgrounds_red_dot);
    r.Take("poker_backgrounds", d.poker_backgrounds);
    r.Take("select_poker_background", d.select_poker_background);
    r.Take("poker_fronts", d.poker_fronts);
    r.Take("select_poker_front", d.select_poker_front);
    r.Take("select_poker_front_last", d.select_poker_front_last);
    r.Take("poker_animations", d.poker_animations);
    r.Take("poker_animations_unlock", d.poker_animations_unlock);
    r.Take("bedisplayed_animations", d.bedisplayed_animations);
    r.Take("string_watch_numbers", d.string_watch_numbers);
    r.Take("booster_configs", d.booster_configs);
    r.Take("booster_magic_available", d.booster_magic_available);
    r.Take("string_play_data", d.string_play_data);
    r.Take("daily_ticks", d.daily_ticks);
    r.Take("play_daily_row", d.play_daily_row);
    r.Take("statistics_play_daily", d.statistics_play_daily);
    r.Take("daily_reward_collect", d.daily_reward_collect);
    r.Take("daily_video_reward_collect", d.daily_video_reward_collect);
    r.Take("player_title", d.player_title);
    r.Take("player_level", d.player_level);
    r.Take("total_experience", d.total_experience);
    r.Take("daily_challenges", d.daily_challenges);
    r.Take("daily_challenges_expired", d.daily_challenges_expired);
    r.Take("daily_mission_datas", d.daily_mission_datas);
    r.Take("daily_mission_ticks", d.daily_mission_ticks);
    r.Take("daily_mission_view", d.daily_mission_view);
    r.Take("treasure_box_reward_index", d.treasure_box_reward_index);
    r.Take("treasure_box_level_star", d.treasure_box_level_star);
    r.Take("tutorial_level_completed_watch_video", d.tutorial_level_completed_watch_video);
    r.Take("tutorial_daily_bonus_watch_video", d.tutorial_daily_bonus_watch_video);
    r.Take("level_easy", d.level_easy);
    r.Take("player_id", d.player_id);
    r.Take("remian_free_wheel_number", d.remian_free_wheel_number);
    r.Take("remian_video_wheel_number", d.remian_video_wheel_number);
    r.Take("daily_wheel_ticks", d.daily_wheel_ticks);
    if (r.mistyped > 0)
        engine::Log::Warning("GameData: {} stored values had the wrong type and were read as empty", r.mistyped);
    return d;
}

}  // namespace cardeloom
