// The safe auto-collect of fast mode and the finishing routine of a decided game.
#include "assist/AuxiliarySystem.h"

#include "assist/AutoHintSystem.h"
#include "assist/HintSystem.h"
#include "engine/core/Log.h"
#include "table/CollectSoundSystem.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableRecord.h"

namespace cardeloom {

namespace {

// Moves cards to the foundations without the player, in two ways. StartAuxiliaryRunning repeats
// CollectPass until a pass moves nothing, holds back cards that may still be useful on the table,
// and records each move for undo through CollectMove. LevelCompleted takes whatever fits from
// columns, waste and stock, without undo records, until these are empty or three passes in a row
// have moved nothing. Both stop the hints first, and both pause between moves, so the board handle
// is tested again after each pause.
CollectStack* FirstAccepting(const SolitaireBoard& board, const NormalPoker* poker) {
    for (auto* f : board.collect_stacks)
        if (f->PokerAvailable(poker)) return f;
    return nullptr;
}

// Gives the lowest face-up card. A column without one falls back to Top(), which can be null, so
// the result has to be tested before use.
NormalPoker* RunStart(const NormalStack& column) {
    for (auto* p : column.current_pokers)
        if (p->poker_opening) return p;
    return column.Top();
}

int ColumnsShowingTwin(const SolitaireBoard& board, const NormalPoker* poker) {
    int n = 0;
    for (auto* c : board.normal_stacks) n += c->SamePoker(poker) ? 1 : 0;
    return n;
}

// Some column's run start could be dropped on the card: the card may still receive a run.
bool CarriesSomeRun(const SolitaireBoard& board, const NormalPoker* poker) {
    for (auto* c : board.normal_stacks)
        if (auto* start = RunStart(*c); start && start != poker && poker->LinkPoker(start)) return true;
    return false;
}

}  // namespace

void AuxiliarySystem::StartAuxiliary() { StartAuxiliary(node() ? node()->GetComponent<SolitaireBoard>() : nullptr); }

void AuxiliarySystem::StartAuxiliary(SolitaireBoard* solitaire_board) {
    if (!solitaire_board || !TableRecord::Get().fast_mode_setting) return;
    StartRoutine(StartAuxiliaryRunning(engine::Handle<SolitaireBoard>(solitaire_board)));
}

void AuxiliarySystem::StartCollect(SolitaireBoard* solitaire_board) {
    if (!solitaire_board) return;
    StartRoutine(StartAuxiliaryRunning(engine::Handle<SolitaireBoard>(solitaire_board)));
}

void AuxiliarySystem::CollectMove(SolitaireBoard* board, NormalPoker* poker, DefaultStack* from, CollectStack* to,
                                  int score) {
    board->disable_system->Disable(0.5f);
    board->disable_system->DisableDrag(0.5f);
    board->disable_system->DisableUndo(0.25f);
    board->collect_sound_system->CollectPoker();
    board->moves_system->AppendStep();
    // The records are added while the card still lies in its old pile, and only then does it leave
    // that pile and join the foundation. The score record holds the same amount that is added to
    // the score.
    board->AppendBuffer(std::make_unique<UserStepBuffer>());
    board->AppendBuffer(std::make_unique<AppendScoreBuffer>(score));
    board->score_system->AppendScore(score);
    board->AppendBuffer(std::make_unique<StackBuffer>(poker, from, to));
    if (auto* column = dynamic_cast<NormalStack*>(from)) column->RemovePoker(poker);
    else from->Take(poker);
    to->AppendPoker(poker);
}

engine::Routine AuxiliarySystem::StartAuxiliaryRunning(engine::Handle<SolitaireBoard> board) {
    if (!board || !board->Available()) co_return;
    board->disable_system->DisableDrag(0.25f);
    board->disable_system->DisableUndo(0.25f);
    board->hint_system->StopHint();
    board->auto_hint_system->StopAutoHint();
    // Stopping ends the present marking. Pausing also keeps an idle loop started by another call
    // in the meantime from marking cards while they are being collected, and the flag is set back
    // after the last pass.
    board->auto_hint_system->PauseAutoHint();
    co_await engine::Wait(0.25);
    bool moved = true;
    // One pass may not be enough, because a move can make room for a card in a column already
    // passed. If column 4 gives up a 5, the 6 of that suit on top of column 1 fits only in the
    // next pass.
    while (moved && board) {
        moved = false;
        co_await CollectPass(board, &moved);
    }
    if (!board) co_return;
    board->auto_hint_system->ResumeAutoHint();
    board->auto_hint_system->StartHint(board.get());
}

engine::Routine AuxiliarySystem::CollectPass(engine::Handle<SolitaireBoard> board, bool* moved) {
    for (size_t k = 0; board && k < board->normal_stacks.size(); ++k) {
        NormalStack* column = board->normal_stacks[k];
        NormalPoker* top = column->Top();
        if (!top) continue;
        CollectStack* target = FirstAccepting(*board, top);
        if (!target) continue;
        // A card lying on another face-up card stays while it is the only one of its kind in view and some
        // run could still be put on it.
        bool needed = top != RunStart(*column) && ColumnsShowingTwin(*board, top) == 1 && CarriesSomeRun(*board, top);
        // A card held back leaves moved unset, so it does not cause another pass by itself. It is
        // judged again if some other card moves.
        if (needed) continue;
        CollectMove(board.get(), top, column, target, 10);
        *moved = true;
        co_await engine::Wait(0.25);
    }
    // The waste gets its turn once per pass, after the columns, and gives up at most one card.
    if (!board) co_return;
    NextOpenStack* waste = board->next_open_stack;
    NormalPoker* w = waste->Top();
    CollectStack* target = w ? FirstAccepting(*board, w) : nullptr;
    if (!target) co_return;
    bool no_column_takes_it = true;
    for (auto* c : board->normal_stacks) no_column_takes_it = no_column_takes_it && !c->PokerAvailable(w);
    // One of three reasons is enough to send the waste card up: a column shows its twin, no column
    // could take it, or no run start fits on it. Otherwise it stays for the player to place. The
    // waste card lies in no column, so a count above 0 already means a twin, while the test for a
    // column's top card compares with 1.
    if (ColumnsShowingTwin(*board, w) > 0 || no_column_takes_it || !CarriesSomeRun(*board, w)) {
        CollectMove(board.get(), w, waste, target, 15);
        waste->RevokePokers();
        board->next_hide_stack->UpdateBackground();
        *moved = true;
        co_await engine::Wait(0.25);
    }
}

engine::Routine AuxiliarySystem::LevelCompleted(engine::Handle<SolitaireBoard> board) {
    if (!board) co_return;
    board->hint_system->StopHint();
    board->auto_hint_system->StopAutoHint();
    int idle_passes = 0;
    while (board) {
        bool moved = false;
        for (size_t k = 0; board && k < board->normal_stacks.size(); ++k) {
            NormalStack* column = board->normal_stacks[k];
            NormalPoker* top = column->Top();
            CollectStack* target = top ? FirstAccepting(*board, top) : nullptr;
            if (!target) continue;
            co_await engine::Wait(0.15);
            // The piles may have changed during the wait, so the card and its target are checked
            // again. On a mismatch the card is left for a later pass.
            if (!board || column->Top() != top || !target->PokerAvailable(top)) continue;
            board->collect_sound_system->CollectPoker();
            board->moves_system->AppendStep();
            board->score_system->AppendScore(10);
            column->RemovePoker(top);
            target->AppendPoker(top);
            moved = true;
        }
        if (!board) co_return;
        for (int pile = 0; pile < 2 && board; ++pile) {
            DefaultStack* from = pile == 0 ? static_cast<DefaultStack*>(board->next_open_stack)
                                           : static_cast<DefaultStack*>(board->next_hide_stack);
            // The stock's cards are switched on before any of them moves, so that none reaches a
            // foundation inactive.
            if (pile == 1)
                for (auto* p : from->current_pokers) p->node()->SetActive(true);
            // The loop runs over a copy because Take changes current_pokers, and Contains then
            // skips cards that have left the pile. The whole pile is searched, not just its top:
            // if an ace comes before the 2 of its suit in the copy, both can go in one pass.
            std::vector<engine::Handle<NormalPoker>> snapshot(from->current_pokers.begin(), from->current_pokers.end());
            for (auto& poker : snapshot) {
                if (!board || !poker || !from->Contains(poker.get())) continue;
                CollectStack* target = FirstAccepting(*board, poker.get());
                if (!target) continue;
                co_await engine::Wait(0.15);
                if (!board || !poker || !from->Contains(poker.get()) || !target->PokerAvailable(poker.get())) continue;
                board->collect_sound_system->CollectPoker();
                if (pile == 1) poker->OpenPokerFront();
                board->moves_system->AppendStep();
                board->score_system->AppendScore(15);
                from->Take(poker.get());
                target->AppendPoker(poker.get());
                board->next_open_stack->RevokePokers();
                board->next_hide_stack->UpdateBackground();
                moved = true;
            }
        }
        // A pass that moves nothing meets no other wait, so without this one the loop would spin
        // without ever giving the frame back.
        co_await engine::EndOfFrame();
        if (!board) co_return;
        bool empty = board->next_open_stack->current_pokers.empty() && board->next_hide_stack->current_pokers.empty();
        for (auto* c : board->normal_stacks) empty = empty && c->current_pokers.empty();
        if (empty) co_return;
        // A pass can find nothing while a card is still on its way between piles (finishing may begin in the
        // middle of a move); only a board that stays stuck for several frames has columns out of order.
        idle_passes = moved ? 0 : idle_passes + 1;
        // Passes that move, fail, fail and move count 0, 1, 2 and 0, so only three failures in a
        // row end the routine with cards left.
        if (idle_passes >= 3) {
            engine::Log::Error("finishing stopped: no card left on the table fits a foundation {}",
                               board->Layout().ToJsonString());
            co_return;
        }
    }
}

}  // namespace cardeloom
