// Loading the four default packages from the built data folder: straight from disk, and the way the game does
// at start-up (read tasks stepped by the frame loop until the last callback).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/StreamAssetHelper.h"

namespace {

// Times two ways of getting the same four packages into memory. The first opens each file directly
// and fetches the raw bytes of every asset it lists; the second goes through the loader, whose
// callbacks arrive while a harness steps frames. Loaded bundles outlive an iteration's locals, so
// each completed pass unloads them all; without that the next pass would start with them still
// loaded.
const std::string kData = CARDELOOM_DATA_DIR;
const char* kDefaults[] = {"local.assetbundle", "config.assetbundle", "play_backgrounds_1.assetbundle",
                           "common.assetbundle"};

void BM_LoadDefaultPackagesFromDisk(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        for (const char* name : kDefaults) {
            auto b = engine::AssetBundle::LoadFromFile(kData + "/Cardeloom-Coins-GooglePlay/" + name);
            if (!b) {
                state.SkipWithError("build the packages target first");
                return;
            }
            // The sum grows over all iterations, because SetBytesProcessed takes the total for the
            // run and the library divides it by the elapsed time.
            for (auto& n : b->GetAllAssetNames()) bytes += b->RawBytes(n)->size();
        }
        engine::AssetBundle::UnloadAllAssetBundles(true);
    }
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_LoadDefaultPackagesFromDisk)->Unit(benchmark::kMillisecond);

void BM_LoadDefaultPackagesAtStartUp(benchmark::State& state) {
    Corvinel::Helpers::BundleHelper::ConfigureFolders(kData, kData + "/bench-persistent-none");
    int frames = 0;
    for (auto _ : state) {
        engine::testing::Harness harness;
        bool splash = false, defaults = false;
        Corvinel::Helpers::LoaderHelper::Get()->LoadBundles(
            {"local.assetbundle", "config.assetbundle", "play_backgrounds_1.assetbundle"}, [&] {
                splash = true;
                Corvinel::Helpers::BundleHelper::LoadDefaultBundles([&] { defaults = true; });
            });
        // The frame count runs on across iterations, so the limit of a million covers the whole
        // run. The counter divides it at the end: 1200 frames over 4 iterations are reported as
        // 300.
        while (!defaults && frames < 1000000) {
            harness.RunFrames(1);
            ++frames;
            std::this_thread::yield();
        }
        if (!defaults) state.SkipWithError("the default packages did not load");
        engine::AssetBundle::UnloadAllAssetBundles(true);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadDefaultPackagesAtStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
