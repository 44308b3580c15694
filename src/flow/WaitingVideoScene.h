// The cover shown while a rewarded video plays; a few taps close it once it is armed.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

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
