// Auto-collect and finishing: once every tableau card is face up, the finishing routine carries the
// remaining cards to the foundations one by one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class SolitaireBoard;

class AuxiliarySystem : public engine::Component {
public:
    // The fast-mode collect test after a card reaches a foundation.
    void StartAuxiliary() {}
    // Carries every card left on the columns, the waste and the stock to the foundations.
    engine::Routine LevelCompleted(engine::Handle<SolitaireBoard> solitaire_board);
    std::string TypeName() const override { return "AuxiliarySystem"; }
};

}  // namespace cardeloom
