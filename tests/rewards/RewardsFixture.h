// A fresh player record in an in-memory store and a headless world, for the reward rules.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "data/GameData.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "rewards/BoosterHelper.h"

class RewardsFixture : public ::testing::Test {
protected:
    std::unique_ptr<engine::testing::Harness> harness;
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        cardeloom::GameData::Unload();
        cardeloom::BoosterHelper::boosterlisteners.clear();
        harness = std::make_unique<engine::testing::Harness>(1.0 / 60);
    }
    void TearDown() override {
        harness.reset();
        cardeloom::BoosterHelper::boosterlisteners.clear();
        cardeloom::GameData::Unload();
        engine::PlayerPrefs::Close();
    }
    static cardeloom::GameData& Record() { return cardeloom::GameData::Get(); }
};
