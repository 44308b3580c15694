// Memory after launch, in-process: from an empty data folder to the first deal taking input at 540 x 960, frames
// drawn offscreen by the software renderer (so the pictures on screen are decoded, as in a window), then
// what the process holds: resident and proportional set (also once freed memory went back to the system), the
// heap, the packages' bytes, the pictures at their own size (textures and decoded pixels) and their copies at
// the drawn size.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/SolitaireSplash.h"
#include "bench/Launch.h"
#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Pacing.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Screen.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/LocalizationHelper.h"
#include "framework/MyStackHelper.h"
#include "table/SolitaireBoard.h"

namespace {

// A /proc/self file's field in kB ("VmRSS:" in status, "Pss:" in smaps_rollup).
double ProcMib(const char* file, const std::string& field) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

void BM_MemoryAfterLaunch(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("cardeloom_memory_bench_" + std::to_string(::getpid()));
    engine::Pacing::SetWaitForBackgroundWork(true);
    engine::ReturnLargeBlocksAtOnce();  // as the game's main does
    for (auto _ : state) {
        fs::remove_all(dir);
        engine::testing::Harness harness(1.0 / 120, engine::DisplayInfo{540, 960});
        engine::Screen::main().SetSize(540, 960);
        bool ok = benchlaunch::LaunchToFirstDeal(harness, dir);
        if (!ok) state.SkipWithError("the first deal never became playable");
        engine::OffscreenRenderer offscreen;
        // Enough frames for the renderer to let go of the decoded sources of its resampled copies.
        for (int frame = 0; frame < 40; ++frame) offscreen.Render(harness.world(), engine::Screen::main());
        size_t packages = 0;
        for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles()) packages += b->bytes();
        struct mallinfo2 heap = mallinfo2();
        state.counters["rss_mib"] = ProcMib("/proc/self/status", "VmRSS:");
        state.counters["pss_mib"] = ProcMib("/proc/self/smaps_rollup", "Pss:");
        state.counters["heap_mib"] = double(heap.uordblks + heap.hblkhd) / (1 << 20);  // blocks in use, mapped ones too
        state.counters["packages_mib"] = double(packages) / (1 << 20);
        state.counters["pictures_mib"] = double(offscreen.textureBytes()) / (1 << 20);
        state.counters["resampled_mib"] = double(offscreen.scaledBytes()) / (1 << 20);
        state.counters["decoded_mib"] = double(offscreen.decodedBytes()) / (1 << 20);
        state.counters["frame_mib"] = 540.0 * 960 * 4 / (1 << 20);
        // What the game itself does two seconds after the loading screen closes.
        engine::ReturnFreedMemory();
        state.counters["rss_returned_mib"] = ProcMib("/proc/self/status", "VmRSS:");
        state.counters["pss_returned_mib"] = ProcMib("/proc/self/smaps_rollup", "Pss:");
        benchlaunch::ForgetLaunch();
    }
    fs::remove_all(dir);
}
// One launch: a second in the same process would start from the first one's heap.
BENCHMARK(BM_MemoryAfterLaunch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
