// What the platform knows about the display: size in pixels, density, refresh rate, safe area, orientation.
// Screen coordinates are pixels with the origin at the bottom-left corner and y pointing up, the same sense as
// the rect maths of nodes; the renderer flips y when it draws and the platform flips y when it reports input.
#pragma once
#include "engine/core/Node.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Screen {
    int width = 1080;                 // pixels
    int height = 1920;                // pixels
    float dpi = 160;                  // dots per inch
    int refreshRate = 60;             // frames per second
    Rect safeArea{0, 0, 1080, 1920};  // pixels, same convention as the screen
    ScreenOrientation orientation = ScreenOrientation::Portrait;

    // Sets size and resets the safe area to the whole screen, as a desktop window without notches has.
    void SetSize(int w, int h) {
        width = w;
        height = h;
        safeArea = {0, 0, float(w), float(h)};
    }

    // The process-wide screen the platform keeps up to date; the game reads it as it would a device's.
    static Screen& main() {
        static Screen s;
        return s;
    }
};

}  // namespace engine
