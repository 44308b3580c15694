// A player record with every field away from its zero value, made from a number, so tests can
// build the same record twice and compare it field by field.
#pragma once
#include <string>

#include "data/GameData.h"

namespace cardeloom::testing {

// Fills one GameData from n and returns it by value; some fields get fixed values, the others are
// worked out from n. The function reads no clock or store, so the same n gives an equal record
// each time, while two different n differ at least in play_number. The remainders keep card, day
// and reward fields in small ranges as long as n is not negative.
inline GameData SampleRecord(int n) {
    GameData d;
    const std::string s = std::to_string(n);
    // Near 6.4e17 neighbouring doubles are 128 apart, so a reader that passes this through a
    // double loses a small n: for n = 41 it would get the round base back.
    d.play_install_ticks = 638452228290000000 + n;
    d.time_mode_setting = n % 2 == 0;
    d.score_mode_setting = n % 3 == 0;
    d.fast_mode_setting = true;
    d.auto_hint_setting = n % 2 == 1;
    d.three_hand_mode_setting = true;
    d.right_hand_mode_setting = false;
    d.normal_play_count = n * 3;
    d.three_play_count = n * 2;
    d.play_number = n;
    d.statistics_datas = {{0, n, 1, 500, 2147483647, 2147483647, 0, 1},
                          {1, n + 1, 2, 800, 95, 110, 300, 2},
                          {3, 4, 0, 0, 2147483647, 2147483647, 0, 0}};
    d.play_backgrounds_red_dot = {"bg_" + s};
    d.play_backgrounds = {"bg_1", "bg_" + s};
    d.select_play_background = "bg_" + s;
    d.poker_backgrounds_red_dot = {"back_2"};
    d.poker_backgrounds = {"back_1", "back_2"};
    d.select_poker_background = "back_1";
    // One front has an empty number list and one a filled list. The last number stays within 1 to
    // 52: n = 41 gives 42, n = 51 gives 52.
    d.poker_fronts = {{"front_1", true, {}}, {"front_" + s, false, {1, 13, 52, n % 52 + 1}}};
    d.select_poker_front = "front_1";
    d.select_poker_front_last = "front_0";
    d.poker_animations = {"anim_fireworks"};
    d.poker_animations_unlock = {"anim_fireworks", "anim_rain"};
    d.bedisplayed_animations = {"anim_rain"};
    d.string_watch_numbers = {"w" + s};
    d.booster_configs = {{"booster_coins", 250 + n}, {"booster_magic", 3}};
    d.booster_magic_available = true;
    // The same character appears twice, once as a JSON escape and once as its raw UTF-8 bytes.
    // With the quotes and the backslash, this text must be escaped again when it is stored inside
    // another JSON text.
    d.string_play_data = "{\"pokers\":[-1,2,\"\\u4e2d\xE4\xB8\xAD\"],\"n\":" + s + "}";
    d.daily_ticks = 638452224000000000;
    d.play_daily_row = n % 7 + 1;
    d.statistics_play_daily = n / 2;
    d.daily_reward_collect = true;
    d.daily_video_reward_collect = n % 2 == 0;
    d.player_title = 2;
    d.player_level = n % 40;
    d.total_experience = 17 * n;
    // The remainder gives days 1 to 28, which exist in every month.
    d.daily_challenges = {"2024-3-5", "2024-3-" + std::to_string(n % 28 + 1)};
    d.daily_challenges_expired = {"2024-2-29"};
    d.daily_mission_datas = {{"mission_win", 3, 1, 1}, {"mission_moves", 100, n % 100, 0}};
    d.daily_mission_ticks = 638452224000000000;
    d.daily_mission_view = true;
    d.treasure_box_reward_index = n % 5;
    d.treasure_box_level_star = n % 10;
    d.tutorial_level_completed_watch_video = true;
    d.tutorial_daily_bonus_watch_video = n % 2 == 1;
    d.level_easy = false;
    d.player_id = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
    d.remian_free_wheel_number = 1;
    d.remian_video_wheel_number = 3;
    d.daily_wheel_ticks = 638452224000000000 + n;
    return d;
}

}  // namespace cardeloom::testing
