// The quick search: best-first over the useful moves, always expanding the kept position that looks
// closest to a win. It finds most wins in few nodes but prunes moves, so it never proves a loss. It runs in
// slices and resumes where the last one stopped. A run ends at its store's size; the caller may start another
// from the root with another weighting of the score.
#pragma once
#include <vector>

#include "solver/SearchBudget.h"
#include "solver/SearchState.h"
#include "solver/TranspositionTable.h"
#include "solver/Twins.h"

namespace solver::search {

class BestFirstSearch {
public:
    explicit BestFirstSearch(size_t max_bytes) : max_bytes_(max_bytes), run_bytes_(max_bytes), table_(max_bytes / 8) {}

    // `bytes` (at most the cap) is this run's store. Run 0 scores the plain way; each later run weighs the
    // score's terms by a seeded hash of its number and breaks ties by a hash of the position, so a run that
    // fills a small store, or stops coming closer to a win, gives way to one that looks elsewhere.
    void Start(const State& root, const std::vector<Move>& prefix, uint32_t run = 0, size_t bytes = SIZE_MAX);
    Step Run(uint64_t budget, uint64_t& used, Stopper& stopper);
    const std::vector<Move>& Path() const { return path_; }
    size_t Bytes() const;
    void Release();

private:
    // A kept position, with the steps that led to it from its parent.
    struct Node {
        State state;
        uint32_t parent;
        uint32_t moves_begin;
        uint32_t moves_end;
    };
    struct Entry {
        int32_t score;
        uint32_t index;
    };
    size_t Projected() const;
    int32_t Score(const State& s, uint64_t key) const;
    std::vector<Move> Trail(uint32_t index, const std::vector<Move>& tail) const;

    size_t max_bytes_;
    size_t run_bytes_;
    // The score's weights and the seed of its tie-break; the seed is 0 for the plain score.
    int hidden_weight_, away_weight_, talon_weight_, empty_weight_, noise_, blocker_weight_, buried_weight_;
    uint64_t seed_ = 0;
    // A restarted run gives way after `stall_limit_` positions without one closer to a win (by hidden cards
    // and cards away from home) than `closest_`; run 0 runs until its store is full.
    uint32_t stall_limit_ = 0, since_closest_ = 0;
    int closest_ = INT32_MAX;
    TranspositionTable table_;
    std::vector<Node> nodes_;
    std::vector<Move> moves_;
    std::vector<Entry> heap_;
    std::vector<Candidate> candidates_;
    std::vector<Move> path_;
    // The position being expanded when the last slice ended, and its next candidate.
    uint32_t expanding_ = UINT32_MAX;
    size_t next_candidate_ = 0;
    Parts parts_;  // the column hashes of the position being expanded
};

}  // namespace solver::search
