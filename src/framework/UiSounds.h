// Components that add sounds without code in the screens: SceneSound on scene roots, ButtonSound on buttons.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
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

class ButtonSound : public DelayBehaviour, public engine::IPointerDownHandler {
public:
    void Awake() override;
    // Plays "button" unless the button exists and is not interactable.
    void OnPointerDown(engine::PointerEventData& data) override;
    std::string TypeName() const override { return "ButtonSound"; }

private:
    engine::Handle<engine::Component> button_;
};

// Registers the framework's components (sounds, localisation widgets) for prefabs.
void RegisterFrameworkComponents();

}  // namespace Corvinel
