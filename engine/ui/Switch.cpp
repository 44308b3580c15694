// The switch's slide: one tween for the knob, one for the track colour, restarted on every flip.
#include "engine/ui/Switch.h"

#include "engine/core/Node.h"
#include "engine/ui/UITweens.h"

namespace engine {

// Toggle takes the new state first, because both ways of showing it read isOn to choose the knob's
// x and the track's colour. A notifying flip on an active switch slides there; a silent set,
// enabling or disabling jumps.
void Switch::SetIsOn(bool on, bool notify) {
    Toggle::SetIsOn(on, notify);
    if (notify && IsActiveAndEnabled()) Slide();
    else SnapLook();
}

void Switch::OnEnable() {
    Toggle::OnEnable();
    SnapLook();
}

void Switch::OnDisable() {
    Toggle::OnDisable();
    SnapLook();
}

void Switch::StopSlide() {
    // Either tween can be null: before the first slide, after a snap, or when its node was not
    // wired.
    if (knob_tween_) knob_tween_->Kill();
    if (track_tween_) track_tween_->Kill();
    knob_tween_.reset();
    track_tween_.reset();
}

void Switch::SnapLook() {
    // A tween left running would go on writing over the values set below.
    StopSlide();
    if (Node* k = knob.get()) k->SetAnchoredPosition({isOn ? onKnobX : offKnobX, k->anchoredPosition().y});
    if (Graphic* t = track.get()) t->color = isOn ? onColor : offColor;
}

void Switch::Slide() {
    StopSlide();
    if (Node* k = knob.get())
        knob_tween_ = Tween::AnchorPosX(k, isOn ? onKnobX : offKnobX, duration)->SetEase(Ease::OutQuad);
    if (Graphic* t = track.get()) track_tween_ = ColorTo(t, isOn ? onColor : offColor, duration);
}

}  // namespace engine
