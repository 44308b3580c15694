// Punches, shakes, path and Bezier flights: where they go on the way and that they end exactly where
// they should.
#include <algorithm>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Node.h"
#include "engine/tween/Path.h"

using namespace engine;

namespace {

// Starts punches, shakes, paths and Bezier flights on a node, advances the loop in small steps and
// looks at where the node is after them. Track records the local position after each step, while
// Frames just advances. Step count times step length has to match the tween's duration, because
// tests take the last sample as the resting place and compare it exactly. Dot serves to measure a
// position along the direction of a punch.
class EffectsTest : public TweenTestBase {
protected:
    // Local positions after each of n frames of dt.
    std::vector<Vec3> Track(int n, double dt) {
        std::vector<Vec3> out;
        for (int i = 0; i < n; ++i) {
            loop.Step(dt);
            out.push_back(node->localPosition());
        }
        return out;
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

TEST_F(EffectsTest, PunchSwingsOutAndComesBackToRest) {
    struct Case {
        float elasticity;
        bool swings_behind;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        const Vec3 rest{5, 5, 0}, punch{10, 10, 0};
        node->SetLocalPosition(rest);
        Tween::PunchPosition(node, punch, 0.05, 10, c.elasticity)->SetEase(Ease::Linear);
        // 50 steps of 1 ms are exactly the punch's 0.05 s, so the last sample is its end.
        auto track = Track(50, 0.001);
        float furthest = 0, behind = 0;
        for (Vec3 p : track) {
            Vec3 off = p - rest;
            // Every offset lies on the punch's line.
            EXPECT_NEAR(off.x, off.y, 1e-3f);
            // The dot product over the length is the signed distance along the punch, negative
            // behind the rest point. The punch is about 14.14 long, so the check below asks for a
            // swing of more than 12.02.
            furthest = std::max(furthest, Dot(off, punch) / punch.Length());
            behind = std::min(behind, Dot(off, punch) / punch.Length());
        }
        EXPECT_GT(furthest, 0.85f * punch.Length());
        EXPECT_LE(furthest, punch.Length());
        // With elasticity 1 the node has to swing more than one unit to the far side; with 0 it
        // may not.
        EXPECT_EQ(behind < -1.f, c.swings_behind) << "elasticity " << c.elasticity;
        EXPECT_EQ(node->localPosition(), rest);
    }
}

TEST_F(EffectsTest, RefusalShakeOfFourPunchesHeadsEachWayAndEndsAtRest) {
    const Vec3 rest{0, 0, 0};
    const Vec3 punches[] = {{10, 10, 0}, {-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}};
    auto seq = Sequence::Create();
    // Appended punches run one after another for 0.05 s each, so the loop below tracks one punch
    // per pass and the sequence is over after the fourth.
    for (Vec3 p : punches) seq->Append(Tween::PunchPosition(node, p, 0.05, 10, 1)->SetEase(Ease::Linear));
    for (Vec3 p : punches) {
        auto track = Track(50, 0.001);
        // The first moments of each punch head towards its own offset.
        EXPECT_GT(Dot(track[1] - rest, p), 0) << p.x << "," << p.y;
        EXPECT_EQ(track.back(), rest);
    }
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(EffectsTest, ShakeStaysWithinStrengthEndsAtRestAndFollowsItsSeed) {
    auto shake = [&](uint32_t seed) {
        // Position is reset before each run, so two runs with the same seed can be compared sample
        // by sample.
        node->SetLocalPosition({100, 200, 3});
        Tween::ShakePosition(node, 0.5, Vec3{10, 4, 0}, 10, 90, seed)->SetEase(Ease::Linear);
        // 60 steps of 1/120 s cover the 0.5 s of the shake, so it has ended before the next call
        // starts another.
        return Track(60, 1.0 / 120);
    };
    auto a = shake(42), b = shake(42), c = shake(7);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float widest = 0;
    for (Vec3 p : a) {
        // The extra 0.001 allows for float rounding at a base of 100. z has strength 0 and
        // therefore must not change at all.
        EXPECT_LE(std::abs(p.x - 100), 10.001f);
        EXPECT_LE(std::abs(p.y - 200), 4.001f);
        EXPECT_EQ(p.z, 3);
        widest = std::max(widest, std::abs(p.x - 100) + std::abs(p.y - 200));
    }
    EXPECT_GT(widest, 3) << "it does shake";
    EXPECT_EQ(a.back(), Vec3(100, 200, 3));
}

TEST_F(EffectsTest, ShakeRotationTurnsAboutTheViewAxisOnly) {
    node->SetLocalEulerAngles({0, 180, 0});
    Tween::ShakeRotation(node, 0.5, 10.f, 10, 90, 3);
    bool turned = false;
    // Stops one step short of the 60 that make up 0.5 s, so the shake is still running here; the
    // single frame after the loop brings it to its exact end.
    for (int i = 0; i < 59; ++i) {
        loop.Step(1.0 / 120);
        Vec3 e = node->localEulerAngles();
        EXPECT_EQ(e.x, 0);
        EXPECT_EQ(e.y, 180);
        turned |= std::abs(e.z) > 1;
    }
    EXPECT_TRUE(turned);
    Frames(1);
    EXPECT_EQ(node->localEulerAngles(), Vec3(0, 180, 0));
}

TEST(PathTest, PassesThroughItsPointsAtConstantSpeed) {
    const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}, {10, 30, 0}, {-5, 12, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        Path path(type, points);
        for (size_t i = 0; i < points.size(); ++i) {
            // FractionAt gives the share of the path's length at which a point lies, and PointAt
            // has to lead back to that point.
            Vec3 p = path.PointAt(path.FractionAt(i));
            EXPECT_LT(Vec3::Distance(p, points[i]), 1e-3f) << "point " << i;
        }
        EXPECT_EQ(path.PointAt(1), points.back());
        // Equal steps in the fraction cover equal lengths.
        float prev_step = -1;
        for (int k = 0; k < 10; ++k) {
            // Measures the straight distance over one hundredth of the path. The corners of the
            // linear path lie at about 0.16 and 0.63, outside the sampled stretches, so no step is
            // shortened by cutting a corner.
            float step = Vec3::Distance(path.PointAt(k * 0.1f), path.PointAt(k * 0.1f + 0.01f));
            if (prev_step >= 0) {
                // A step should be 0.01 of the length, and neighbouring samples may differ by 5
                // percent of that.
                EXPECT_NEAR(step, prev_step, 0.05f * path.Length() * 0.01f);
            }
            prev_step = step;
        }
    }
    // The first leg is 10 of 40 units long, so the fraction 0.25 falls exactly on the corner.
    Path line(PathType::Linear, {{0, 0, 0}, {10, 0, 0}, {10, 30, 0}});
    EXPECT_LT(Vec3::Distance(line.PointAt(0.25f), {10, 0, 0}), 1e-4f);
}

TEST_F(EffectsTest, CatmullRomFlightPassesItsPointsAndLandsOnTheLast) {
    node->SetLocalPosition({3, -4, 0});
    const Vec3 via{-2, 5, 0}, end{0, 0, 0};
    // The list holds just the points still to reach; the flight begins at the node's current
    // position.
    Tween::LocalPath(node, {via, end}, 0.8, PathType::CatmullRom)->SetEase(Ease::Linear);
    auto track = Track(800, 0.001);
    float nearest = 1e9f;
    for (Vec3 p : track) nearest = std::min(nearest, Vec3::Distance(p, via));
    // The samples need not hit the point itself. The curve is roughly 16 units long, so 800 steps
    // are about 0.02 apart and the nearest one lies well within the limit.
    EXPECT_LT(nearest, 0.02f);
    EXPECT_EQ(track.back(), end);

    // In world coordinates, for a node under a moved and scaled parent.
    Node* overlay = world.CreateNode("overlay");
    overlay->SetLocalPosition({100, 50, 0});
    overlay->SetLocalScale({2, 2, 1});
    Node* box = overlay->CreateChild("box");
    // World (3, -4) is local (-48.5, -27) under this parent, so a flight that mixed up the two
    // spaces would miss both points by far.
    box->SetPosition({3, -4, 0});
    Tween::MovePath(box, {via, end}, 0.8, PathType::CatmullRom)->SetEase(Ease::Linear);
    nearest = 1e9f;
    for (int i = 0; i < 800; ++i) {
        loop.Step(0.001);
        nearest = std::min(nearest, Vec3::Distance(box->position(), via));
    }
    EXPECT_LT(nearest, 0.02f);
    // A small tolerance replaces the exact comparison used above, since the world position passes
    // through the parent's offset and scale.
    EXPECT_LT(Vec3::Distance(box->position(), end), 1e-4f);
}

TEST_F(EffectsTest, BezierFlightFollowsItsCurve) {
    const Vec3 start{0, 0, 5}, control{50, 100, 5}, end{100, 0, 5};
    node->SetLocalPosition(start);
    Tween::LocalBezier(node, control, end, 0.25)->SetEase(Ease::InOutSine);
    Frames(15);  // half time; the in-out sine curve is at one half there
    // At one half a quadratic Bezier weighs its points 1/4, 1/2 and 1/4, which gives (50, 50, 5).
    Vec3 expect = start * 0.25f + control * 0.5f + end * 0.25f;
    EXPECT_LT(Vec3::Distance(node->localPosition(), expect), 1e-3f);
    Frames(15);
    EXPECT_EQ(node->localPosition(), end);
}

}  // namespace
