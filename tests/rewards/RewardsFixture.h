// A fresh player record in an in-memory store and a headless world, for the reward rules.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "data/GameData.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "framework/MySystemHelper.h"
#include "rewards/BoosterHelper.h"

class RewardsFixture : public ::testing::Test {
protected:
    std::unique_ptr<engine::testing::Harness> harness;
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        cardeloom::GameData::Unload();
        cardeloom::BoosterHelper::boosterlisteners.clear();
        harness = std::make_unique<engine::testing::Harness>(1.0 / 60);
        SetClock(engine::DateTime(2024, 3, 20, 12, 0, 0));
    }
    // The game clock reads this local time from now on (the device clock set to it).
    void SetClock(engine::DateTime now) {
        clock_ = now;
        Corvinel::Helpers::MySystemHelper::SetDeviceClock([this] { return clock_; });
        Corvinel::Helpers::MySystemHelper::SetRealtimeSource([] { return 0.0; });
        Corvinel::Helpers::MySystemHelper::Reset();
    }
    void TearDown() override {
        Corvinel::Helpers::MySystemHelper::SetDeviceClock(nullptr);
        Corvinel::Helpers::MySystemHelper::SetRealtimeSource(nullptr);
        Corvinel::Helpers::MySystemHelper::Reset();
        harness.reset();
        cardeloom::BoosterHelper::boosterlisteners.clear();
        cardeloom::GameData::Unload();
        engine::PlayerPrefs::Close();
    }
    static cardeloom::GameData& Record() { return cardeloom::GameData::Get(); }

private:
    engine::DateTime clock_;
};
