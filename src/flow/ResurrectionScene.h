// The magic-wand offer shown when a game is stuck: spend a magic booster or watch a video to rescue it,
// or decline. The dialog answers its caller with true (rescue paid) or false (declined).
#pragma once

#include <functional>
#include <string>

#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class ResurrectionScene : public Corvinel::ScenesManager::BaseScene {
public:
    void StartResurrection(std::function<void(bool)> call_back);
    std::string TypeName() const override { return "ResurrectionScene"; }

private:
    void Answer(bool paid);
    std::function<void(bool)> call_back_;
};

}  // namespace cardeloom
