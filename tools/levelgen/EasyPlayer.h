// The easy player: sees only face-up cards, always takes the first hint in rule order and draws
// when there is none. A deal it wins is flagged easy in the draw-one level files.
#pragma once
#include <vector>

#include "assist/HintRules.h"
#include "solver/Deal.h"

namespace levelgen {

struct EasyAction {
    enum class Kind { Hint, Draw, Recycle } kind = Kind::Draw;
    cardeloom::Hint hint;  // for Kind::Hint
};

struct EasyGame {
    bool won = false;  // every tableau card face up, which the game finishes by itself
    std::vector<EasyAction> actions;
};

// Plays the deal to its end: a win, no move left, or a position seen before (the player would loop).
EasyGame PlayEasy(const solver::Deck& deck, bool draw_three);

// The board a fresh deal shows, as the hint rules see it.
cardeloom::HintBoardView DealView(const solver::Deck& deck, bool draw_three);

}  // namespace levelgen
