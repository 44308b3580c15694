// Launch of the whole game in-process: from an empty data folder to the first deal taking input, with the
// build's packages, headless at a fixed step (the deal animation's game time is reported, not waited for).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataFolders.h"
#include "app/SolitaireSplash.h"
#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/Localization.h"
#include "framework/MyStackHelper.h"
#include "table/SolitaireBoard.h"

namespace {

// Measures a complete launch, repeated from an empty folder: a splash node is created and frames
// are stepped until the play scene's board accepts input. The helper here supplies the memory
// figure from Linux's process status: stol skips the padding and stops at the unit, so "VmRSS:
// 51200 kB" gives 51200, and a missing line gives 0. Stacks, bundles, texts, player data and
// preferences are held statically and outlive the harness, so they are cleared by hand between
// launches.
long ResidentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_LaunchToPlayable(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("cardeloom_flow_bench_" + std::to_string(::getpid()));
    double game_seconds = 0;
    long rss = 0;
    engine::Pacing::SetWaitForBackgroundWork(true);
    for (auto _ : state) {
        // Deleting the previous launch's folder is kept off the clock, and makes every iteration a
        // first start.
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
        {
            engine::testing::Harness harness(1.0 / 120);
            cardeloom::DataFolders::Prepare(dir, CARDELOOM_DATA_DIR, 1);
            cardeloom::GameData::Unload();
            harness.world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
            bool ok = harness.RunUntil(
                [] {
                    auto* play = cardeloom::MySolitaireHelper::FindPlayScene();
                    auto* board = play ? play->Board() : nullptr;
                    return board && board->Available();
                },
                60);
            if (!ok) state.SkipWithError("the first deal never became playable");
            // Both figures are read inside the harness's scope, while the launched game still
            // exists. Each iteration overwrites them, so the counters report the last launch.
            game_seconds = engine::Time::time();
            rss = ResidentKb();
        }
        state.PauseTiming();
        Corvinel::Helpers::MyStackHelper::ClearStack();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        Corvinel::Localization::LocalizationHelper::Clear();
        cardeloom::GameData::Unload();
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
    state.counters["game_seconds"] = game_seconds;
    state.counters["rss_mb"] = double(rss) / 1024;
}
BENCHMARK(BM_LaunchToPlayable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
