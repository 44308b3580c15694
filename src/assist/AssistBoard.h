// The board as the play aids see it: a plain view for the shared hint rules, and each hint turned back
// into the real piles and cards it names.
#pragma once

#include <vector>

#include "assist/HintRules.h"

namespace cardeloom {

class SolitaireBoard;
class DefaultStack;
class NormalPoker;

// One hint on the real board: the cards that would move (bottom first), where from and where to.
struct BoardMove {
    Hint hint;
    DefaultStack* start_stack = nullptr;
    std::vector<NormalPoker*> drag_pokers;
    DefaultStack* default_stack = nullptr;
};

class AssistBoard {
public:
    static HintBoardView ViewOf(const SolitaireBoard& board);
    // Every hint of the five rules, in the order the hint button shows them.
    static std::vector<BoardMove> FindMoves(const SolitaireBoard& board);
    // A hint of ViewOf(board) on the board's piles; an empty move when it names nothing there.
    static BoardMove Resolve(const SolitaireBoard& board, const Hint& hint);
};

}  // namespace cardeloom
