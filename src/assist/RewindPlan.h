// The positions the undo history can take the table back to, in the solver's plain form: what the
// background search looks at when a game is stuck.
#pragma once

#include <optional>
#include <vector>

#include "solver/Position.h"
#include "table/SolitaireStart.h"

namespace cardeloom {

class SolitaireBoard;

class RewindPlan {
public:
    // Index 0 is the table as it lies; index k the table after k presses of undo, down to the oldest
    // action the history holds. Empty when the piles cannot be read as a whole deck.
    static std::vector<solver::Position> HistoryPositions(const SolitaireBoard& board);
    // The piles of a layout (Layout(), face-down column cards negative) as a solver position.
    static std::optional<solver::Position> ToPosition(const SolitaireStart& layout);
};

}  // namespace cardeloom
