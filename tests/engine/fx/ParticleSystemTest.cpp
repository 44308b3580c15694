// Particles: bursts, steady rates and loops, seeded sameness, gravity, size and alpha over life, and the
// items they hand the renderer.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

// Steps particle systems by hand with Simulate, so particle counts, positions and fades can be
// worked out in advance. MakeSystem gives each system its own canvas and fixed values of ten
// particles per burst and one second of life, which tests then override before calling Play. Play
// starts the effect from its beginning, and settings such as the seed take hold there. The last
// test instead starts the effect through the world and reads the result from a draw list, which is
// where the canvas is needed.
ParticleSystem* MakeSystem(World& world) {
    Node* canvas = world.CreateNode("canvas");
    canvas->AddComponent<Canvas>();
    auto* ps = canvas->CreateChild("fx")->AddComponent<ParticleSystem>();
    ps->burstCount = 10;
    ps->lifetimeMin = ps->lifetimeMax = 1;
    return ps;
}

TEST(ParticleSystem, BurstThenRateThenLoop) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->rateOverTime = 20;
    ps->duration = 0.5f;
    ps->lifetimeMin = ps->lifetimeMax = 10;
    ps->Play();
    EXPECT_EQ(ps->particles().size(), 10u);
    for (int i = 0; i < 4; ++i) ps->Simulate(0.1f);  // 0.4 s of the rate: 8 more
    EXPECT_EQ(ps->particles().size(), 18u);
    ps->Simulate(0.1f);  // the cycle ends; not looping, so no new burst
    EXPECT_EQ(ps->particles().size(), 20u);
    EXPECT_FALSE(ps->IsPlaying());
    // Playing and alive differ: emission ended at 0.5 s, but the particles live for 10 s and are
    // still there.
    EXPECT_TRUE(ps->IsAlive());

    ps->looping = true;
    ps->rateOverTime = 0;
    ps->Play();
    // Play drops the 20 old particles and bursts 10; the ends at 0.5 s and 1.0 s add 10 each,
    // which gives 30.
    ps->Simulate(1.2f);  // one long frame spans two cycle ends: two more bursts
    EXPECT_EQ(ps->particles().size(), 30u);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(ParticleSystem, ShorteningTheDurationMidCycleEndsTheCycle) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->lifetimeMin = ps->lifetimeMax = 10;
    ps->duration = 2;
    ps->Play();
    ps->Simulate(1);
    ps->duration = 0.5f;
    ps->Simulate(0.1f);
    EXPECT_FALSE(ps->IsPlaying());
    ps->looping = true;
    ps->duration = 2;
    ps->Play();
    ps->Simulate(1);
    EXPECT_EQ(ps->particles().size(), 10u);
    // The cycle is already 1 s old when its length drops to 0.25 s. Four such lengths fit into 1.1
    // s, yet just one new burst may follow, so the count goes from 10 to 20.
    ps->duration = 0.25f;
    ps->Simulate(0.1f);  // ends at once and begins a new cycle with its burst
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->particles().size(), 20u);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLives) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->Play();
    ps->Simulate(0.99f);
    EXPECT_EQ(ps->particles().size(), 10u);
    // Takes the age from 0.99 to 1.01 s, past the lifetime of 1 s.
    ps->Simulate(0.02f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, SameSeedSameEffectOtherSeedOtherEffect) {
    World world;
    ParticleSystem* a = MakeSystem(world);
    ParticleSystem* b = MakeSystem(world);
    a->Play();
    b->Play();
    a->Simulate(0.3f);
    b->Simulate(0.3f);
    // Exact equality holds because both systems use the same seed and take the same step; a
    // different split of the 0.3 s could round differently.
    for (size_t i = 0; i < a->particles().size(); ++i)
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    b->seed = 99;
    b->Play();
    b->Simulate(0.3f);
    EXPECT_NE(a->particles()[0].position, b->particles()[0].position);
    // Replaying starts the same sequence again.
    Vec2 first = a->particles()[0].position;
    // The position was copied by value first, because Play replaces the particles it was read
    // from.
    a->Play();
    a->Simulate(0.3f);
    EXPECT_EQ(a->particles()[0].position, first);
}

TEST(ParticleSystem, ConeAndGravityShapeTheFlight) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->spread = 0;
    ps->direction = 90;
    ps->speedMin = ps->speedMax = 100;
    ps->gravity = 200;
    ps->Play();
    // At 0.5 s the speed is 100 - 200 * 0.5 = 0 and the height 100 * 0.5 - 0.5 * 200 * 0.25 = 25.
    // Moving in steps of 0.01 s can put the height off by about 0.5, hence the wider tolerance on
    // y.
    for (int i = 0; i < 50; ++i) ps->Simulate(0.01f);
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.position.x, 0, 1e-3);
        EXPECT_NEAR(p.velocity.y, 0, 1e-3);  // up at 100, pulled down at 200 per second for half a second
        EXPECT_NEAR(p.position.y, 25, 1.5);
    }
    // The spread is the full angle of the cone, so 90 around a direction of 90 allows 45 to 135
    // degrees. Velocities are read straight after Play, before gravity can bend them.
    ps->spread = 90;
    ps->Play();
    for (const Particle& p : ps->particles()) {
        float ang = std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
        EXPECT_GE(ang, 45 - 1e-3);
        EXPECT_LE(ang, 135 + 1e-3);
    }
}

TEST(ParticleSystem, SizeAndAlphaFollowTheLife) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->startSize = 40, ps->endSize = 0;
    ps->startAlpha = 1, ps->endAlpha = 0.5f;
    ps->Play();
    // Half of the one-second life, so both values are midway: 40 to 0 gives 20, and 1 to 0.5 gives
    // 0.75.
    ps->Simulate(0.5f);
    const Particle& p = ps->particles().front();
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 20);
    EXPECT_FLOAT_EQ(ps->AlphaOf(p), 0.75f);
}

TEST(ParticleSystem, DrawsOneItemPerVisibleParticleAndStartsWhenPlayedOnAwake) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->speedMin = ps->speedMax = 0;
    ps->color.a = 0.5f;
    world.RunStarts();  // playOnAwake plays on the first frame
    EXPECT_TRUE(ps->IsPlaying());
    Screen screen;
    screen.SetSize(400, 400);
    DrawList list = BuildDrawList(world, screen);
    int custom = 0;
    for (auto& item : list.items)
        if (item.kind == DrawKind::Custom) {
            ++custom;
            EXPECT_FLOAT_EQ(item.color.a, 0.5f);
            EXPECT_EQ(item.source, ps);
        }
    EXPECT_EQ(custom, 10);
    ps->endAlpha = ps->startAlpha = 0;  // invisible particles cost nothing to draw
    // Counts items of every kind, so neither the system nor the canvas may add anything here.
    EXPECT_EQ(BuildDrawList(world, screen).items.size(), 0u);
    // With true, the living particles go as well; otherwise the system would stay alive until they
    // ran out.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
