// Deals a game on the play table headless and writes one of the online-service screens over it as PNG:
//   services_screenshot promotion|rate|feedback OUT.png PACKAGE_DIR
// promotion: a rewarded house promotion mid-countdown; rate: the star dialog with four stars picked;
// feedback: the complaint dialog with two options switched on.
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>

#include "assist/TableAssists.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "framework/FrameworkComponents.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "services/HousePromotionView.h"
#include "services/MyRateHelper.h"
#include "services/RateFeedbackScene.h"
#include "services/RateStarsView.h"
#include "services/ServiceComponents.h"
#include "table/PlayTableBuilder.h"
#include "table/SolitaireBoard.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"
#include "themes/ThemeHelper.h"

// Prepares the same kind of dealt table whatever the mode, then lets the mode pick which screen
// opens over it and how long it runs before the capture. Each branch reports through one flag
// whether its screen opened, and the shared ending turns that flag into an error or a picture.
// Components are registered and packages loaded before any screen is asked for. The exit code is 2
// for missing arguments, 1 when no screen opened or the file was not written, and 0 on success.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: services_screenshot promotion|rate|feedback OUT.png PACKAGE_DIR\n");
        return 2;
    }
    std::string mode = argv[1], out = argv[2];
    using namespace Corvinel::ScenesManager;

    engine::testing::Harness h(1.0 / 60, engine::DisplayInfo{1080, 1920});
    engine::Screen::main().SetSize(1080, 1920);
    // Keeps the preferences in memory for this run, so no preference database on disk is opened.
    engine::PlayerPrefs::OpenInMemory();
    engine::RegisterEngineComponents();
    Corvinel::RegisterFrameworkComponents();
    cardeloom::TableRecord::Reset();
    cardeloom::RegisterAssistComponents();
    cardeloom::RegisterServiceComponents();
    cardeloom::ThemeHelper::Install();
    cardeloom::TableSound::SetPlayer([](const std::string&) {}, [](const std::string&) {});
    // A path that is not a directory is passed over here, because iterating it would throw.
    if (std::filesystem::is_directory(argv[3]))
        for (auto& entry : std::filesystem::directory_iterator(argv[3]))
            if (entry.path().extension() == ".assetbundle") engine::AssetBundle::LoadFromFile(entry.path().string());

    engine::Node* table = cardeloom::PlayTableBuilder::Build(h.world());
    auto* board = cardeloom::PlayTableBuilder::BoardOf(table);
    MySceneManager::GetDefault()->Navigation<BaseScene>(table, {}, {}, 0.8f);
    h.RunFrames(1);
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 1);
    // A constant seed gives the same deal behind every screen, so pictures from one build differ
    // only in what lies over the table.
    std::shuffle(deal.begin(), deal.end(), std::mt19937(7));
    board->StartBoard(table, cardeloom::SolitaireStart(deal));
    h.RunUntil([&] { return board->Available(); }, 10);
    h.RunSeconds(0.5);

    // Stays false for a mode that matches no branch, so a misspelt mode ends in the error below
    // without writing a file.
    bool ok = false;
    if (mode == "promotion") {
        ok = cardeloom::HousePromotionView::Open(cardeloom::AdFormat::Rewarded, 0, {});
        // The wait is in game time: long enough for the countdown to have started, short enough to
        // catch it still running.
        h.RunSeconds(2.2);
    } else if (mode == "rate") {
        ok = cardeloom::MyRateHelper::OpenRateScene([] {});
        h.RunSeconds(1);
        // The opening call returns only success or failure, so the star view is looked up in the
        // current world once the dialog has had a second to appear.
        if (auto* stars = engine::World::Current()->FindObjectOfType<cardeloom::RateStarsView>()) stars->Pick(4);
        h.RunSeconds(0.6);
    } else if (mode == "feedback") {
        auto* scene = MySceneManager::GetDefault()->Popup<cardeloom::RateFeedbackScene>(
            "rate_feedback_scene.prefab", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
        ok = scene != nullptr;
        if (scene) {
            scene->StartRateFeedback(3, [] {});
            h.RunSeconds(1);
            // Switches on option_1 and option_3 by their node paths; a path that finds no node is
            // skipped.
            for (int i : {1, 3})
                if (auto* n = scene->node()->Find("main_canvas/root/feed_back_views/option_" + std::to_string(i)))
                    n->GetComponent<engine::Toggle>()->SetIsOn(true);
            // Lets the switched toggles settle before the capture.
            h.RunSeconds(0.3);
        }
    }
    if (!ok) {
        std::fprintf(stderr, "%s could not be shown with the packages of %s\n", mode.c_str(), argv[3]);
        return 1;
    }
    if (!engine::Screenshot(h.world(), engine::Screen::main(), out)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
