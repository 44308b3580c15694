// Scene and button sounds, and the prefab registration of the framework's components.
#include "framework/UiSounds.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "framework/AudioHelper.h"
#include "framework/LocalizationLabel.h"
#include "framework/ScenesManager/MySceneManager.h"

namespace Corvinel {

// Plays interface sounds in answer to two kinds of events. SceneSound looks among its node's
// components for a state source, subscribes in Awake and unsubscribes in OnDestroy; ButtonSound
// answers pointer presses and asks its button whether it may be used. Both keep a handle to the
// neighbouring component and test it before use.
void SceneSound::Awake() {
    if (!node()) return;
    for (auto& c : node()->components()) {
        auto* source = dynamic_cast<ISceneStateSource*>(c.get());
        if (!source) continue;
        source_ = c.get();
        // The callback holds a handle rather than a bare pointer, so a state change raised after
        // this component is gone does nothing.
        engine::Handle<SceneSound> self(this);
        listener_ = source->SceneStateChanged().AddListener([self](const std::string& state) {
            if (self) self->OnSceneState(state);
        });
        // The search stops at the first source, so OnDestroy has a single subscription to undo.
        return;
    }
}

void SceneSound::OnDestroy() {
    if (auto* c = source_.get(); c && listener_)
        if (auto* source = dynamic_cast<ISceneStateSource*>(c)) source->SceneStateChanged().RemoveListener(listener_);
}

void SceneSound::OnSceneState(const std::string& state) {
    if (state == "Opening") Helpers::MyAudioHelper::PlaySound("ui_open");
    else if (state == "Closing") Helpers::MyAudioHelper::PlaySound("ui_close");
}

void ButtonSound::Awake() {
    if (node()) button_ = node()->GetComponent<engine::Button>();
}

void ButtonSound::OnPointerDown(engine::PointerEventData&) {
    auto* button = dynamic_cast<engine::Button*>(button_.get());
    if (button && !button->interactable) return;
    Helpers::MyAudioHelper::PlaySound("button");
}

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<SceneSound>();
    engine::ComponentRegistry::Register<ButtonSound>();
    Localization::RegisterLocalizationWidgets();
    ScenesManager::RegisterSceneComponents();
}

}  // namespace Corvinel
