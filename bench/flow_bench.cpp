// Launch of the whole game in-process: from an empty data folder to the first deal taking input, with the
// build's packages, headless at a fixed step (the deal animation's game time is reported, not waited for); and
// to the first frame showing the table on the wall clock, drawn offscreen as the software window draws.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/DataFolders.h"
#include "app/SolitaireSplash.h"
#include "bench/Launch.h"
#include "data/GameData.h"
#include "engine/app/LaunchClock.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/Damage.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/LocalizationHelper.h"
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

namespace fs = std::filesystem;

fs::path BenchFolder() { return fs::temp_directory_path() / ("cardeloom_flow_bench_" + std::to_string(::getpid())); }

using benchlaunch::ForgetLaunch;

void BM_LaunchToPlayable(benchmark::State& state) {
    fs::path dir = BenchFolder();
    double game_seconds = 0;
    long rss = 0;
    engine::Pacing::SetWaitForBackgroundWork(true);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
        {
            engine::testing::Harness harness(1.0 / 120);
            bool ok = benchlaunch::LaunchToFirstDeal(harness, dir);
            if (!ok) state.SkipWithError("the first deal never became playable");
            game_seconds = engine::Time::time();
            rss = ResidentKb();
        }
        state.PauseTiming();
        ForgetLaunch();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
    state.counters["game_seconds"] = game_seconds;
    state.counters["rss_mb"] = double(rss) / 1024;
}
BENCHMARK(BM_LaunchToPlayable)->Unit(benchmark::kMillisecond);

// A window without a display: the wall clock, real sleeps, a 60 Hz refresh, and every changed frame drawn
// offscreen at 540 x 960 where it changed.
class OffscreenWindow : public engine::Platform {
public:
    void PumpEvents(engine::Application&) override {}
    void WaitForEvents(double timeout) override { SleepUntil(Now() + (timeout < 0 ? 0.05 : std::min(timeout, 0.05))); }
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepUntil(double when) override {
        double left = when - Now();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    void Present(engine::World&) override {}
    bool DrawsDamage() const override { return true; }
    void PresentDamage(engine::World&, const engine::DrawList& list, const engine::Damage& damage) override {
        renderer_.Render(list, &damage);
    }
    engine::DisplayInfo Display() const override { return {540, 960, 60, 160, 0, 0, 540, 960}; }
    bool UsesFixedStep() const override { return false; }
    std::string Name() const override { return "offscreen window"; }

private:
    engine::OffscreenRenderer renderer_;
};

// From the application's creation (the window is open) to the first frame that shows the table, before the
// deal animation; the process's own start-up before main is not in it.
void BM_LaunchToFirstTableFrame(benchmark::State& state) {
    fs::path dir = BenchFolder();
    engine::Pacing::SetWaitForBackgroundWork(false);
    double total_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        engine::LaunchClock::Reset();
        state.ResumeTiming();
        double start = engine::LaunchClock::SinceExec() * 1000;
        {
            engine::Application app(std::make_unique<OffscreenWindow>());
            cardeloom::DataFolders::Prepare(dir, CARDELOOM_DATA_DIR, 1);
            cardeloom::GameData::Unload();
            app.world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
            engine::RunLimits limits;
            limits.until = [start] {
                return engine::LaunchClock::At("first table frame") ||
                       engine::LaunchClock::SinceExec() * 1000 - start > 20000;
            };
            app.Run(limits);
            auto shown = engine::LaunchClock::At("first table frame");
            if (!shown) state.SkipWithError("the table was never shown");
            else total_ms += *shown - start;
        }
        state.PauseTiming();
        ForgetLaunch();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
    state.counters["first_table_frame_ms"] =
        total_ms / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_LaunchToFirstTableFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
