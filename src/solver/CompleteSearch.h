// The complete search: depth-first over every move with an explicit stack (long solutions never exhaust
// the thread's stack), a table of positions seen and the early unsolvability test. Only it may prove a loss.
// It runs in slices and resumes where the last slice stopped.
#pragma once
#include <vector>

#include "solver/SearchBudget.h"
#include "solver/SearchState.h"
#include "solver/TranspositionTable.h"
#include "solver/Twins.h"

namespace solver::search {

class CompleteSearch {
public:
    explicit CompleteSearch(size_t table_bytes) : table_(table_bytes) {}

    // `prefix`: the steps that led from the caller's position to `root` (its automatic moves).
    // `reductions` off: every move is tried after every move (see SolveOptions).
    void Start(const State& root, const std::vector<Move>& prefix, bool reductions = true);
    Step Run(uint64_t budget, uint64_t& used, Stopper& stopper);
    // After a win: every step from the caller's position until all 52 cards are home.
    const std::vector<Move>& Path() const { return path_; }
    size_t Bytes() const;
    void Release();

private:
    struct Frame {
        State state;
        uint32_t next;   // next candidate to try
        uint32_t end;    // end of this frame's candidates
        uint32_t begin;  // start of this frame's candidates
        uint32_t base;   // path length before the move that led here
        int8_t laid;     // in draw one, the column the move that led here laid a waste card on; -1: none
        uint8_t sites;   // the runs that move between twins (see Twins.h), by their base cards
        int8_t bases[kMaxSites];
    };
    void Expand(const State& state, uint32_t base, int laid);
    // The frame's position with the runs of the member's sites moved to their twins.
    static void Member(const Frame& frame, int member, State& state, std::vector<Move>& path);
    uint64_t KeyOf(const State& state);

    TranspositionTable table_;
    bool reductions_ = true;
    std::vector<Frame> frames_;
    std::vector<Candidate> candidates_;
    std::vector<Move> path_;
    std::vector<Move> scratch_;
};

}  // namespace solver::search
