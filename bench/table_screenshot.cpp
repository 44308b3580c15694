// Deals a game on the play table headless, lets the deal animation finish and writes the frame as PNG:
//   table_screenshot OUT.png [PACKAGE_DIR] [SEED]
// With the shipped packages the table wears the generated art; without them it uses its built-in cards.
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
#include "table/PlayTableBuilder.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"
#include "themes/ThemeHelper.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: table_screenshot OUT.png [PACKAGE_DIR] [SEED]\n");
        return 2;
    }
    std::string out = argv[1];
    auto load_packages = [](const std::string& dir) {
        int loaded = 0;
        if (!dir.empty() && std::filesystem::is_directory(dir))
            for (auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.path().extension() == ".assetbundle" &&
                    engine::AssetBundle::LoadFromFile(entry.path().string()))
                    ++loaded;
        std::printf("packages loaded: %d\n", loaded);
    };
    std::string packages = argc > 2 ? argv[2] : "";
    unsigned seed = argc > 3 ? unsigned(std::stoul(argv[3])) : 5;

    engine::testing::Harness h(1.0 / 60, engine::DisplayInfo{1080, 1920});
    engine::Screen::main().SetSize(1080, 1920);
    engine::RegisterEngineComponents();
    cardeloom::TableRecord::Reset();
    cardeloom::RegisterAssistComponents();
    cardeloom::ThemeHelper::Install();
    cardeloom::TableSound::SetPlayer([](const std::string&) {}, [](const std::string&) {});
    load_packages(packages);

    engine::Node* scene = cardeloom::PlayTableBuilder::Build(h.world());
    auto* board = cardeloom::PlayTableBuilder::BoardOf(scene);
    h.RunFrames(1);
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 1);
    std::shuffle(deal.begin(), deal.end(), std::mt19937(seed));
    board->StartBoard(scene, cardeloom::SolitaireStart(deal));
    h.RunUntil([&] { return board->Available(); }, 10);
    h.RunSeconds(1.0);
    // Draw once so the waste fan shows too.
    board->next_hide_stack->NextHandPoker();
    h.RunSeconds(1.0);
    if (!engine::Screenshot(h.world(), engine::Screen::main(), out)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
