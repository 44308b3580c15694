// Taps before the cover is armed do nothing, so a tap meant for the video cannot close it.
#include "flow/WaitingVideoScene.h"

#include "engine/core/Log.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;

void WaitingVideoScene::Start() {
    BaseScene::Start();
    StartRoutine(ArmRunning());
}

engine::Routine WaitingVideoScene::ArmRunning() {
    co_await engine::Wait(kArmDelay);
    engine::Handle<WaitingVideoScene> self(this);
    Corvinel::BindClick(node()->Find("main_canvas/background_button"), [self] {
        if (!self) return;
        engine::Log::Info("即将关闭页面:{}", self->close_counter);
        if (self->close_counter-- <= 1) MySceneManager::GetFront()->Close(self.get());
    });
}

}  // namespace cardeloom
