// Easing curves: how a tween's progress through its time maps to progress along its values.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve every tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (t outside is clamped). Exactly 0 at 0 and exactly 1 at 1, so a tween that
// ends lands on its end value; back and elastic curves leave 0..1 in between.
float EaseValue(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace engine
