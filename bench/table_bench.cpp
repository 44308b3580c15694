// Card table costs: writing a 500-entry undo history in its stored form and rebuilding it on the board (what
// saving and reopening a long game pay), and one stuck test at recycle time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "assist/TableAssists.h"
#include "engine/testing/Harness.h"
#include "table/PlayTableBuilder.h"
#include "table/TableRecord.h"
#include "table/TableSystems.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {
namespace {

// A restored board: one card per column, four half-built foundations, the rest in stock and waste.
SolitaireStart Layout() {
    SolitaireStart s;
    s.reverse_clone_data = true;
    s.normal_pokers = {{-13, 26}, {-12, 25}, {-11, 24}, {-10, 23}, {-9, 22}, {-8, 21}, {-7, 20}};
    s.collect_pokers = {{1, 2, 3}, {14, 15, 16}, {27, 28, 29}, {40, 41, 42}};
    for (int n = 30; n <= 39; ++n) s.next_open_pokers.push_back(n);
    for (int n : {4, 5, 6, 17, 18, 19, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52}) s.next_hide_pokers.push_back(n);
    return s;
}

// The worst case for the stuck test: nothing fits anywhere, so every pattern and every stock card is tried.
SolitaireStart StuckLayout() {
    SolitaireStart s;
    s.reverse_clone_data = true;
    s.normal_pokers = {{13}, {-1, -14, -27, -40, -25, -51, -26, -39, -52, 2}, {}, {}, {}, {}, {}};
    std::vector<bool> used(53, false);
    for (auto& c : s.normal_pokers)
        for (int n : c) used[size_t(std::abs(n))] = true;
    for (int n = 1; n <= 52; ++n)
        if (!used[size_t(n)]) s.next_open_pokers.push_back(n);
    return s;
}

struct Table {
    engine::testing::Harness h;
    SolitaireBoard* board = nullptr;
    explicit Table(const SolitaireStart& layout = Layout()) {
        TableRecord::Reset();
        RegisterAssistComponents();
        ThemeHelper::Install();
        engine::Node* scene = PlayTableBuilder::Build(h.world());
        board = PlayTableBuilder::BoardOf(scene);
        h.RunFrames(1);
        board->StartBoard(scene, layout);
        h.RunSeconds(0.2);
    }
};

// 500 entries in the proportions a long game makes them: markers, single moves, runs, turns and scores.
void FillHistory(SolitaireBoard* board) {
    auto cards = StepBufferSystem::CardPositions(board);
    auto piles = StepBufferSystem::PilePositions(board);
    std::mt19937 rng(7);
    auto card = [&] { return cards[rng() % cards.size()]; };
    auto pile = [&] { return piles[rng() % piles.size()]; };
    auto& history = *board->step_buffer_system;
    while (history.step_buffers.size() < 500) {
        history.AppendBuffer(std::make_unique<UserStepBuffer>());
        switch (rng() % 4) {
            case 0: history.AppendBuffer(std::make_unique<StackBuffer>(card(), pile(), pile())); break;
            case 1:
                history.AppendBuffer(
                    std::make_unique<StacksBuffer>(std::vector<NormalPoker*>{card(), card(), card()}, pile(), pile()));
                break;
            case 2: history.AppendBuffer(std::make_unique<OpenPokerBuffer>(card())); break;
            default: history.AppendBuffer(std::make_unique<AppendScoreBuffer>(10)); break;
        }
    }
}

void BM_BufferStringRoundTrip500(benchmark::State& state) {
    Table t;
    FillHistory(t.board);
    for (auto _ : state) {
        auto stored = t.board->step_buffer_system->ToBufferString(t.board);
        StepBufferSystem rebuilt(t.board, &stored);
        benchmark::DoNotOptimize(rebuilt.step_buffers.size());
    }
    state.SetLabel(std::to_string(t.board->step_buffer_system->step_buffers.size()) + " entries");
}
BENCHMARK(BM_BufferStringRoundTrip500)->Unit(benchmark::kMicrosecond);

void BM_StuckTestOnBoard(benchmark::State& state) {
    Table t;
    bool stuck = false;
    for (auto _ : state) {
        stuck = t.board->available_system->StartRound(t.board);
        benchmark::DoNotOptimize(stuck);
    }
    state.SetLabel(stuck ? "stuck" : "not stuck");
}
BENCHMARK(BM_StuckTestOnBoard)->Unit(benchmark::kMicrosecond);

void BM_StuckTestOnStuckBoard(benchmark::State& state) {
    Table t(StuckLayout());
    bool stuck = false;
    for (auto _ : state) {
        stuck = t.board->available_system->StartRound(t.board);
        benchmark::DoNotOptimize(stuck);
    }
    state.SetLabel(stuck ? "stuck" : "not stuck");
}
BENCHMARK(BM_StuckTestOnStuckBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cardeloom

BENCHMARK_MAIN();
