// The play aids as the card table sees them: the moments the board and its piles tell the hints, the idle
// hint, auto-collect, the magic wand and replay about. The aids live above the table and plug in through
// SetFactory; a board built without them plays on with none.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"

namespace engine {
class Node;
}

namespace cardeloom {

class SolitaireBoard;

class TableAids {
public:
    virtual ~TableAids() = default;

    // A deal is about to be laid out on scene: every aid starts over.
    virtual void StartBoard(engine::Node* /*scene*/) {}
    // The deal is on the table and play begins: the idle count starts and the opening layout is kept.
    virtual void OpenBoard() {}
    // The shown hint goes away (the player acted).
    virtual void StopHint() {}
    // The idle hint's count: started over, paused and resumed around animations, stopped.
    virtual void RestartIdleHint() {}
    virtual void PauseIdleHint() {}
    virtual void ResumeIdleHint() {}
    virtual void StopIdleHint() {}
    // The player put a card on a foundation: in fast mode the cards no longer needed follow it.
    virtual void StartAuxiliary() {}
    // Carries every card left on the table to the foundations once the game is decided.
    virtual engine::Routine CollectAll();
    virtual void Resurrection() {}
    virtual void LevelReplay() {}

    using Factory = std::function<std::unique_ptr<TableAids>(SolitaireBoard& board)>;
    // The aids each board gets from now on; none restores the empty set.
    static void SetFactory(Factory factory);
    static std::unique_ptr<TableAids> Create(SolitaireBoard& board);
};

}  // namespace cardeloom
