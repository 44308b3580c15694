// Compares the screen size with the last frame's at the end of each frame.
#include "framework/ScenesManager/WindowSizeHelper.h"

#include "engine/ui/Screen.h"

namespace Corvinel::ScenesManager {

void WindowSizeHelper::Awake() {
    if (!instance) instance = this;
    width_ = engine::Screen::main().width;
    height_ = engine::Screen::main().height;
}

void WindowSizeHelper::LateUpdate() {
    const engine::Screen& screen = engine::Screen::main();
    if (screen.width == width_ && screen.height == height_) return;
    width_ = screen.width;
    height_ = screen.height;
    onChanged.Invoke();
}

}  // namespace Corvinel::ScenesManager
