// The early unsolvability test: cards that can never make their first move because every place they could
// go lies buried under cards of the same kind. Run on the root and wherever a new deadlock can appear.
#pragma once

#include "solver/SearchState.h"

namespace solver::search {

// True only when the position is certainly lost; false says nothing.
bool Deadlocked(const State& s);

// Only a foundation card coming down can create a deadlock in a position that had none: every other move
// takes cards out of the blocked kind (a run's base laid on another column, a card sent home) or adds ways
// out, and the blocked set is the largest fixed point, so it can only shrink. The searches test just then.
inline bool DeadlockedAfter(MoveKind move, const State& child) {
    return move == MoveKind::FoundationToColumn && Deadlocked(child);
}

}  // namespace solver::search
