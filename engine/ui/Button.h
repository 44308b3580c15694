// Buttons and toggles: click events with pressed feedback, gated by their own and their groups' interactable.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;
    Handle<Graphic> targetGraphic;               // tinted while pressed; the node's own Graphic when empty
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};  // multiplies the target's colour while pressed
    float pressedScale = 1;                      // the node's scale factor while pressed (e.g. 0.95)

    // Own flag and every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    // Lets go of the pressed look when the press was dropped without a release (dispatcher switched off).
    void Update() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Button"; }

private:
    void SetPressed(bool on);
    bool pressed_ = false;
    Color base_color_ = Color::White();
    Vec3 base_scale_ = Vec3::One();
};

// A button that flips isOn on click and reports the new state.
class Toggle : public Button {
public:
    Toggle();
    bool isOn = false;
    Event<bool> onValueChanged;
    Handle<Node> graphic;  // shown only while on (a check mark)

    virtual void SetIsOn(bool on, bool notify = true);
    void OnEnable() override;
    std::string TypeName() const override { return "Toggle"; }
};

}  // namespace engine
