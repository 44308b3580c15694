// The fast-mode toggle's "on" state means fast mode off, as the suggestion is worded.
#include "flow/SmallScenes.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "tutorial/TutorialHelper.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Wires two popups from their prefab nodes and skips any node or component that is not found. The
// first binds a switch and a closing button, then highlights the switch; the second leaves its
// cover without a listener until a delay has passed, then counts taps down to the close. Button
// clicks hold a handle, so one that arrives after the screen is gone does nothing.
void FastModeScene::Start() {
    BaseScene::Start();
    engine::Node* toggle_node = node()->Find("main_canvas/root/fast_mode_setting");
    if (auto* toggle = toggle_node ? toggle_node->GetComponent<engine::Toggle>() : nullptr) {
        toggle->onValueChanged.RemoveAllListeners();
        // Set before the listener is added, so showing the stored value cannot write the setting
        // back or play the click.
        toggle->SetIsOn(!GameData::Get().fast_mode_setting, false);
        toggle->onValueChanged.AddListener([](bool on) {
            GameData::Get().fast_mode_setting = !on;
            Corvinel::Helpers::MyAudioHelper::PlaySound("button");
        });
    }
    engine::Node* sure = node()->Find("main_canvas/root/sure_button");
    if (auto* button = sure ? sure->GetComponent<engine::Button>() : nullptr) {
        engine::Handle<FastModeScene> self(this);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (!self || !self->Available()) return;
            // The tutorial canvas goes first, while the scene passed to it is still open.
            TutorialHelper::DestoryBackgroundCanvas(self.get());
            MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
        });
    }
    StartRoutine(HighlightRunning());
}

engine::Routine FastModeScene::HighlightRunning() {
    co_await engine::Wait(0.5);
    if (engine::Node* toggle = node()->Find("main_canvas/root/fast_mode_setting"))
        TutorialHelper::StartButtonTutorial(toggle, "", {0, 0}, Direction::UP, {0, 0}, {});
}

void WaitingVideoScene::Start() {
    BaseScene::Start();
    StartRoutine(ArmRunning());
}

engine::Routine WaitingVideoScene::ArmRunning() {
    co_await engine::Wait(kArmDelay);
    engine::Node* cover = node()->Find("main_canvas/background_button");
    auto* button = cover ? cover->GetComponent<engine::Button>() : nullptr;
    if (!button) co_return;
    engine::Handle<WaitingVideoScene> self(this);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
        if (!self) return;
        engine::Log::Info("即将关闭页面:{}", self->close_counter);
        // Compares before decrementing: from 2, the first tap tests 2 and leaves 1, the second
        // tests 1 and closes.
        if (self->close_counter-- <= 1) MySceneManager::GetFront()->Close(self.get());
    });
}

}  // namespace cardeloom
