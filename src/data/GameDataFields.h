// The stored members of the player record and its nested records, each listed once: the reader and the
// writer both walk these lists, so a field cannot be written without being read. Order is stored order.
#pragma once
#include <concepts>
#include <type_traits>

#include "data/GameData.h"

namespace cardeloom {

// Each stored record type has one list that pairs a key with its field, and a visitor passed in
// decides what happens to each pair. The JSON reader passes a record it may change and the writer
// a const one; this concept lets the same list accept both. A list field holding nested records
// leads the visitor back to the list of that record type. The keys are the stored names, so
// changing one makes the value in existing records count as missing.
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// R becomes StatisticsData when reading and const StatisticsData when writing, so v receives
// either a changeable or a const reference to each field.
template <RecordOf<StatisticsData> R, class V>
void VisitFields(R& d, V&& v) {
    v("statistics_style", d.statistics_style);
    v("play_number", d.play_number);
    v("win_number", d.win_number);
    v("hight_score", d.hight_score);
    v("hight_second", d.hight_second);
    v("hight_moves", d.hight_moves);
    v("total_seconds", d.total_seconds);
    v("win_number_logic", d.win_number_logic);
}

template <RecordOf<BoosterConfig> R, class V>
void VisitFields(R& d, V&& v) {
    v("booster", d.booster);
    v("number", d.number);
}

// The concept keeps these overloads apart: each accepts exactly one record type, so a type without
// a list fails to compile instead of being stored incompletely.
template <RecordOf<PokerFrontData> R, class V>
void VisitFields(R& d, V&& v) {
    v("identifier", d.identifier);
    v("completed", d.completed);
    v("poker_numbers", d.poker_numbers);
}

template <RecordOf<DailyMissionData> R, class V>
void VisitFields(R& d, V&& v) {
    v("mission_type", d.mission_type);
    v("mission_number", d.mission_number);
    v("current_number", d.current_number);
    v("view_number", d.view_number);
}

// A member added to GameData but not here would compile and compare as usual, yet be neither saved
// nor loaded, and would be back at its default after a restart. A new entry is harmless to older
// records, which simply lack the key.
template <RecordOf<GameData> R, class V>
void VisitFields(R& d, V&& v) {
    v("play_install_ticks", d.play_install_ticks);
    v("time_mode_setting", d.time_mode_setting);
    v("score_mode_setting", d.score_mode_setting);
    v("fast_mode_setting", d.fast_mode_setting);
    v("auto_hint_setting", d.auto_hint_setting);
    v("three_hand_mode_setting", d.three_hand_mode_setting);
    v("right_hand_mode_setting", d.right_hand_mode_setting);
    v("normal_play_count", d.normal_play_count);
    v("three_play_count", d.three_play_count);
    v("play_number", d.play_number);
    // Stored as an array of objects; each element is visited through the StatisticsData list
    // above.
    v("statistics_datas", d.statistics_datas);
    v("play_backgrounds_red_dot", d.play_backgrounds_red_dot);
    v("play_backgrounds", d.play_backgrounds);
    v("select_play_background", d.select_play_background);
    v("poker_backgrounds_red_dot", d.poker_backgrounds_red_dot);
    v("poker_backgrounds", d.poker_backgrounds);
    v("select_poker_background", d.select_poker_background);
    v("poker_fronts", d.poker_fronts);
    v("select_poker_front", d.select_poker_front);
    v("select_poker_front_last", d.select_poker_front_last);
    v("poker_animations", d.poker_animations);
    v("poker_animations_unlock", d.poker_animations_unlock);
    v("bedisplayed_animations", d.bedisplayed_animations);
    v("string_watch_numbers", d.string_watch_numbers);
    v("booster_configs", d.booster_configs);
    v("booster_magic_available", d.booster_magic_available);
    v("string_play_data", d.string_play_data);
    v("daily_ticks", d.daily_ticks);
    v("play_daily_row", d.play_daily_row);
    v("statistics_play_daily", d.statistics_play_daily);
    v("daily_reward_collect", d.daily_reward_collect);
    v("daily_video_reward_collect", d.daily_video_reward_collect);
    v("player_title", d.player_title);
    v("player_level", d.player_level);
    v("total_experience", d.total_experience);
    v("daily_challenges", d.daily_challenges);
    v("daily_challenges_expired", d.daily_challenges_expired);
    v("daily_mission_datas", d.daily_mission_datas);
    v("daily_mission_ticks", d.daily_mission_ticks);
    v("daily_mission_view", d.daily_mission_view);
    v("treasure_box_reward_index", d.treasure_box_reward_index);
    v("treasure_box_level_star", d.treasure_box_level_star);
    v("tutorial_level_completed_watch_video", d.tutorial_level_completed_watch_video);
    v("tutorial_daily_bonus_watch_video", d.tutorial_daily_bonus_watch_video);
    // A stored record without this key reads as false, although a fresh record starts with true.
    // The same holds for the other settings that Fresh turns on.
    v("level_easy", d.level_easy);
    v("player_id", d.player_id);
    v("remian_free_wheel_number", d.remian_free_wheel_number);
    v("remian_video_wheel_number", d.remian_video_wheel_number);
    v("daily_wheel_ticks", d.daily_wheel_ticks);
}

}  // namespace cardeloom
