// The complete search: depth-first over every move with an explicit stack (long solutions never exhaust
// the thread's stack), a table of positions seen and the early unsolvability test. Only it may prove a loss.
// It runs in slices and resumes where the last slice stopped.
//
// Several of them may share one table, each trying the moves in its own order. A position is expanded by the
// search that put it in the table first, and every position a search puts there it expands in full before
// it runs out of work; so once all have run out, every position either reached was expanded and the deal
// is lost. Either may find a win.
#pragma once
#include <vector>

#include "solver/SearchBudget.h"
#include "solver/SearchState.h"
#include "solver/TranspositionTable.h"
#include "solver/Twins.h"

namespace solver::search {

// Which prunings the complete search makes (see SolveOptions).
struct Pruning {
    bool reductions = true;  // off: every move is tried after every move
    bool skipping = true;    // off: no move is skipped for leading where another move leads (see CompleteSearch.cpp)
    bool dead_ends = false;  // the sharp early unsolvability test instead of the plain one (see Unsolvable.h)
    // Off: a draw-three position whose talon an earlier talon position of the same cards reaches by drawing
    // is searched as well (see CompleteSearch.cpp).
    bool dominance = true;
};

class CompleteSearch {
public:
    // The second order uncovers the column with the fewest hidden cards first instead of the most, the third
    // plays talon cards onto columns first. Wins that one order finds late another often finds early.
    // A nonzero `jitter` seed perturbs the order by a hash of each move, so more searches can differ.
    enum class Order { Deepest, Shallowest, TalonFirst };
    CompleteSearch(TranspositionTable& table, Order order, uint32_t jitter = 0)
        : table_(table), order_(order), jitter_(jitter) {}

    // `prefix`: the steps that led from the caller's position to `root` (its automatic moves). The caller
    // clears the table.
    void Start(const State& root, const std::vector<Move>& prefix, Pruning pruning = {});
    Step Run(uint64_t budget, uint64_t& used, Stopper& stopper);
    // After a win: every step from the caller's position until all 52 cards are home.
    const std::vector<Move>& Path() const { return path_; }
    size_t Bytes() const;  // without the table
    void Release();

private:
    struct Frame {
        Frame() {}  // left unset: Expand fills it in place
        State state;
        Parts parts;
        uint32_t next;   // next candidate to try
        uint32_t end;    // end of this frame's candidates
        uint32_t begin;  // start of this frame's candidates
        uint32_t base;   // path length before the move that led here
        uint32_t sited;  // start of this frame's members' site moves in site_moves_
        int8_t laid;     // in draw one, the column the move that led here laid a waste card on; -1: none
        uint8_t sites;   // the runs that move between twins (see Twins.h), by their base cards
        int8_t bases[kMaxSites];
    };
    // `belows`: SiteBelows(state) with reductions on, else 0; `parts`: the state's.
    void Expand(const State& state, uint32_t base, int laid, uint64_t belows, const Parts& parts);
    // The moves tried from the top frame before its last one that commute with that one (see CompleteSearch.cpp).
    void Asleep();
    // The frame's position with the runs of the member's sites moved to their twins, by the moves Expand
    // found for that member.
    void Member(const Frame& frame, int member, State& state, std::vector<Move>& path) const;
    uint64_t KeyOf(const State& state, uint64_t belows, const Parts& parts);

    TranspositionTable& table_;
    Order order_;
    uint32_t jitter_;
    bool reductions_ = true;
    bool skipping_ = true;
    bool dead_ends_ = false;
    bool dominance_ = true;
    std::vector<Frame> frames_;
    std::vector<Candidate> candidates_;
    // Per frame with sites, per member and site: the move that carries the site's run over (a draw: none).
    std::vector<Candidate> site_moves_;
    std::vector<Move> path_;
    std::vector<Move> scratch_;
    // Per candidate once tried: what it touched (see CompleteSearch.cpp); 0 otherwise.
    std::vector<uint16_t> touched_;
    std::vector<uint16_t> asleep_;  // identities of the moves the next expanded position skips
    uint64_t asleep_cards_ = 0;     // the cards those moves move
    int moved_alone_ = -1;          // the card the move to the next expanded position moved alone, if any
};

}  // namespace solver::search
