// The missions screen: one row per mission with its bar and play button, the points bar with three reward
// boxes, and the routine that animates only the progress the player has not seen yet.
#pragma once
#include "engine/core/Routine.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class DailyMissionScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr float kRowBarWidth = 578;
    static constexpr float kBarWidth = 738;

    // Pops the screen up; none when it or the mission table is not there.
    static DailyMissionScene* Open();
    void StartDailyMission();
    std::string TypeName() const override { return "DailyMissionScene"; }

private:
    void UpdateRow(size_t index);
    void UpdateBoxes(int points);
    engine::Routine ProgressRunning();
    // Five copies of a row's reward icon fly one after another to the points bar's icon, which pulses at
    // each landing.
    engine::Routine RewardIconRunning(engine::Handle<engine::Node> source);
    engine::Routine RewardRunning(int box_index, bool* closed);
};

}  // namespace cardeloom
