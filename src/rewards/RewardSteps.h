// The post-win steps of the daily features (missions, daily bonus, prize wheel, challenges calendar). Their
// screens and tables do not ship yet, so each does what it can without its data and the step queue goes on.
#pragma once
#include <functional>

#include "engine/core/Node.h"
#include "engine/time/DateTime.h"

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

class DailyBonusHelper {
public:
    static bool Available();
    static bool HasDailyBonus();
    static bool HasDailyAppStart();
    static void DailyAppStart(std::function<void()> callback);
    static void ViewDailyBonus();
    static void LevelCompleted();
};

class WheelHelper {
public:
    static void NewDaily();
    // Opens the prize wheel; reports back false when it cannot be shown.
    static void ShowWheel(std::function<void(bool)> callback);
};

// The daily challenges calendar "challenges_scene".
class ChallengesHelper {
public:
    // Pops up the calendar at the month of date; close_action runs when it closes; level_completed starts the
    // completion animation of that day. False (and nothing shown) when the calendar is not loaded.
    static bool ShowChallenges(engine::DateTime date, std::function<void()> close_action, bool level_completed);
};

}  // namespace cardeloom
