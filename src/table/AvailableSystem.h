// The stuck test: whether any useful move remains on the table. It reads the board as plain card lists
// (the layout a saved board holds), so it keeps no state and can run on any snapshot of the piles.
#pragma once

#include <vector>

#include "table/SolitaireStart.h"

namespace cardeloom {

class SolitaireBoard;

class AvailableSystem {
public:
    // True when a useful move exists without the stock (the five patterns, in order).
    static bool StartNextPokerRunning(const SolitaireStart& layout);
    // True when the game is stuck: no pattern holds and no card the stock can still bring to the top of
    // the waste is accepted by any foundation or column.
    static bool StartRound(const SolitaireStart& layout);
    // The cards that can still reach the top of the waste from the stock.
    static std::vector<int> NextHandPokers(const SolitaireStart& layout);
    // The cards each draw of three leaves on top of the waste, for a pile whose back() is drawn first.
    static std::vector<int> ThreeCardSplit(std::vector<int> pile);

    // The same on the board's piles as they are now.
    bool StartNextPokerRunning(const SolitaireBoard* solitaire_board) const;
    bool StartRound(const SolitaireBoard* solitaire_board) const;
};

}  // namespace cardeloom
