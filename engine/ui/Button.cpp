// Button press feedback and clicks, and the toggle built on it.
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Tints and scales a node while a pointer holds it, and turns clicks into events. The pointer
// handlers, disabling and the per-frame check all go through SetPressed, which saves the look on
// press and puts it back on release. Toggle listens to its own onClick, so a click passes the
// interactable gate before it flips isOn.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupStateOf(node()).interactable;
}

void Button::SetPressed(bool on) {
    // Without this a second press would save the tinted colour as the base, and release would
    // leave the button dark.
    if (on == pressed_) return;
    Graphic* target = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (on) {
        if (target) {
            base_color_ = target->color;
            target->color = Multiply(base_color_, pressedColor);
        }
        if (pressedScale != 1 && node()) {
            base_scale_ = node()->localScale();
            node()->SetLocalScale(base_scale_ * pressedScale);
        }
    } else {
        if (target) target->color = base_color_;
        if (pressedScale != 1 && node()) node()->SetLocalScale(base_scale_);
    }
    pressed_ = on;
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable() { SetPressed(false); }

void Button::Update() {
    if (!pressed_) return;
    auto* es = EventSystem::current();
    // Stays false without an event system, so the press is dropped then too.
    bool held = false;
    if (es)
        for (auto& t : es->touches())
            if (auto* p = es->GetPointer(t.fingerId); p && p->pointerPress == node()) held = true;
    if (!held) SetPressed(false);
}

Toggle::Toggle() {
    onClick.AddListener([this] { SetIsOn(!isOn); });
}

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn;
    // Stored before the event, so listeners that read isOn see the new state.
    isOn = on;
    if (auto* g = graphic.get()) g->SetActive(isOn);
    if (changed && notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnEnable() {
    if (auto* g = graphic.get()) g->SetActive(isOn);
}

}  // namespace engine
