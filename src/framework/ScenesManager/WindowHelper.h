// The unsupported-screen watch: a window much taller than wide (or wider than tall) gets a notice over
// everything on the front manager until it is resized back.
#pragma once
#include <string>

#include "framework/DelayBehaviour.h"

namespace Corvinel::ScenesManager {

class WindowHelper : public DelayBehaviour {
public:
    static constexpr float kMaxRatio = 2.5f;  // longer side / shorter side below this is supported

    // Creates the one object "WindowHelper" carrying the watch, unless it exists.
    static void StartWindowHelper();

    bool supported() const { return supported_; }
    void LateUpdate() override;
    std::string TypeName() const override { return "WindowHelper"; }

private:
    bool supported_ = true;
    int width_ = 0, height_ = 0;  // pixels, as last seen
};

}  // namespace Corvinel::ScenesManager
