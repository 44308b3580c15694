// Daily feature steps that run without their screens: the queue advances at once.
#include "rewards/RewardSteps.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "engine/core/Log.h"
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

void WheelHelper::NewDaily() {}
void WheelHelper::ShowWheel(std::function<void(bool)> callback) {
    engine::Log::Info("prize wheel: no wheel screen in this build");
    if (callback) callback(false);
}

}  // namespace cardeloom
