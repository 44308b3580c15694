// The seven-day login bonus: the week's table, the counting of a new local day (consecutive days advance
// through days 1 to 7, a missed day starts again at day 1) and the three ways the bonus screen opens.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rewards/BoosterHelper.h"

namespace cardeloom {

class DailyBonusHelper {
public:
    static constexpr const char* kTable = "daily_bonus_config.csv";
    static constexpr int kDays = 7;

    // Seven reward lists (coins, then magic), read on first use; empty when the table is missing or short.
    static const std::vector<std::vector<BoosterConfig>>& daily_bonus_booster_configs();
    static std::vector<std::vector<BoosterConfig>> ReadConfigs(const std::string& text);
    static void ResetConfigs();
    static inline bool daily_bonus_viewing = false;  // a bonus screen is open

    // Counts today when it has not been counted. A clock set back never counts a date twice.
    static void NewDailyBonus();
    static bool HasDailyBonus();
    static bool HasDailyAppStart();
    static bool Available();

    static void ViewDailyBonus();
    static void DailyAppStart(std::function<void()> callback);
    static void LevelCompleted();

private:
    // Opens the screen on today's row; paid receives what was collected. False when it cannot be shown.
    static bool Open(std::function<void(const std::vector<BoosterConfig>&)> paid);
    static void RemoveRedDot();
};

}  // namespace cardeloom
