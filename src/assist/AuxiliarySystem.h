// Auto-collect and finishing: in fast mode, after the player puts a card on a foundation, every further
// card that is not still needed on the table follows it; once the game is decided, the finishing routine
// carries every remaining card home.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class SolitaireBoard;
class CollectStack;
class DefaultStack;
class NormalPoker;

class AuxiliarySystem : public engine::Component {
public:
    // Called by the piles right after the player put a card on a foundation.
    void StartAuxiliary(SolitaireBoard* solitaire_board);
    void StartAuxiliary();
    // The player asks for it (a right click on the desktop): the same safe collect, whatever the fast mode.
    void StartCollect(SolitaireBoard* solitaire_board);
    // Carries every card left on the columns, the waste and the stock to the foundations.
    engine::Routine LevelCompleted(engine::Handle<SolitaireBoard> solitaire_board);
    std::string TypeName() const override { return "AuxiliarySystem"; }

private:
    engine::Routine StartAuxiliaryRunning(engine::Handle<SolitaireBoard> solitaire_board);
    // One pass of the safe collect; true when it moved a card. Waits between moves.
    engine::Routine CollectPass(engine::Handle<SolitaireBoard> solitaire_board, bool* moved);
    // One auto-collected move, recorded for undo like the player's own.
    static void CollectMove(SolitaireBoard* board, NormalPoker* poker, DefaultStack* from, CollectStack* to, int score);
};

}  // namespace cardeloom
