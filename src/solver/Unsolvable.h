// The early unsolvability test: cards that can never make their first move because every place they could
// go lies buried under cards of the same kind. Run on the root and wherever a new deadlock can appear.
#pragma once

#include "solver/Twins.h"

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
// A card laid (or a run's base) that is sure of a way on is never stuck; then, unless the talon changed in
// draw three, the stuck set after the move is one of the stuck set before. `moved`: the move's own step.
// Where it runs only changes what it costs and prunes: whenever it fires, the position is lost.
inline bool DeadEndAfter(const Move& moved, const State& child) {
    if (moved.kind == MoveKind::ColumnToColumn || (moved.kind == MoveKind::WasteToColumn && child.draw == 1)) {
        const int c = moved.to, card = moved.card;
        for (int i = child.len[c] - 1; i > 0; --i) {
            if (child.cards[c][i] != card) continue;
            // Its other parent exposed for good (or on a foundation), or its own way home open.
            const int other = Twin(child.cards[c][i - 1]);
            if (child.found[Suit(other)] >= Rank(other)) return false;
            for (int t = 0; t < 7; ++t)
                if (child.len[t] && child.cards[t][child.len[t] - 1] == other) return false;
            if (i + 1 == child.len[c] && FoundationAccepts(child, card)) return false;
            break;
        }
        return DeadEnd(child);
    }
    return (moved.kind == MoveKind::WasteToColumn || (moved.kind == MoveKind::WasteToFoundation && child.draw == 3)) &&
           DeadEnd(child);
}

}  // namespace solver::search
