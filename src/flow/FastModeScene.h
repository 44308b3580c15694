// The one-time fast-mode suggestion after the first win.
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

}  // namespace cardeloom
