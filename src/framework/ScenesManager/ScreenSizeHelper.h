// Screen facts the screens lay themselves out by: the safe area, the gap above it, and the banner's height.
#pragma once
#include "engine/core/Node.h"
#include "engine/ui/Screen.h"

namespace Corvinel::ScenesManager {

class ScreenSizeHelper {
public:
    static engine::Rect SafeArea() { return engine::Screen::main().safeArea; }
    // Screen height minus the top edge of the safe area, pixels.
    static float ScreenOffsetTop() {
        const engine::Screen& s = engine::Screen::main();
        return float(s.height) - (s.safeArea.y + s.safeArea.height);
    }
    // The banner advertisement's height, pixels. The game never creates a banner, so it takes no room.
    static float GetHeightInPixels() { return 0; }
};

}  // namespace Corvinel::ScenesManager
