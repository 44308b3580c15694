// Tells its listeners when the screen size has changed since the last frame.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "framework/SingletonBehaviour.h"

namespace Corvinel::ScenesManager {

class WindowSizeHelper : public SingletonBehaviour<WindowSizeHelper> {
public:
    engine::Event<> onChanged;

    void Awake() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "WindowSizeHelper"; }

private:
    int width_ = 0, height_ = 0;  // pixels, last frame
};

}  // namespace Corvinel::ScenesManager
