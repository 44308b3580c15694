// Easing curves: the value of each at its midpoint, and exact ends for every curve.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

TEST(EaseTest, MidpointOfEveryCurve) {
    struct Case {
        Ease ease;
        float mid;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
        {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.mid, 1e-5f) << engine::EaseName(c.ease);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // The walk relies on the enum counting up from 0 without gaps and on InOutBounce being last; a
    // curve added after it would not be checked.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        // The comparison is exact on purpose. A bare 2^(10(t-1)) for InExpo gives the listed
        // 0.03125 at half way but about 0.001 at 0, so such a curve needs its ends handled apart.
        EXPECT_EQ(EaseValue(e, 0.f), 0.f) << engine::EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f) << engine::EaseName(e);
        // Out of range and NaN progress clamp instead of running the curve off its ends.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f) << engine::EaseName(e);
        EXPECT_EQ(EaseValue(e, 2.f), 1.f) << engine::EaseName(e);
        EXPECT_EQ(EaseValue(e, std::nanf("")), 0.f) << engine::EaseName(e);
    }
}
