// A phone-style switch: a pill track and a round knob that slides across when the state flips while the
// track blends to the other colour. Which side and colour each state shows comes with the prefab.
#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace engine {

class Switch : public Toggle {
public:
    Handle<Node> knob;      // moved between the two x positions
    Handle<Graphic> track;  // tinted with the state's colour
    Color onColor{0.25f, 0.75f, 0.37f, 1};
    Color offColor{0.60f, 0.63f, 0.66f, 1};
    float onKnobX = 33;      // the knob's anchored x while on, canvas units
    float offKnobX = -33;    // and while off
    float duration = 0.18f;  // seconds of the slide

    // Slides to the new state; a state set without notifying (a screen filling in a stored value) jumps.
    void SetIsOn(bool on, bool notify = true) override;
    void OnEnable() override;
    void OnDisable() override;
    // Its knob and track are wired after it is added (a prefab's references), so it looks again on its first frame.
    void Start() override { SnapLook(); }
    // Shows the current state at once.
    void SnapLook();
    std::string TypeName() const override { return "Switch"; }

private:
    void Slide();
    void StopSlide();
    TweenPtr knob_tween_, track_tween_;
};

}  // namespace engine
