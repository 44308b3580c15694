// Plays the open and close sounds of a scene, without code in the screens: it sits on scene roots.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "framework/DelayBehaviour.h"

namespace Corvinel {

// What a scene offers its sound: a notifier raised with the state name ("Opening", "Closing", ...) on each change.
class ISceneStateSource {
public:
    virtual ~ISceneStateSource() = default;
    virtual engine::Event<const std::string&>& SceneStateChanged() = 0;
};

class SceneSound : public DelayBehaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    // Plays "ui_open" when the scene starts opening and "ui_close" when it starts closing.
    void OnSceneState(const std::string& state);
    std::string TypeName() const override { return "SceneSound"; }

private:
    engine::Handle<engine::Component> source_;
    uint64_t listener_ = 0;
};

}  // namespace Corvinel
