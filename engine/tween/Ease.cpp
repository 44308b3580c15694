// The easing table. Each "in" curve is written once; "out" and "in-out" are built from it by reflection.
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;  // gives the customary 10 % overshoot

float OutBounce(float t) {
    // Four parabolic hops of shrinking height, the last one landing at 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The accelerating half of each family.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        default: return t;
    }
}

float Out(Ease family, float t) { return 1 - In(family, 1 - t); }

float InOut(Ease family, float t) { return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2; }

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    // Families are laid out In, Out, InOut after Linear.
    int index = static_cast<int>(ease);
    if (index <= 0 || ease > Ease::InOutBounce) return t;
    auto family = static_cast<Ease>(1 + (index - 1) / 3 * 3);
    switch ((index - 1) % 3) {
        case 0: return In(family, t);
        case 1: return family == Ease::InBounce ? OutBounce(t) : Out(family, t);
        default: return InOut(family, t);
    }
}

const char* EaseName(Ease ease) {
    static const char* const kNames[] = {
        "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InExpo",
        "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc", "InBack",     "OutBack",
        "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};
    auto i = static_cast<size_t>(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace engine
