// The three daily missions: the mission table (kinds with their candidate targets, and the three reward boxes),
// the renewal on each new local day, the progress rules, and the post-win step that shows new progress.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cardeloom {

struct DailyMissionConfig {
    std::string mission_type;
    std::vector<int> mission_numbers;  // candidate targets, all above 0
};

struct DailyMissionRewardConfig {
    int mission_number = 0;  // points that open the box
    int booster_coins = 0;
};

struct DailyMissionTable {
    int mission_reward_number = 1;  // points per completed mission
    std::vector<DailyMissionRewardConfig> rewards;
    std::vector<DailyMissionConfig> missions;
};

class DailyMissionHelper {
public:
    static constexpr const char* kTable = "mission_config.csv";
    static constexpr float kBoxFractions[4] = {0, 0.4f, 0.65f, 1};

    // The table, read on first use; none when it is missing or too short (the missions are then hidden).
    static const std::optional<DailyMissionTable>& Table();
    static std::optional<DailyMissionTable> ReadTable(const std::string& text);
    static void ResetTable();
    // Uses this table instead of the shipped one (tests, and tools that check a table).
    static void UseTable(std::optional<DailyMissionTable> table);

    // The play flow deals a random game through this (the missions screen's play button).
    static inline std::function<void()> play_normal_level;

    static void NewDailyMission();
    static void MissionWinRandomGame();
    static void MissionWinDailyChallenge();
    static void MissionWatchVideo();
    static void LevelCompleted();
    static void ViewMission();

    // Points already shown: completed-and-seen missions times the points of one.
    static int ShownPoints();
    // The bar's position for points, and how many boxes are open there (0 to 3).
    static float ProgressPosition(int points, int* open_boxes = nullptr);
};

}  // namespace cardeloom
