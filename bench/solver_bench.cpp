// Solver speed on a fixed set of 1000 seeded random deals, draw one and draw three: deals decided
// (won or proven lost) per second and the share left unknown at the node limit.
#include <benchmark/benchmark.h>

#include <vector>

#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

constexpr uint64_t kBenchSeed = 20240607;
constexpr int kDeals = 1000;

const std::vector<solver::Deck>& FixedDeals() {
    static const std::vector<solver::Deck> deals = [] {
        std::vector<solver::Deck> out;
        for (int i = 0; i < kDeals; ++i) {
            solver::Random random(solver::MixSeed(kBenchSeed, 0, i));
            out.push_back(solver::ShuffledDeck(random));
        }
        return out;
    }();
    return deals;
}

void SolveFixedDeals(benchmark::State& state) {
    const bool draw_three = state.range(0) == 3;
    const uint64_t node_limit = static_cast<uint64_t>(state.range(1));
    solver::Solver solver(solver::SolveOptions{node_limit});
    int wins = 0, losses = 0, unknown = 0;
    uint64_t nodes = 0;
    for (auto _ : state) {
        wins = losses = unknown = 0;
        nodes = 0;
        for (const auto& deck : FixedDeals()) {
            const auto result = solver.Solve(solver::DealPosition(deck, draw_three));
            nodes += result.nodes;
            if (result.outcome == solver::Outcome::Win) ++wins;
            else if (result.outcome == solver::Outcome::Loss) ++losses;
            else ++unknown;
        }
    }
    const double decided = static_cast<double>(wins + losses) * static_cast<double>(state.iterations());
    state.counters["decided_per_s"] = benchmark::Counter(decided, benchmark::Counter::kIsRate);
    state.counters["win_share"] = static_cast<double>(wins) / kDeals;
    state.counters["loss_share"] = static_cast<double>(losses) / kDeals;
    state.counters["unknown_share"] = static_cast<double>(unknown) / kDeals;
    state.counters["nodes_per_deal"] = static_cast<double>(nodes) / kDeals;
}

}  // namespace

BENCHMARK(SolveFixedDeals)
    ->ArgNames({"draw", "node_limit"})
    ->Args({1, 300'000})
    ->Args({3, 300'000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
