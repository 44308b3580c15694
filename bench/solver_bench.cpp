// Solver benchmark on a fixed set of 1000 seeded random deals, one thread, a time cap per deal. Prints one
// line per deal ("deal 17 win 0.0421 s 10233 nodes 12.3 MiB") and a summary; --from/--to split the set so
// that a few processes can share it, and scripts/solver-bench.sh merges their lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

// Seeds each deal, so changing it replaces the whole set and makes earlier timings and win counts
// incomparable.
constexpr uint64_t kBenchSeed = 20240607;
constexpr int kDeals = 1000;

// The generator is seeded from the index alone, not from the deals before it, so deal 500 has the
// same cards whether a run starts at 0 or at 500. The draw mode plays no part in the shuffle.
solver::Deck FixedDeal(int index) {
    solver::Random random(solver::MixSeed(kBenchSeed, 0, static_cast<uint64_t>(index)));
    return solver::ShuffledDeck(random);
}

}  // namespace

int main(int argc, char** argv) {
    bool draw_three = false;
    double seconds = 10;
    uint64_t node_limit = UINT64_MAX;
    // Read from a default-constructed SolveOptions, so a run without flags follows the solver's
    // own defaults.
    uint32_t share = solver::SolveOptions{}.complete_share;
    uint32_t orders = solver::SolveOptions{}.orders;
    bool skip_reached = true;
    uint32_t draw_one_percent = solver::SolveOptions{}.draw_one_percent;
    bool dominance = true;
    int from = 0, to = kDeals;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances i through the reference capture, so the loop does not read the value as a flag;
        // call it once, and only in the branch that matched. A flag with nothing after it reads as
        // "0": a trailing --to gives an empty range.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (arg == "--draw-three") draw_three = true;
        else if (arg == "--seconds") seconds = std::atof(value());
        else if (arg == "--node-limit") node_limit = std::strtoull(value(), nullptr, 10);
        else if (arg == "--orders") orders = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
        else if (arg == "--share") share = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
        else if (arg == "--try-all") skip_reached = false;
        else if (arg == "--no-dominance") dominance = false;
        else if (arg == "--in-draw-one") draw_one_percent = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
        else if (arg == "--from") from = std::atoi(value());
        else if (arg == "--to") to = std::atoi(value());
        else {
            std::printf(
                "usage: solver_bench [--draw-three] [--seconds S] [--node-limit N] [--share K] [--orders O]\n"
                "                    [--try-all] [--no-dominance] [--in-draw-one P] [--from A] [--to B]\n"
                "Solves deals A..B-1 of the fixed set of %d, one at a time on one thread; K slices of the\n"
                "complete search to one of the best-first search (the game's split by default), the complete search\n"
                "in O move orders (1 to 16; the level generator runs one);\n"
                "--try-all: also try the moves known to lead where others do, as the level generator does;\n"
                "--no-dominance: in draw three also search positions an earlier talon position reaches by drawing;\n"
                "in draw three, P percent of the nodes to the same deal in draw one (0: none).\n",
                kDeals);
            return arg == "--help" ? 0 : 2;
        }
    }
    // from must be clamped first because it is the lower bound for to. With --from 300 --to 200,
    // to becomes 300 and no deal runs.
    from = std::clamp(from, 0, kDeals);
    to = std::clamp(to, from, kDeals);
    solver::SolveOptions options{node_limit, seconds, nullptr};
    options.complete_share = share;
    options.orders = orders;
    options.skip_reached = skip_reached;
    options.talon_dominance = dominance;
    options.draw_one_percent = draw_one_percent;
    // Built once, outside the timed span, so its construction counts towards no deal's time.
    solver::Solver solver(options);
    int wins = 0, losses = 0, unknown = 0;
    std::vector<double> times;
    size_t peak = 0;
    for (int index = from; index < to; ++index) {
        const auto started = std::chrono::steady_clock::now();
        // The timed span also takes in the shuffle and the building of the position.
        const auto result = solver.Solve(solver::DealPosition(FixedDeal(index), draw_three));
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        times.push_back(took);
        peak = std::max(peak, result.peak_bytes);
        if (result.outcome == solver::Outcome::Win) ++wins;
        else if (result.outcome == solver::Outcome::Loss) ++losses;
        else ++unknown;
        std::printf("deal %d %s %.4f s %llu nodes %.1f MiB\n", index, solver::ToString(result.outcome), took,
                    static_cast<unsigned long long>(result.nodes), result.peak_bytes / 1048576.0);
        // Output to a pipe or file is block-buffered, so without the flush a killed run could lose
        // the lines of deals already finished.
        std::fflush(stdout);
    }
    // An empty range ends without a summary; the mean would divide by zero and times.back() needs
    // an element.
    if (times.empty()) return 0;
    double total = 0;
    for (double t : times) total += t;
    // The median and the worst time are read by position, so the sort must come first. For 1000
    // deals the median is element 500, the upper of the two middle values.
    std::sort(times.begin(), times.end());
    const int count = to - from;
    // Decided counts wins and losses alike: 800 wins and 150 losses in 1000 deals print 95.0 %.
    std::printf(
        "summary draw %d deals %d decided %.1f %% wins %d losses %d unknown %d total %.1f s mean %.3f s "
        "median %.4f s worst %.2f s peak %.0f MiB\n",
        draw_three ? 3 : 1, count, 100.0 * (wins + losses) / count, wins, losses, unknown, total, total / count,
        times[times.size() / 2], times.back(), peak / 1048576.0);
    return 0;
}
