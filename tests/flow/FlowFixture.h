// The whole game started in-process through the harness: a temporary player folder, the build's shipped
// packages, the real start-up scene, and helpers that reach the screens a test needs.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/DataFolders.h"
#include "app/SolitaireSplash.h"
#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Pacing.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/LocalizationHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "services/GoogleAdHelper.h"
#include "services/LoomHelper.h"
#include "services/ScriptedAdProvider.h"
#include "support/ShippedData.h"
#include "table/SolitaireBoard.h"

// The scripted advertising provider, with what a test wants loaded at once instead of after the start-up waits.
struct FakeAds {
    std::shared_ptr<cardeloom::ScriptedAdProvider> provider = std::make_shared<cardeloom::ScriptedAdProvider>();
    bool interstitial_ready = true, video_ready = true;

    // Starts the service if the game has not, then loads (or takes away) the interstitial and the video.
    void Ready(engine::testing::Harness& harness) {
        auto* ads = cardeloom::GoogleAdHelper::Get();
        ads->Initialize();
        harness.RunUntil([ads] { return ads->admobRewardedAd != nullptr; }, 2);
        if (interstitial_ready) {
            ads->admobInterstitialAd->load_delay = 0;
            ads->admobInterstitialAd->RequestAd();
        } else {
            ads->admobInterstitialAd.reset();
        }
        if (video_ready) ads->admobRewardedAd->RequestAd();
        else ads->admobRewardedAd.reset();
        harness.RunFrames(2);
    }
    int interstitials() const { return provider->Count(cardeloom::AdFormat::Interstitial).shows; }
    int videos() const { return provider->Count(cardeloom::AdFormat::Rewarded).shows; }
    void close_video(bool earned) {
        if (earned) provider->EarnReward();
        provider->Close(cardeloom::AdFormat::Rewarded);
    }
};

class FlowFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::testing::Harness> harness;

    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("cardeloom_flow_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        harness = std::make_unique<engine::testing::Harness>(1.0 / 60);
        engine::Pacing::SetWaitForBackgroundWork(true);
        ASSERT_EQ(cardeloom::DataFolders::Prepare(dir, Shipped(), 11), "");
        cardeloom::GameData::Unload();
        Corvinel::Helpers::MyStackHelper::ClearStack();
        cardeloom::GoogleAdHelper::SetProvider(nullptr);
        cardeloom::LoomHelper::Reset();
    }

    void TearDown() override {
        harness.reset();
        cardeloom::GoogleAdHelper::SetProvider(nullptr);
        Corvinel::Helpers::MyStackHelper::ClearStack();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        Corvinel::Localization::LocalizationHelper::Clear();
        Corvinel::Helpers::MySystemHelper::Reset();
        cardeloom::GameData::Unload();
        engine::PlayerPrefs::Close();
        engine::Pacing::SetWaitForBackgroundWork(false);
        std::filesystem::remove_all(dir);
    }

    // The build's shipped data folder, where the packages are built.
    static std::filesystem::path Shipped() { return cardeloom::testing::ShippedDataDir(); }

    // Launches the game as the program does and runs until the first deal takes input.
    // A first game opens the rules pages; they are closed as a player would.
    void Launch() {
        harness->world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
        ASSERT_TRUE(RunUntilPlayable()) << "the first deal never became playable";
        // The rules pages come first among the greetings, or not at all.
        harness->RunUntil([this] { return Showing("tutorial_scene") || Play()->listening_resume(); }, 30);
        if (Showing("tutorial_scene")) {
            CloseRulesPages();
            ASSERT_TRUE(harness->RunUntil([this] { return Play()->listening_resume(); }, 30))
                << "the greetings never ended";
            ASSERT_TRUE(RunUntilPlayable()) << "closing the rules pages left no playable deal";
        }
    }
    void CloseRulesPages() {
        ASSERT_TRUE(harness->Tap(Path("tutorial_scene", "main_canvas/root/title_background/close_button")));
        ASSERT_TRUE(harness->RunUntil([this] { return Path("tutorial_scene", "").empty(); }, 5))
            << "the rules pages stayed";
    }

    cardeloom::PlayScene* Play() { return cardeloom::MySolitaireHelper::FindPlayScene(); }
    cardeloom::SolitaireBoard* Board() { return Play() ? Play()->Board() : nullptr; }

    // A new game starts on the next frame's end, so the board of the game before is never mistaken for it.
    bool RunUntilPlayable(double seconds = 30) {
        harness->RunFrames(2);
        return harness->RunUntil(
            [this] {
                PassRewardDialogs();
                return Board() && Board()->Available() && Play()->Available();
            },
            seconds);
    }

    // The top scene of the default manager when its object is named so.
    bool Showing(const std::string& name) {
        auto* top = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
        return top && top->node()->name().rfind(name, 0) == 0 && top->Available();
    }
    // Level-up dialogs and opened treasure boxes that come up on the way are closed as a player would.
    bool RunUntilShowing(const std::string& name, double seconds = 60) {
        return harness->RunUntil(
            [&] {
                if (Showing(name)) return true;
                PassRewardDialogs();
                return false;
            },
            seconds);
    }
    void PassRewardDialogs() {
        auto* top = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
        if (!top || !top->Available()) return;
        const std::string& n = top->node()->name();
        if (n.rfind("level_upgrade", 0) == 0) harness->Tap(top->node()->Find("main_canvas/root/sure_button"));
        engine::Node* tap = top->node()->Find("normal_canvas/bg/message_label");
        if (n.rfind("treasure_box_reward_scene", 0) == 0 && tap && tap->activeInHierarchy())
            harness->Tap(top->node()->Find("normal_canvas/bg"));
        // A completed mission shows its progress and opens its reward box; both are closed once they settle.
        engine::Node* sure = top->node()->Find("main_canvas/root/sure_button");
        if (n.rfind("daily_mission_reward_scene", 0) == 0 && sure && sure->activeInHierarchy()) harness->Tap(sure);
        if (n.rfind("daily_mission_scene", 0) == 0 && top->GetGraphicRaycaster())
            harness->Tap(top->node()->Find("main_canvas/root/title_background/close_button"));
    }

    // Wins the current game at once, as the developer console does, and waits for the result screen.
    void WinNow() {
        ASSERT_NE(Board(), nullptr);
        Board()->DebugLevelCompleted();
        ASSERT_TRUE(RunUntilShowing("level_completed_scene")) << "no result screen after a win";
    }

    // Collects on the result screen, after its first-time input hold: plainly, or on a player's first result
    // screen with the free multiple its button tutorial points at, since nothing else takes a tap there.
    void CollectPlainly() {
        harness->RunSeconds(2.5);
        std::string button = FirstResultTutorial() ? "fake_video_button" : "quit_game_button";
        ASSERT_TRUE(harness->Tap(Path("level_completed_scene", "main_canvas/root/button_layouts/" + button)));
    }
    bool FirstResultTutorial() {
        return !Path("level_completed_scene", "tutorial_canvas").empty() &&
               harness->Find(Path("level_completed_scene", "tutorial_canvas"));
    }

    std::string Path(const std::string& scene, const std::string& inside) {
        auto* manager = Corvinel::ScenesManager::MySceneManager::GetDefault();
        for (auto* s : manager->GetScenes())
            if (s->node()->name().rfind(scene, 0) == 0) return s->node()->Path() + "/" + inside;
        return "";
    }

    static int Wins(int style) {
        for (auto& s : cardeloom::GameData::Get().statistics_datas)
            if (s.statistics_style == style) return s.win_number;
        return 0;
    }
};
