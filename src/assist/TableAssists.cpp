// The finishing routine and the replay recorder.
#include "assist/AuxiliarySystem.h"
#include "assist/TableAssists.h"

#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

namespace {
// One card that a foundation takes: column tops first, then the waste's top, then any stock or waste card.
bool CollectOne(SolitaireBoard* board) {
    for (auto* column : board->normal_stacks) {
        auto* top = column->Top();
        if (!top) continue;
        for (auto* f : board->collect_stacks)
            if (f->PokerAvailable(top)) {
                column->Take(top);
                f->AppendPoker(top);
                board->score_system->AppendScore(10);
                return true;
            }
    }
    for (DefaultStack* pile : {static_cast<DefaultStack*>(board->next_open_stack), static_cast<DefaultStack*>(board->next_hide_stack)})
        for (auto it = pile->current_pokers.rbegin(); it != pile->current_pokers.rend(); ++it)
            for (auto* f : board->collect_stacks)
                if (f->PokerAvailable(*it)) {
                    NormalPoker* card = *it;
                    pile->Take(card);
                    card->OpenPokerFront();
                    f->AppendPoker(card);
                    board->score_system->AppendScore(15);
                    return true;
                }
    return false;
}
}  // namespace

engine::Routine AuxiliarySystem::LevelCompleted(engine::Handle<SolitaireBoard> solitaire_board) {
    while (solitaire_board && CollectOne(solitaire_board.get())) co_await engine::Wait(0.05);
    co_await engine::Wait(0.25);
}

}  // namespace cardeloom

namespace cardeloom {

void ReplaySystem::StartRecord(SolitaireBoard* solitaire_board) {
    if (!solitaire_board || solitaire_board->solitaire_start.string_start) return;
    solitaire_board->solitaire_start.string_start = solitaire_board->Layout().ToJson();
}

}  // namespace cardeloom
