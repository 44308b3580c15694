// The complete search: depth-first over every move with an explicit stack (long solutions never exhaust
// the thread's stack), a table of positions seen and the early unsolvability test. Only it may prove a loss.
// It runs in slices and resumes where the last slice stopped.
#pragma once
#include <vector>

#include "solver/SearchBudget.h"
#include "solver/SearchState.h"
#include "solver/TranspositionTable.h"

namespace solver::search {

class CompleteSearch {
public:
    explicit CompleteSearch(size_t table_bytes) : table_(table_bytes) {}

    // `prefix`: the steps that led from the caller's position to `root` (its automatic moves).
    void Start(const State& root, const std::vector<Move>& prefix);
    Step Run(uint64_t budget, uint64_t& used, Stopper& stopper);
    // After a win: every step from the caller's position until all 52 cards are home.
    const std::vector<Move>& Path() const { return path_; }
    size_t Bytes() const;
    void Release();

    // A move whose only use is the move right after it: a foundation card brought down, a waste card laid on a
    // column in draw one, a run lifted off a face-up card, a column emptied for a king. Any win that makes such a move
    // can make it just before the move that uses it (nothing in between depends on it), so the position after it only
    // tries those uses. Its key is tagged, so the same position reached freely is searched in full.
    struct Follow {
        enum Kind : uint8_t { None, CameDown, Laid, Uncovered, Emptied } kind = None;
        int8_t column = -1;
        int8_t card = 0;
    };
    static Follow FollowOf(const State& before, const Candidate& move);

private:
    struct Frame {
        State state;
        uint32_t next;   // next candidate to try
        uint32_t end;    // end of this frame's candidates
        uint32_t begin;  // start of this frame's candidates
        uint32_t base;   // path length before the move that led here
    };
    void Expand(const State& state, uint32_t base, Follow follow);

    TranspositionTable table_;
    std::vector<Frame> frames_;
    std::vector<Candidate> candidates_;
    std::vector<Move> path_;
};

}  // namespace solver::search
