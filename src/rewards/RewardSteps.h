// The post-win steps of the daily features (missions, prize wheel). Their
// screens and tables do not ship yet, so each does what it can without its data and the step queue goes on.
#pragma once
#include <functional>

#include "rewards/DailyBonusHelper.h"


namespace cardeloom {

class DailyMissionHelper {
public:
    // Makes today's missions; without the mission table there are none to make.
    static void NewDailyMission();
    static void MissionWinRandomGame();
    static void MissionWinDailyChallenge();
    static void LevelCompleted();
    static void ViewMission();
};

class WheelHelper {
public:
    static void NewDaily();
    // Opens the prize wheel; reports back false when it cannot be shown.
    static void ShowWheel(std::function<void(bool)> callback);
};

}  // namespace cardeloom
