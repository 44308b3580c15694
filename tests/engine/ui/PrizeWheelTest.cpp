// The prize wheel: the winner drawn by weight (a zero weight never wins, no positive weight spins nothing), a
// seeded source repeating its spins, every spin resting with the winner under the pointer, and the turn
// speeding up and slowing down smoothly, one spin at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/ui/PrizeWheel.h"

using namespace engine;

namespace {

// A wheel of n segments spaced evenly clockwise from the top, as the prefabs lay them out.
struct WheelScene {
    World world;
    // Members initialise in declaration order, so world has to stay above loop, which is built on
    // it.
    FrameLoop loop{world};
    PrizeWheel* wheel = nullptr;
    std::vector<int> stops;
    int starts = 0;

    // The wheel keeps a pointer to random_ and both listeners capture this, so a scene must stay
    // where it was built and never be copied or moved.
    WheelScene(const std::vector<float>& weights, uint64_t seed, double duration) {
        Node* root = world.CreateNode("wheel");
        Node* rotor = root->CreateChild("rotor");
        std::vector<Node*> segments;
        // With no weights this divides by zero, but neither loop over the weights then runs and
        // step goes unused.
        const float step = 360.0f / static_cast<float>(weights.size());
        for (size_t i = 0; i < weights.size(); ++i) {
            Node* s = rotor->CreateChild("segment_" + std::to_string(i));
            // Clockwise is negative z: of eight segments, number 1 sits at -45 degrees and number
            // 2 at -90.
            s->SetLocalEulerAngles({0, 0, -step * static_cast<float>(i)});
            s->CreateChild("Content");
            segments.push_back(s);
        }
        wheel = root->AddComponent<PrizeWheel>();
        wheel->rotor = rotor;
        wheel->SetSegments(segments);
        for (size_t i = 0; i < weights.size(); ++i) wheel->SetWeight(static_cast<int>(i), weights[i]);
        wheel->duration = duration;
        random_.Seed(seed);
        wheel->random = &random_;
        wheel->onSpinStart.AddListener([this] { ++starts; });
        wheel->onSpinStop.AddListener([this](int index) { stops.push_back(index); });
    }
    // Spins once and runs frames until the wheel rests; the frames' angles.
    std::vector<float> SpinToRest() {
        std::vector<float> angles;
        if (!wheel->Spin()) return angles;
        // The frame cap ends the loop even if the wheel never comes to rest.
        for (int i = 0; i < 100000 && wheel->spinning(); ++i) {
            loop.Step(1.0 / 60);
            angles.push_back(wheel->Angle());
        }
        return angles;
    }
    // How far the winner's centre rests from the pointer, degrees (signed, smallest).
    float RestError() const {
        // Needs a winner, so call it only after a spin. The fold below makes turns equal: fmod
        // leaves a value between -360 and 360, so one correction is enough, and 350 becomes -10.
        float a = wheel->Angle() + wheel->Segment(wheel->winner())->localEulerAngles().z - wheel->pointerAngle;
        a = std::fmod(a, 360.0f);
        if (a > 180) a -= 360;
        if (a < -180) a += 360;
        return a;
    }

private:
    Random random_;
};

TEST(PrizeWheel, TheDrawPicksTheSegmentWhoseShareOfTheWeightsHoldsIt) {
    // u is a fraction of the total weight. For {1, 0, 3} the total is 4, so 0.25 falls at 1.0,
    // exactly where segment 0's share ends; a boundary belongs to the next share, and the empty
    // one is passed over, giving 2. A u of 1.0 still gives the last positive weight, and negative
    // or NAN weights count as zero.
    struct Case {
        std::vector<float> weights;
        double u;
        int expected;
    } cases[] = {
        {{1, 0, 3}, 0.0, 0}, {{1, 0, 3}, 0.2499, 0}, {{1, 0, 3}, 0.25, 2},   {{1, 0, 3}, 0.9999, 2},
        {{1, 0, 3}, 1.0, 2}, {{0, 5}, 0.0, 1},       {{2, 2, 2, 2}, 0.5, 2}, {{0, 0}, 0.5, -1},
        {{}, 0.3, -1},       {{-4, 1}, 0.0, 1},      {{NAN, 1}, 0.1, 1},     {{1, 0}, 0.9999, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrizeWheel::PickByWeight(c.weights, c.u), c.expected)
            << "u " << c.u << " over " << c.weights.size() << " weights";
}

TEST(PrizeWheel, SeededSpinsLandWhereTheWeightsSayAndRestOnTheWinner) {
    const std::vector<float> weights = {10, 0, 30, 60, 0, 0};
    WheelScene a(weights, 42, 0.05);
    std::vector<int> count(weights.size(), 0);
    for (int spin = 0; spin < 2000; ++spin) {
        ASSERT_FALSE(a.SpinToRest().empty());
        ASSERT_EQ(a.stops.back(), a.wheel->winner());
        ++count[size_t(a.wheel->winner())];
        // Half a segment is 180 / 6 = 30 degrees; stopSpread is the part of it the wheel may rest
        // in, and 0.01 absorbs rounding.
        ASSERT_LE(std::fabs(a.RestError()), 180.0f / weights.size() * a.wheel->stopSpread + 0.01f)
            << "spin " << spin << " rests off its winner";
    }
    EXPECT_EQ(count[1] + count[4] + count[5], 0) << "a segment of weight 0 never wins";
    // The weights add up to 100, so 10 means a tenth of the spins. The margins are over three
    // standard deviations for 2000 draws.
    EXPECT_NEAR(count[0] / 2000.0, 0.10, 0.025);
    EXPECT_NEAR(count[2] / 2000.0, 0.30, 0.035);
    EXPECT_NEAR(count[3] / 2000.0, 0.60, 0.035);
    EXPECT_EQ(a.starts, 2000);

    WheelScene b(weights, 42, 0.05);
    for (int spin = 0; spin < 200; ++spin) b.SpinToRest();
    EXPECT_EQ(b.stops, std::vector<int>(a.stops.begin(), a.stops.begin() + 200)) << "the same seed, the same spins";
}

TEST(PrizeWheel, ASpinEasesInAndOutTurnsOneWayAndTakesNoSecondSpin) {
    WheelScene s({1, 1, 1, 1, 1, 1, 1, 1}, 7, 5);
    s.wheel->turns = 5;
    int ticks = 0;
    s.wheel->onSegmentPassed.AddListener([&] { ++ticks; });
    ASSERT_TRUE(s.wheel->Spin());
    EXPECT_FALSE(s.wheel->Spin()) << "no second spin while turning";
    // The list opens with the angle before the spin, so the first frame's step is measured too.
    std::vector<float> angles = {0};
    while (s.wheel->spinning()) {
        s.loop.Step(1.0 / 60);
        angles.push_back(s.wheel->Angle());
    }
    ASSERT_EQ(s.starts, 1);
    ASSERT_EQ(s.stops.size(), 1u);
    EXPECT_NEAR(angles.size(), 5 * 60 + 1, 2) << "the spin lasts its duration";
    // Steps per frame until the last one, which wraps the resting angle into 0..360.
    std::vector<float> steps;
    // The angle falls as the wheel turns, so previous minus current is positive for forward
    // motion.
    for (size_t i = 1; i + 1 < angles.size(); ++i) steps.push_back(angles[i - 1] - angles[i]);
    const size_t fastest = size_t(std::max_element(steps.begin(), steps.end()) - steps.begin());
    float total = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_GE(steps[i], -1e-3f) << "frame " << i << " turns back";
        total += steps[i];
        if (i > 0 && i <= fastest) {
            EXPECT_GE(steps[i], steps[i - 1] - 1e-3f) << "speeding up, frame " << i;
        } else if (i > fastest) {
            EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "slowing down, frame " << i;
        }
    }
    EXPECT_GE(total, 5 * 360.0f) << "five whole turns at least";
    // The first edge is half a segment away, at 22.5 degrees, and the others follow every 45. A
    // total of 1850 gives floor(-1827.5 / 45) = -41, hence 41 ticks.
    EXPECT_EQ(ticks, -static_cast<int>(std::floor((22.5f - total) / 45)))
        << "a tick for every segment edge that passed the pointer";
    EXPECT_LT(fastest, steps.size() / 4) << "the speed-up is quick";
    EXPECT_LT(steps.front(), 2.0f) << "it starts gently";
    EXPECT_LT(steps.back(), 0.05f) << "and comes to rest without a jolt";
    EXPECT_LT(steps[fastest], 360.0f / 8) << "never more than a segment a frame";
    EXPECT_GE(s.wheel->Angle(), 0.0f);
    EXPECT_LT(s.wheel->Angle(), 360.0f);
    EXPECT_LE(std::fabs(s.RestError()), 22.5f * s.wheel->stopSpread + 0.01f);
    EXPECT_TRUE(s.wheel->Spin()) << "spins again once at rest";
}

TEST(PrizeWheel, WithoutAPositiveWeightNothingSpins) {
    WheelScene zero({0, 0, 0}, 1, 1);
    EXPECT_FALSE(zero.wheel->Spin());
    // A negative weight is stored as zero, so it cannot make the wheel spin either.
    zero.wheel->SetWeight(1, -5);
    EXPECT_EQ(zero.wheel->Weight(1), 0.0f);
    EXPECT_FALSE(zero.wheel->Spin());
    WheelScene none({}, 1, 1);
    EXPECT_FALSE(none.wheel->Spin());
    EXPECT_EQ(none.wheel->Content(0), nullptr);
    // Frames run after the refused spins so that a late start or stop event would be counted.
    for (int i = 0; i < 10; ++i) zero.loop.Step(1.0 / 60);
    EXPECT_EQ(zero.starts + none.starts, 0);
    EXPECT_TRUE(zero.stops.empty());
    EXPECT_EQ(zero.wheel->winner(), -1);
}

}  // namespace
