// The fast-mode toggle's "on" state means fast mode off, as the suggestion is worded.
#include "flow/FastModeScene.h"

#include "data/GameData.h"
#include "engine/ui/Button.h"
#include "framework/BindClick.h"
#include "framework/MyAudioHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "tutorial/TutorialHelper.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Offers a single inverted switch for the fast-mode setting and a button that closes the screen.
// Start shows the stored setting on the toggle, wires both controls, and launches a routine that
// points the tutorial highlight at the toggle shortly afterwards. A change is written to the game
// data at once, so the closing button has nothing to save.
void FastModeScene::Start() {
    BaseScene::Start();
    engine::Node* toggle_node = node()->Find("main_canvas/root/fast_mode_setting");
    if (auto* toggle = toggle_node ? toggle_node->GetComponent<engine::Toggle>() : nullptr) {
        // Existing listeners are dropped and the state set before the new listener is added, so
        // showing the stored value neither writes the setting nor plays the click sound.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->SetIsOn(!GameData::Get().fast_mode_setting, false);
        toggle->onValueChanged.AddListener([](bool on) {
            GameData::Get().fast_mode_setting = !on;
            Corvinel::Helpers::MyAudioHelper::PlaySound("button");
        });
    }
    engine::Handle<FastModeScene> self(this);
    Corvinel::BindClick(node()->Find("main_canvas/root/sure_button"), [self] {
        if (!self || !self->Available()) return;
        // The tutorial background is tied to this scene, so it is removed while the scene still
        // exists.
        TutorialHelper::DestoryBackgroundCanvas(self.get());
        MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
    });
    StartRoutine(HighlightRunning());
}

engine::Routine FastModeScene::HighlightRunning() {
    co_await engine::Wait(0.5);
    // The toggle is looked up after the wait rather than before it, so no node pointer is held
    // across the suspension.
    if (engine::Node* toggle = node()->Find("main_canvas/root/fast_mode_setting"))
        TutorialHelper::StartButtonTutorial(toggle, "", {0, 0}, Direction::UP, {0, 0}, {});
}

}  // namespace cardeloom
