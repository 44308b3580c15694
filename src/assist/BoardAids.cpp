// Each moment the table reports, passed to the aid that acts on it.
#include "assist/BoardAids.h"

#include "assist/AutoHintSystem.h"
#include "assist/AuxiliarySystem.h"
#include "assist/HintSystem.h"
#include "assist/ReplaySystem.h"
#include "assist/ResurrectionSystem.h"
#include "assist/RobotPlayer.h"
#include "engine/core/Node.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

// Joins the table to its play aids. The constructor puts the components on the board's node and
// stores them in the board, and the hint, idle-hint, collect and resurrection calls go through
// those pointers. StartBoard ends whatever the aids are still doing, and OpenBoard then starts the
// idle count and the replay system. Replay keeps no component here: a ReplaySystem is made for the
// single call.
BoardAids::BoardAids(SolitaireBoard& board) : board_(board) {
    engine::Node* n = board.node();
    board.hint_system = n->GetOrAddComponent<HintSystem>();
    board.auto_hint_system = n->GetOrAddComponent<AutoHintSystem>();
    board.auxiliary_system = n->GetOrAddComponent<AuxiliarySystem>();
    board.resurrection_system = n->GetOrAddComponent<ResurrectionSystem>();
}

void BoardAids::StartBoard(engine::Node* scene) {
    board_.hint_system->StopHint();
    board_.auto_hint_system->StartSystem(scene);
    // StartSystem only stores the screen and does not end an idle loop that is still running, so
    // this call does. OpenBoard starts the next one.
    board_.auto_hint_system->StopAutoHint();
    board_.auxiliary_system->StopAllRoutines();
    board_.resurrection_system->StopAllRoutines();
    RobotPlayer::RemoveFrom(&board_);
}

void BoardAids::OpenBoard() {
    board_.auto_hint_system->StartHint(&board_);
    ReplaySystem().StartSystem(&board_);
}

void BoardAids::StopHint() { board_.hint_system->StopHint(); }
void BoardAids::RestartIdleHint() { board_.auto_hint_system->StartHint(&board_); }
void BoardAids::PauseIdleHint() { board_.auto_hint_system->PauseAutoHint(); }
void BoardAids::ResumeIdleHint() { board_.auto_hint_system->ResumeAutoHint(); }
void BoardAids::StopIdleHint() { board_.auto_hint_system->StopAutoHint(); }
void BoardAids::StartAuxiliary() { board_.auxiliary_system->StartAuxiliary(); }

engine::Routine BoardAids::CollectAll() {
    // A collect still under way would move cards at the same time as the finishing routine, so it
    // is stopped first. The finishing routine is returned to the caller, not started on the
    // component.
    board_.auxiliary_system->StopAllRoutines();
    return board_.auxiliary_system->LevelCompleted(engine::Handle<SolitaireBoard>(&board_));
}

void BoardAids::Resurrection() { board_.resurrection_system->Resurrection(&board_); }
void BoardAids::LevelReplay() { ReplaySystem().LevelReplay(&board_); }

}  // namespace cardeloom
