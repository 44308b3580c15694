// What the launch benchmarks share: a fresh launch to the first playable deal, and forgetting it afterwards.
#pragma once
#include <filesystem>

#include "app/DataFolders.h"
#include "app/SolitaireSplash.h"
#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/LocalizationHelper.h"
#include "framework/MyStackHelper.h"
#include "table/SolitaireBoard.h"

namespace benchlaunch {

// Starts the game on a fresh data folder in `dir` and runs it until the first deal takes input (60 s at most).
inline bool LaunchToFirstDeal(engine::testing::Harness& harness, const std::filesystem::path& dir) {
    cardeloom::DataFolders::Prepare(dir, CARDELOOM_DATA_DIR, 1);
    cardeloom::GameData::Unload();
    harness.world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
    return harness.RunUntil(
        [] {
            auto* play = cardeloom::MySolitaireHelper::FindPlayScene();
            auto* board = play ? play->Board() : nullptr;
            return board && board->Available();
        },
        60);
}

// Leaves nothing of one launch for the next.
inline void ForgetLaunch() {
    Corvinel::Helpers::MyStackHelper::ClearStack();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    Corvinel::Localization::LocalizationHelper::Clear();
    cardeloom::GameData::Unload();
    engine::PlayerPrefs::Close();
}

}  // namespace benchlaunch
