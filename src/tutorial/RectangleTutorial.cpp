// The shrink is recomputed from the target every frame, so a target that moves keeps the hole around it.
#include "tutorial/RectangleTutorial.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace cardeloom {

// Eases a rectangular hole from the mask's size down to the scaled bounds of its target. SetTarget
// restarts the clock and turns following on, and LateUpdate does the easing each frame.
// StartHightLight turns following off, so its fixed centre and size stay as written.
void RectangleTutorial::SetTarget(engine::Node* target, bool t, float local_scale) {
    _target_rect_transform = target;
    input_target_ = target;
    only_target_input_ = t;
    scale_ = local_scale;
    elapsed_ = 0;
    following_ = target != nullptr;
    if (!target) {
        SetFloat("_Width", 0);
        SetFloat("_Height", 0);
        return;
    }
    engine::Vec2 screen = MaskSize();
    SetFloat("_Width", screen.x);
    SetFloat("_Height", screen.y);
    // Run once now so that the centre is already on the target, if it has bounds, before the next
    // frame's update.
    LateUpdate();
}

void RectangleTutorial::StartHightLight(engine::Vec2 position, engine::Vec2 size) {
    following_ = false;
    SetVector("_Center", position);
    SetFloat("_Width", size.x);
    SetFloat("_Height", size.y);
}

void RectangleTutorial::LateUpdate() {
    if (following_) {
        engine::Rect bounds;
        if (TargetBounds(bounds)) {
            // The clock advances only while the target has bounds, so the shrink waits for a
            // target that cannot be measured yet.
            elapsed_ += engine::Time::unscaledDeltaTime();
            float p = float(std::min(1.0, elapsed_ / kShrinkSeconds));
            engine::Vec2 screen = MaskSize();
            float w = bounds.width * scale_, h = bounds.height * scale_;
            SetVector("_Center", bounds.center());
            // With a screen width of 1000, a scaled target width of 200 and an eased value of 0.5,
            // the hole is 600 wide.
            SetFloat("_Width", screen.x + (w - screen.x) * engine::EaseValue(engine::kDefaultEase, p));
            SetFloat("_Height", screen.y + (h - screen.y) * engine::EaseValue(engine::Ease::OutSine, p));
        }
    }
    ApplyMaterial();
}

}  // namespace cardeloom
