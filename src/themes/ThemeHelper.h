// The theme calls the card table makes: which face and back pictures a card wears and the victory animation
// after a win. Until the theme catalogue is read, the first card front and back are worn.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class NormalPoker;
class SolitaireBoard;

class ThemeHelper {
public:
    // The asset folder whose "poker_{suit}_{rank}.prefab" faces card poker_number.
    static std::string PokerFrontRoot(int poker_number);
    // The card-back picture worn now.
    static std::string PokerBackgroundSprite();
    // The victory animation: the cards fly round a track above the table, then fade out.
    static engine::Routine LevelCompletedAnimationRunning(engine::Handle<SolitaireBoard> solitaire_board,
                                                          std::vector<engine::Handle<NormalPoker>> running_pokers);
};

}  // namespace cardeloom
