// Daily feature steps that run without their screens: the queue advances at once.
#include "rewards/RewardSteps.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"

namespace cardeloom {

using Corvinel::Helpers::MyStackHelper;

void DailyMissionHelper::NewDailyMission() {}

namespace {
void Advance(const std::string& mission_type) {
    for (auto& m : GameData::Get().daily_mission_datas) {
        if (m.mission_type != mission_type) continue;
        m.current_number = std::min(m.current_number + 1, m.mission_number);
        break;
    }
}
}  // namespace

void DailyMissionHelper::MissionWinRandomGame() {
    Advance("win_random_game");
    Advance("win_game_or_watch_video");
}

void DailyMissionHelper::MissionWinDailyChallenge() {
    Advance("win_daily_challenge");
}

void DailyMissionHelper::LevelCompleted() {}
void DailyMissionHelper::ViewMission() { engine::Log::Info("daily missions: no mission screen in this build"); }

bool DailyBonusHelper::Available() { return false; }
bool DailyBonusHelper::HasDailyBonus() { return false; }
bool DailyBonusHelper::HasDailyAppStart() { return HasDailyBonus() && GameData::Get().daily_ticks > 0; }
void DailyBonusHelper::DailyAppStart(std::function<void()> callback) {
    if (callback) callback();
}
void DailyBonusHelper::ViewDailyBonus() { engine::Log::Info("daily bonus: no bonus screen in this build"); }
void DailyBonusHelper::LevelCompleted() {}

void WheelHelper::NewDaily() {}
void WheelHelper::ShowWheel(std::function<void(bool)> callback) {
    engine::Log::Info("prize wheel: no wheel screen in this build");
    if (callback) callback(false);
}

bool ChallengesHelper::ShowChallenges(engine::DateTime date, std::function<void()>, bool) {
    if (!Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>("challenges_scene")) {
        engine::Log::Info("daily challenges calendar is not loaded; month {}-{} not shown", date.Year(), date.Month());
        return false;
    }
    engine::Log::Info("daily challenges calendar has no screen code in this build");
    return false;
}

}  // namespace cardeloom
