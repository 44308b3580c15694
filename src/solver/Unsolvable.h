// The early unsolvability test: cards that can never make their first move because every place they could
// go lies buried under cards of the same kind. Run on the root and wherever a new deadlock can appear.
#pragma once

#include "solver/SearchState.h"

namespace solver::search {

// True only when the position is certainly lost; false says nothing.
bool Deadlocked(const State& s);
// A sharper test of the same kind over every card (see Unsolvable.cpp): true only when certainly lost.
bool DeadEnd(const State& s);

// Only a foundation card coming down can create a deadlock in a position that had none: every other move
// takes cards out of the blocked kind (a run's base laid on another column, a card sent home) or adds ways
// out, and the blocked set is the largest fixed point, so it can only shrink. The searches test just then.
inline bool DeadlockedAfter(MoveKind move, const State& child) {
    return move == MoveKind::FoundationToColumn && Deadlocked(child);
}

// The sharp test newly fires only after a move that lays a card or run on a column (it then has one parent
// left, and covers the card it lies on) or, in draw three, takes a card out of the talon (the cards after it
// shift, and a reachable one may no longer be). A card going home (from a column, or from the talon in draw
// one) only frees the card under it and opens its suit further, and a card brought down from a foundation
// can go straight back home, so it is never stuck and neither is anything that needs it: the stuck set
// after either is one of the stuck set before.
inline bool DeadEndAfter(MoveKind move, const State& child) {
    const bool lays = move == MoveKind::ColumnToColumn || move == MoveKind::WasteToColumn;
    return (lays || (move == MoveKind::WasteToFoundation && child.draw == 3)) && DeadEnd(child);
}

}  // namespace solver::search
