// The sound listens to whichever component of the scene root reports the scene's state.
#include "framework/SceneSound.h"

#include "engine/core/Node.h"
#include "framework/MyAudioHelper.h"

namespace Corvinel {

// Ties a scene's state changes to its sounds. Awake subscribes to the first component on the same
// node that implements ISceneStateSource, OnSceneState picks a sound for "Opening" or "Closing"
// and ignores other states, and OnDestroy unsubscribes if the source still exists.
void SceneSound::Awake() {
    if (!node()) return;
    for (auto& c : node()->components()) {
        auto* source = dynamic_cast<ISceneStateSource*>(c.get());
        if (!source) continue;
        source_ = c.get();
        // The listener holds a handle instead of this, so it does nothing once the sound is gone.
        engine::Handle<SceneSound> self(this);
        listener_ = source->SceneStateChanged().AddListener([self](const std::string& state) {
            if (self) self->OnSceneState(state);
        });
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

}  // namespace Corvinel
