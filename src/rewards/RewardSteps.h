// The post-win steps of the reward features (top bar, treasure box, coins and experience, missions, daily bonus,
// prize wheel). None of their screens or tables ship yet, so each does what it does without its data: balances
// are credited, nothing is shown, and the step queue goes straight on.
#pragma once
#include <functional>

#include "engine/core/Node.h"
#include "engine/time/DateTime.h"

namespace cardeloom {

class MainMenuHelper {
public:
    // Without the top bar asset the menu steps have nothing to show and let the queue go on.
    static void AppendViewMenu(engine::Node* transform, bool visable_reward_box);
    static void AppendDisableMenu();
    static void AppendDestoryMenu();
    static void CreateMenu(engine::Node* transform, bool visable_reward_box);
    static void DestoryMenu();
};

class TreasureBoxHelper {
public:
    // Queues the star step; with no top bar it gives no star.
    static void LevelCompleted();
};

class LevelHelper {
public:
    // Queues a step crediting booster_coins times reward_multiple coins.
    static void AppendCoins(int booster_coins, int reward_multiple);
    // Queues a step adding experience points to the record.
    static void AppendExperience(int experience);
};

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
