// Replays a solver's move list on the game's own board, headless, with taps and drags through the pointer
// dispatcher, and confirms the win there: the piles alone decide what is legal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "solver/Deal.h"
#include "solver/Position.h"
#include "table/SolitaireStart.h"

namespace engine::testing {
class Harness;
}

namespace cardeloom {

class SolitaireBoard;
class NormalPoker;

struct BoardCheck {
    bool won = false;                // the board raised a won result
    std::string fault;               // the first disagreement, empty when the win was confirmed
    int moves_played = 0;            // solver moves the board carried out
    bool finished_by_board = false;  // the finish panel's button collected the rest
    int lost_reports = 0;            // lost results the board raised on the way (its stuck test)
    int first_lost_report = -1;      // the move after which the first came
};

class BoardChecker {
public:
    // The frame step, seconds. The board's flights and input locks last at most a quarter of a second, so
    // with that step each ends within one frame and a move costs two to five frames; the deal and the
    // victory run on game time and shrink the same way.
    explicit BoardChecker(double frame_time = 0.25);
    ~BoardChecker();
    BoardChecker(const BoardChecker&) = delete;
    BoardChecker& operator=(const BoardChecker&) = delete;

    // Deals the level list as the game does and plays the moves on it.
    BoardCheck Check(const solver::Deck& deck, bool draw_three, const std::vector<solver::Move>& moves);

private:
    std::string Play(const solver::Move& move);
    std::string Verify(const SolitaireStart& expected, const solver::Move& move);
    bool Settle(double max_seconds = 3);
    bool Tap(const NormalPoker* card);
    bool TapStock();
    bool DragTo(const NormalPoker* card, int column);
    bool PressPoint(const NormalPoker* card, engine::Vec2& out);
    std::string FinishByBoard(BoardCheck& check);
    std::string AwaitVictory(BoardCheck& check);

    std::unique_ptr<engine::testing::Harness> h_;
    engine::Node* scene_ = nullptr;
    SolitaireBoard* board_ = nullptr;
    std::vector<SolitaireResult> results_;
    bool blocked_ = false;  // the last press found its card covered (the finish panel lies over it)
};

// The board's piles in plain form, as the checker compares them: columns signed, foundations by suit.
SolitaireStart PlainLayout(const SolitaireBoard* board);
// What the piles must hold after a move, from what they held before; moves only cards, decides nothing.
SolitaireStart Expected(SolitaireStart before, const solver::Move& move);
bool SameLayout(const SolitaireStart& a, const SolitaireStart& b);
std::string Describe(const SolitaireStart& layout);

}  // namespace cardeloom
