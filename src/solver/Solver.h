// Full-information Klondike solver. Two searches share the work in alternating slices: a best-first pass
// that finds most wins fast and a complete depth-first pass that alone may prove a loss. Both resume where
// they stopped, so a larger limit only adds work and never loses an answer a smaller one found.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/Position.h"

namespace solver {

enum class Outcome { Win, Loss, Unknown };

// Raised whenever a change can alter which deals are won within a node limit; the level generator
// keeps it in its state, so shipped files and the solver that proves them stay in step.
constexpr int kSolverRevision = 5;

// What one solve may take at most: the complete pass's position table (half as much again while it grows
// into a new one), the best-first pass's kept positions, the same in smaller tables for a draw-three deal's
// searches in draw one (see `draw_one_percent`), and a little for stacks: 928 MiB. Tables start small and grow
// with the work, and shrink back after each solve.
constexpr size_t kCompleteTableBytes = size_t{256} << 20;
constexpr size_t kBestFirstBytes = size_t{224} << 20;
constexpr size_t kDrawOneTableBytes = size_t{128} << 20;
constexpr size_t kDrawOneBestFirstBytes = size_t{32} << 20;
constexpr size_t kMemoryCap =
    (kCompleteTableBytes + kDrawOneTableBytes) * 3 / 2 + kBestFirstBytes + kDrawOneBestFirstBytes + (size_t{32} << 20);

struct SolveOptions {
    uint64_t node_limit = 1'000'000;            // positions examined before the answer becomes Unknown
    double seconds_limit = 0;                   // wall time before the answer becomes Unknown; 0 = none
    const std::atomic<bool>* cancel = nullptr;  // set from another thread to stop early with Unknown
    // Slices of the complete pass per slice of the best-first pass. The game and the tools want losses
    // proven too, and with the sharp early test the complete pass finds most hard wins as soon as the
    // best-first pass does; the level
    // generator only keeps wins and gives the best-first pass an equal share.
    uint32_t complete_share = 6;
    // Complete searches with one table, each trying the moves in its own order (1 to 16), take the complete
    // slices in turn (see CompleteSearch.h). The level generator keeps the single order its files were made with.
    uint32_t orders = 12;
    // When the best-first pass fills its store it starts again from the root with another weighting, in
    // stores of 2 MiB and more (see Solver.cpp), instead of handing all its slices to the complete pass; a
    // restarted run also gives way once it stops coming closer to a win (see BestFirstSearch.cpp). Its runs
    // find wins the complete pass reaches only after many seconds. The level generator keeps one run.
    bool restarts = true;
    // Off: the complete pass tries every move after every move (no waste card laid in draw one must be
    // used at once). Slower and weaker; the tests compare its answers with the full solver's.
    bool reductions = true;
    // Off: the complete pass also tries the moves it can tell lead where another move does (one it commutes
    // with, onto a twin, or a card sent home just after it moved alone; see CompleteSearch.cpp). The level
    // generator keeps it off, as its files were chosen under the node counts without it.
    bool skip_reached = true;
    // In draw three, the percentage of the nodes that go to the same deal in draw one (at most 99; 0: none):
    // every draw-three line can be played there, so a loss there proves this deal lost (see Solver.cpp). A deal
    // draw one does not win soon is mostly lost there too; once draw one wins, draw three takes every node.
    uint32_t draw_one_percent = 90;
    // Off: the complete pass and the root use the plain early unsolvability test, as the level generator's
    // files were made with; on, the sharp one (see Unsolvable.h), which prunes lost positions the plain one misses.
    bool dead_ends = true;
    // Off: in draw three the complete pass also searches a position when the table holds the same cards at an
    // earlier talon position that reaches it by drawing (see CompleteSearch.cpp). The level generator keeps
    // it off, as skip_reached.
    bool talon_dominance = true;
};

// The options the level generator proves its deals with: only wins are kept, so the best-first pass gets as
// many slices as the complete one; one order of the complete search trying every move and one best-first run
// are part of what the shipped files were made with. A larger limit never loses a win, so the tests re-prove
// shipped deals with these options at a larger limit.
SolveOptions LevelFileOptions(uint64_t node_limit);

struct SolveResult {
    Outcome outcome = Outcome::Unknown;
    std::vector<Move> moves;  // for a win: every step from the position until all 52 cards are home
    uint64_t nodes = 0;
    size_t peak_bytes = 0;  // the most the searches held at once
};

// Keeps its buffers between calls, so one solver per thread decides many deals cheaply.
class Solver {
public:
    explicit Solver(SolveOptions options = {});
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // A position whose cards are not each present exactly once answers Unknown with no nodes.
    SolveResult Solve(const Position& position);
    const SolveOptions& options() const;
    void set_options(const SolveOptions& options);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

const char* ToString(Outcome outcome);

}  // namespace solver
