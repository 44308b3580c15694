// The player's whole lasting record, one live instance per process, kept in the key-value store
// as Base64 of compact JSON; and the nested records it holds.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace cardeloom {

struct StatisticsData {
    int statistics_style = 0;  // 0 daily challenges, 1 draw one, 3 draw three
    int play_number = 0;
    int win_number = 0;
    int hight_score = 0;
    int hight_second = 0;  // 2147483647 when there is no win yet
    int hight_moves = 0;   // 2147483647 when there is no win yet
    int total_seconds = 0;
    int win_number_logic = 0;
    bool operator==(const StatisticsData&) const = default;
};

struct BoosterConfig {
    std::string booster;
    int number = 0;
    bool operator==(const BoosterConfig&) const = default;
};

struct PokerFrontData {
    std::string identifier;
    bool completed = false;
    std::vector<int> poker_numbers;
    bool operator==(const PokerFrontData&) const = default;
};

struct DailyMissionData {
    std::string mission_type;
    int mission_number = 0;
    int current_number = 0;
    int view_number = 0;
    bool operator==(const DailyMissionData&) const = default;
};

// Plain public fields in their stored order. An absent list is an empty vector and an absent text
// an empty string; every reader treats them alike. Ticks are 100 ns since 0001-01-01, local time.
class GameData {
public:
    static constexpr const char* kStoreKey = "cardeloom_game_data";
    // A stored value that could not be read as meant is copied to kUnreadableKey_1, _2, ... (the
    // newest copies kept) before anything is written back.
    static constexpr const char* kUnreadableKey = "cardeloom_game_data_unreadable";

    int64_t play_install_ticks = 0;
    bool time_mode_setting = false;
    bool score_mode_setting = false;
    bool fast_mode_setting = false;
    bool auto_hint_setting = false;
    bool three_hand_mode_setting = false;
    bool right_hand_mode_setting = false;
    int normal_play_count = 0;
    int three_play_count = 0;
    int play_number = 0;
    std::vector<StatisticsData> statistics_datas;
    std::vector<std::string> play_backgrounds_red_dot;
    std::vector<std::string> play_backgrounds;
    std::string select_play_background;
    std::vector<std::string> poker_backgrounds_red_dot;
    std::vector<std::string> poker_backgrounds;
    std::string select_poker_background;
    std::vector<PokerFrontData> poker_fronts;
    std::string select_poker_front;
    std::string select_poker_front_last;
    std::vector<std::string> poker_animations;
    std::vector<std::string> poker_animations_unlock;
    std::vector<std::string> bedisplayed_animations;
    std::vector<std::string> string_watch_numbers;
    std::vector<BoosterConfig> booster_configs;
    bool booster_magic_available = false;
    std::string string_play_data;
    int64_t daily_ticks = 0;
    int play_daily_row = 0;
    int statistics_play_daily = 0;
    bool daily_reward_collect = false;
    bool daily_video_reward_collect = false;
    int player_title = 0;
    int player_level = 0;
    int total_experience = 0;
    std::vector<std::string> daily_challenges;
    std::vector<std::string> daily_challenges_expired;
    std::vector<DailyMissionData> daily_mission_datas;
    int64_t daily_mission_ticks = 0;
    bool daily_mission_view = false;
    int treasure_box_reward_index = 0;
    int treasure_box_level_star = 0;
    bool tutorial_level_completed_watch_video = false;
    bool tutorial_daily_bonus_watch_video = false;
    bool level_easy = false;
    std::string player_id;
    int remian_free_wheel_number = 0;
    int remian_video_wheel_number = 0;
    int64_t daily_wheel_ticks = 0;

    bool operator==(const GameData&) const = default;

    // The live record, loaded from the store on the first call. The same object is returned for
    // the whole process, so a reference kept by a feature never dangles.
    static GameData& Get();
    // A record read from stored JSON text, or a fresh record when the text is empty or unreadable.
    static GameData LoadString(const std::string& content);
    // Makes the given record the live one and writes it to the store at once.
    static void LoadGameData(const GameData& server_data);
    // Writes this record to the store under kStoreKey; the store commits at its next Save.
    void FlushData() const;
    // Flushes the live record and commits the store, so the record outlives a killed process.
    // Called when the application goes to the background and when it quits.
    static bool FlushAndCommit();
    // Forgets the live record so the next Get reads the store again (a new start, in tests).
    static void Unload();
    std::string GetPlayerId();

    // The compact JSON text: all members in stored order, no white space.
    std::string ToJson() const;
    static GameData Fresh();

private:
    static std::mutex& TypeLock();
};

}  // namespace cardeloom
