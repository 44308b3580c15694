// Deals a game on the play table headless, puts the table on the default scene manager, opens the confirm
// dialog over it with the usual slide and dimmer, and writes the frame as PNG:
//   dialog_screenshot OUT.png PACKAGE_DIR [SEED]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>

#include "assist/TableAssists.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Screen.h"
#include "framework/FrameworkComponents.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "table/PlayTableBuilder.h"
#include "table/SolitaireBoard.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"
#include "themes/ThemeHelper.h"

// Scripts one run from an empty world to a picture: components are registered, packages loaded, a
// game dealt, the dialog opened over it and the frame captured. The packages come before the popup
// because the dialog is found in them by name. Table and dialog go through the same default scene
// manager, which stacks one over the other. The harness calls that run frames decide how far each
// animation has got at the capture. The exit code is 2 for missing arguments, 1 when the dialog
// does not open or the picture cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dialog_screenshot OUT.png PACKAGE_DIR [SEED]\n");
        return 2;
    }
    std::string out = argv[1];
    unsigned seed = argc > 3 ? unsigned(std::stoul(argv[3])) : 5;
    using namespace Corvinel::ScenesManager;

    engine::testing::Harness h(1.0 / 60, engine::DisplayInfo{1080, 1920});
    engine::Screen::main().SetSize(1080, 1920);
    engine::RegisterEngineComponents();
    Corvinel::RegisterFrameworkComponents();
    cardeloom::TableRecord::Reset();
    cardeloom::RegisterAssistComponents();
    cardeloom::ThemeHelper::Install();
    cardeloom::TableSound::SetPlayer([](const std::string&) {}, [](const std::string&) {});
    int loaded = 0;
    // Iterating a path that is not a directory would throw, so a wrong PACKAGE_DIR skips the loop
    // and reports 0 packages.
    if (std::filesystem::is_directory(argv[2]))
        for (auto& entry : std::filesystem::directory_iterator(argv[2]))
            if (entry.path().extension() == ".assetbundle" && engine::AssetBundle::LoadFromFile(entry.path().string()))
                ++loaded;
    std::printf("packages loaded: %d\n", loaded);

    engine::Node* table = cardeloom::PlayTableBuilder::Build(h.world());
    auto* board = cardeloom::PlayTableBuilder::BoardOf(table);
    MySceneManager::GetDefault()->Navigation<BaseScene>(table, {}, {}, 0.8f);
    h.RunFrames(1);
    // The deal holds the numbers 1 to 52 once each, and the seed alone decides their order, so one
    // SEED repeats its deal on the same build.
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 1);
    std::shuffle(deal.begin(), deal.end(), std::mt19937(seed));
    board->StartBoard(table, cardeloom::SolitaireStart(deal));
    h.RunUntil([&] { return board->Available(); }, 10);
    h.RunSeconds(0.5);

    auto* dialog = MySceneManager::GetDefault()->Popup<MessageScene>("message_cancel_scene",
                                                                     SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!dialog) {
        std::fprintf(stderr, "message_cancel_scene is not in the packages of %s\n", argv[2]);
        return 1;
    }
    dialog->StartMessage("New Game", "Start a new deal? The game on the table will be counted as lost.", "New deal",
                         "Resume", [](bool) {});
    // Gives the slide and the dimmer time to finish, as a capture right after the popup would
    // catch them partway.
    h.RunSeconds(1.5);
    if (!engine::Screenshot(h.world(), engine::Screen::main(), out)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
