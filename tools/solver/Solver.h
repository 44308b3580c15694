// Full-information Klondike solver: depth-first search over the game's moves with a transposition
// table, safe automatic foundation moves and a node limit that answers Unknown instead of running away.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/Position.h"

namespace solver {

enum class Outcome { Win, Loss, Unknown };

// Raised whenever a change can alter which deals are won within a node limit; the level generator
// keeps it in its state, so shipped files and the solver that proves them stay in step.
constexpr int kSolverRevision = 2;

struct SolveOptions {
    uint64_t node_limit = 1'000'000;  // positions examined before the answer becomes Unknown
};

struct SolveResult {
    Outcome outcome = Outcome::Unknown;
    std::vector<Move> moves;  // for a win: every step from the position until all 52 cards are home
    uint64_t nodes = 0;
};

// Keeps its table between calls, so one solver per thread decides many deals cheaply.
class Solver {
public:
    explicit Solver(SolveOptions options = {});
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // A position whose cards are not each present exactly once answers Unknown with no nodes.
    SolveResult Solve(const Position& position);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

const char* ToString(Outcome outcome);

}  // namespace solver
