// Watches the screen's shape at the end of every frame and shows or closes the unsupported-screen notice.
#include "framework/ScenesManager/WindowHelper.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SupportScene.h"

namespace Corvinel::ScenesManager {

void WindowHelper::StartWindowHelper() {
    engine::World* world = engine::World::Current();
    if (!world || world->Find("WindowHelper")) return;
    world->CreateNode("WindowHelper")->AddComponent<WindowHelper>();
}

void WindowHelper::LateUpdate() {
    const engine::Screen& screen = engine::Screen::main();
    if (screen.width == width_ && screen.height == height_) return;
    width_ = screen.width;
    height_ = screen.height;
    // A minimised window reports no size; its shape says nothing.
    if (width_ <= 0 || height_ <= 0) return;
    float ratio = float(std::max(width_, height_)) / float(std::min(width_, height_));
    bool supported = ratio < kMaxRatio;
    if (supported == supported_) return;
    supported_ = supported;
    auto* front = MySceneManager::GetFront();
    if (!front) return;
    if (supported) front->Close<SupportScene>();
    else front->Popup<SupportScene>("support_scene", {}, {}, {}, MySceneManager::kDefaultGray);
}

}  // namespace Corvinel::ScenesManager
