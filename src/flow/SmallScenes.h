// Two small screens: the one-time fast-mode suggestion after the first win, and the cover shown while a
// rewarded video plays.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class FastModeScene : public Corvinel::ScenesManager::BaseScene {
public:
    void Start() override;
    std::string TypeName() const override { return "FastModeScene"; }

private:
    engine::Routine HighlightRunning();
};

class WaitingVideoScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr double kArmDelay = 2.0;  // seconds before taps may close the cover

    int close_counter = 2;
    void Start() override;
    std::string TypeName() const override { return "WaitingVideoScene"; }

private:
    engine::Routine ArmRunning();
};

}  // namespace cardeloom
