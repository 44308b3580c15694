// The radius is drawn from current and only touched while it still changes, so a settled hole costs nothing.
#include "tutorial/CircleTutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace cardeloom {

// Moves a round hole through phases by writing its centre and radius to the material. SetTarget
// enters Waiting, and LateUpdate goes on to Closing once the delay is over and the target has
// bounds. From then on SmoothDamp pulls current towards diameter, with yVelocity carried from
// frame to frame. StartHightLight enters Growing instead, which eases between two radii around a
// fixed centre and reads no target.
float CircleTutorial::SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.f / smooth_time;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

void CircleTutorial::SetTarget(engine::Node* target, bool t, float local_scale) {
    _target = target;
    input_target_ = target;
    only_target_input_ = t;
    scale_ = local_scale;
    elapsed_ = 0;
    yVelocity = 0;
    if (!target) {
        phase_ = Phase::None;
        current = 0;
        SetFloat("_Silder", 0);
        return;
    }
    phase_ = Phase::Waiting;
    current = kOpenRadius;
    SetFloat("_Silder", current);
}

void CircleTutorial::StartHightLight(engine::Vec2 position, engine::Vec2 size) {
    phase_ = Phase::Growing;
    elapsed_ = 0;
    center = position;
    current = kOpenRadius;
    grow_to_ = std::max(size.x, size.y);
    SetVector("_Center", center);
    SetFloat("_Silder", current);
}

void CircleTutorial::LateUpdate() {
    double dt = engine::Time::unscaledDeltaTime();
    elapsed_ += dt;
    engine::Rect bounds;
    bool has_target = (phase_ == Phase::Waiting || phase_ == Phase::Closing) && TargetBounds(bounds);
    if (has_target) {
        center = bounds.center();
        corners = {bounds.min(), engine::Vec2{bounds.x + bounds.width, bounds.y}, bounds.max(),
                   engine::Vec2{bounds.x, bounds.y + bounds.height}};
        // Half the diagonal, scaled: a 300 by 400 target at scale 0.9 gives 500 / 2 * 0.9 = 225.
        diameter = engine::Vec2::Distance(corners[0], corners[2]) / 2 * scale_;
        SetVector("_Center", center);
    }
    if (phase_ == Phase::Waiting && elapsed_ >= kAimDelay && has_target) {
        // Start from the farthest screen corner, so the closing hole sweeps in from outside the screen.
        engine::Vec2 half = MaskSize() / 2;
        current = 0;
        // Corners are measured from the middle of the mask: on a 1200 by 800 mask with center at
        // (200, 200), the corner (-600, -400) is farthest and current starts at 1000.
        for (engine::Vec2 c :
             {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, -half.y}, half, engine::Vec2{-half.x, half.y}})
            current = std::max(current, engine::Vec2::Distance(center, c));
        phase_ = Phase::Closing;
    }
    // Closing has no end of its own: a target that changes size shifts diameter and sets the hole
    // moving again, while one that loses its bounds leaves the last diameter to settle on.
    if (phase_ == Phase::Closing && std::fabs(current - diameter) > 0.01f) {
        current = SmoothDamp(current, diameter, yVelocity, kSmoothTime, float(dt));
        SetFloat("_Silder", current);
    }
    if (phase_ == Phase::Growing) {
        float p = float(std::min(1.0, elapsed_ / kGrowSeconds));
        current = kOpenRadius + (grow_to_ - kOpenRadius) * engine::EaseValue(engine::Ease::OutSine, p);
        SetFloat("_Silder", current);
        if (p >= 1) phase_ = Phase::None;
    }
    ApplyMaterial();
}

}  // namespace cardeloom
