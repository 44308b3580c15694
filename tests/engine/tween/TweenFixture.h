// A world with a frame loop whose tween stage runs the tween manager, stepped by hand at 1/120 s.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

class TweenTestBase : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 120;

    void SetUp() override {
        engine::Time::Reset();
        engine::TweenManager::Get().KillAll();
        loop.tweens = [] { engine::TweenManager::Get().Update(); };
    }
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        engine::Time::setTimeScale(1);
    }
    void Frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) loop.Step(dt);
    }

    engine::World world;
    engine::FrameLoop loop{world};
    engine::Node* node = world.CreateNode("card");
};
