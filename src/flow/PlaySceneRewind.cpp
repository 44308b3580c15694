// The play screen's part in "was this deal still winnable?": it starts the background search when the board
// reports a stuck game, lays the offer into the stuck-game dialogs, drops the search as soon as the player
// moves on, and rewinds through the board's own undo history, one action at a time with its flights.
#include "assist/RewindOffer.h"
#include "assist/RewindPlan.h"
#include "assist/RewindSearch.h"
#include "flow/PlayScene.h"
#include "framework/ScenesManager/BaseScene.h"
#include "table/DisableSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableAids.h"
#include "table/TableSound.h"
#include "table/TimingSystem.h"

namespace cardeloom {
namespace {

constexpr const char* kRewindLock = "rewind_to_winnable";
constexpr double kDialogSeconds = 0.35;  // the dialog slides away before the first card moves
constexpr double kStepSeconds = 0.3;     // one undo's flights take 0.25 s

}  // namespace

engine::Routine PlayScene::RewindSearchRunning(engine::Handle<SolitaireBoard> board,
                                               engine::Handle<Corvinel::ScenesManager::BaseScene> dialog) {
    // The board may report the game stuck in the middle of an action (a recycle is recorded after the
    // report): the search starts once the frame's actions are over, from the history as it then stands.
    co_await engine::EndOfFrame();
    DropRewindSearch();
    if (!board || !board->step_buffer_system) co_return;
    rewind_search_ = std::make_shared<RewindSearch>(RewindPlan::HistoryPositions(*board));
    if (dialog) AttachRewindOffer(dialog.get());
}

void PlayScene::DropRewindSearch() { rewind_search_.reset(); }

void PlayScene::AttachRewindOffer(Corvinel::ScenesManager::BaseScene* dialog) {
    if (!rewind_search_ || !dialog) return;
    engine::Handle<PlayScene> self(this);
    RewindOffer::Attach(dialog, rewind_search_, [self](int steps) {
        SolitaireBoard* board = self ? self->Board() : nullptr;
        if (!board) return;
        self->StopRoutine(self->rewind_routine_);
        self->rewind_routine_ = self->StartRoutine(self->RewindRunning(engine::Handle<SolitaireBoard>(board), steps));
    });
}

engine::Routine PlayScene::RewindRunning(engine::Handle<SolitaireBoard> board, int steps) {
    if (!board) co_return;
    // The player's hands stay off the table while the history runs back.
    board->disable_system->Disable(std::string(kRewindLock));
    rewinding_ = true;
    co_await engine::Wait(kDialogSeconds);
    for (int i = 0; i < steps && board && board->step_buffer_system->HasBuffer(); ++i) {
        board->step_buffer_system->Undo(board.get());
        board->LevelCompletedByAllPokerOpen();
        TableSound::PlaySound("button");
        co_await engine::Wait(kStepSeconds);
    }
    rewinding_ = false;
    DropRewindSearch();
    if (!board) co_return;
    board->disable_system->Release(std::string(kRewindLock));
    board->timing_system->ResumeTiming();
    board->aids->ResumeIdleHint();
    board->aids->RestartIdleHint();
}

}  // namespace cardeloom
