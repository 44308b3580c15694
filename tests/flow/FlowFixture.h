// The whole game started in-process through the harness: a temporary player folder, the build's shipped
// packages, the real start-up scene, and helpers that reach the screens a test needs.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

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
#include "framework/Localization.h"
#include "framework/MyStackHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "services/GoogleAdHelper.h"
#include "support/ShippedData.h"
#include "table/SolitaireBoard.h"

// An advertising SDK with everything loaded; it remembers what it was asked and closes on demand.
struct FakeAds : cardeloom::AdProvider {
    bool interstitial_ready = true, video_ready = true;
    int interstitials = 0, videos = 0;
    std::function<void()> close_interstitial;
    std::function<void(bool)> close_video;
    bool IsInterstitialReady() override { return interstitial_ready; }
    void ShowInterstitial(std::function<void()> on_closed) override {
        ++interstitials;
        close_interstitial = std::move(on_closed);
    }
    bool IsVideoAdReady() override { return video_ready; }
    void ShowRewardVideo(std::function<void(bool)> on_closed) override {
        ++videos;
        close_video = std::move(on_closed);
    }
};

class FlowFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::testing::Harness> harness;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("cardeloom_flow_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        harness = std::make_unique<engine::testing::Harness>(1.0 / 60);
        engine::Pacing::SetWaitForBackgroundWork(true);
        ASSERT_TRUE(cardeloom::DataFolders::Prepare(dir, Shipped(), 11));
        cardeloom::GameData::Unload();
        Corvinel::Helpers::MyStackHelper::ClearStack();
        cardeloom::GoogleAdHelper::SetProvider(nullptr);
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
            ASSERT_TRUE(harness->RunUntil([this] { return Play()->listening_resume(); }, 30)) << "the greetings never ended";
            ASSERT_TRUE(RunUntilPlayable()) << "closing the rules pages left no playable deal";
        }
    }
    void CloseRulesPages() {
        ASSERT_TRUE(harness->Tap(Path("tutorial_scene", "main_canvas/root/title_background/close_button")));
        ASSERT_TRUE(harness->RunUntil([this] { return Path("tutorial_scene", "").empty(); }, 5)) << "the rules pages stayed";
    }

    cardeloom::PlayScene* Play() { return cardeloom::MySolitaireHelper::FindPlayScene(); }
    cardeloom::SolitaireBoard* Board() { return Play() ? Play()->Board() : nullptr; }

    // A new game starts on the next frame's end, so the board of the game before is never mistaken for it.
    bool RunUntilPlayable(double seconds = 30) {
        harness->RunFrames(2);
        return harness->RunUntil([this] { return Board() && Board()->Available() && Play()->Available(); }, seconds);
    }

    // The top scene of the default manager when its object is named so.
    bool Showing(const std::string& name) {
        auto* top = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
        return top && top->node()->name().rfind(name, 0) == 0 && top->Available();
    }
    bool RunUntilShowing(const std::string& name, double seconds = 60) {
        return harness->RunUntil([&] { return Showing(name); }, seconds);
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
    bool FirstResultTutorial() { return !Path("level_completed_scene", "tutorial_canvas").empty() && harness->Find(Path("level_completed_scene", "tutorial_canvas")); }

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
