// The play aids of one board: the hint, the idle hint, auto-collect, the magic wand and replay, answering
// what the table tells them. RegisterAssistComponents installs them for every board.
#pragma once

#include "table/TableAids.h"

namespace cardeloom {

class BoardAids : public TableAids {
public:
    // Finds or adds the aids' components on the board's node and points the board at them.
    explicit BoardAids(SolitaireBoard& board);

    void StartBoard(engine::Node* scene) override;
    void OpenBoard() override;
    void StopHint() override;
    void RestartIdleHint() override;
    void PauseIdleHint() override;
    void ResumeIdleHint() override;
    void StopIdleHint() override;
    void StartAuxiliary() override;
    engine::Routine CollectAll() override;
    void Resurrection() override;
    void LevelReplay() override;

private:
    SolitaireBoard& board_;  // the aids belong to the board
};

}  // namespace cardeloom
