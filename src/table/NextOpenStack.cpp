// The waste: the fan, receiving drawn cards, and playing its top card by tap or drag.
#include "table/NextOpenStack.h"

#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NormalStack.h"
#include "table/PokerMotion.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableAssets.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"

namespace cardeloom {

// Holds the drawn cards in current_pokers, last element on top, and spreads only the top three. A
// fan place depends on the distance from the top, so a change in the number of cards shifts the
// others and the fan is laid out again after the list is final. A tap or a drop tries the
// foundations first, then the columns, and ends in ToFoundation or ToColumn, which record the move
// before the card changes piles. The Step methods and StartReplay rebuild the pile without scoring
// or recording.
engine::Vec3 NextOpenStack::FanPosition(size_t index, size_t count) {
    size_t from_top = count - 1 - index;  // 0 is the top card
    if (from_top == 0) return {start_position + 2 * spacing, 0, 0};
    if (from_top == 1) return {start_position + spacing, 0, 0};
    return {start_position, 0, 0};
}

// A null list gives an empty pile. Otherwise the cards go in list order, so the last number
// becomes the top card. StartPoker leaves each card at alpha 0, so the cards stay invisible until
// their alpha is raised.
void NextOpenStack::StartStack(SolitaireBoard* board, const std::vector<int>* number_pokers) {
    current_pokers.clear();
    stack_guid = "next_open_stack";
    solitaire_board = board;
    if (number_pokers)
        for (int n : *number_pokers) {
            auto* poker = TableAssets::CreatePoker(node())->GetComponent<NormalPoker>();
            poker->StartPoker(n);
            current_pokers.push_back(poker);
            poker->VisablePokerFront();
            BandingNormalPoker(poker);
        }
    // Fan places need the final count, so the layout waits until the loop is done.
    DefaultRevokePokers();
}

// Binding replaces what the previous pile set, so each path that adds a card calls this; otherwise
// a tap would still go to the old pile. The lambdas hold a plain pointer to this pile, which must
// outlive them.
void NextOpenStack::BandingNormalPoker(NormalPoker* poker) {
    poker->SetBindings([this](NormalPoker* p) { OnTap(p); },
                       [this](NormalPoker* p, engine::PointerEventData& d) { OnDragStart(p, d); });
}

// With 5 cards present and 3 drawn, the count becomes 8: indices 5, 6 and 7 fly to x = -50, 0 and
// 50, while the five older cards slide to -50.
void NextOpenStack::AppendPokers(const std::vector<NormalPoker*>& pokers) {
    size_t before = current_pokers.size();
    int layer = BaseLayer();
    for (auto* p : pokers) {
        // Rising orders keep later cards above earlier ones while they fly.
        p->RaiseLayer(0.25f, layer++);
        BandingNormalPoker(p);
        current_pokers.push_back(p);
        p->OpenPokerFront();
        Attach(p);
    }
    // This runs after all cards are pushed, because every place is worked out from the new count.
    // Index before separates the arrivals, which fly, from the cards that only slide.
    for (size_t i = 0; i < current_pokers.size(); ++i) {
        auto pos = FanPosition(i, current_pokers.size());
        if (i >= before) PokerMotion::CurvedFlight(current_pokers[i]->node(), pos, 0.25);
        else PokerMotion::StraightMove(current_pokers[i]->node(), pos, 0.25);
    }
}

// Animates the cards to their places but leaves start_local_position as it was;
// DefaultRevokePokers sets both at once.
void NextOpenStack::RevokePokers() {
    for (size_t i = 0; i < current_pokers.size(); ++i)
        PokerMotion::StraightMove(current_pokers[i]->node(), FanPosition(i, current_pokers.size()), 0.25);
}

void NextOpenStack::DefaultRevokePokers() {
    for (size_t i = 0; i < current_pokers.size(); ++i) {
        auto pos = FanPosition(i, current_pokers.size());
        current_pokers[i]->node()->SetLocalPosition(pos);
        current_pokers[i]->StartPosition(pos);
    }
}

// UserStep and the StackBuffer come before the lists change, and Take comes before the append so
// that the card is never listed in two piles. Score and its buffer are left to the caller.
void NextOpenStack::ToFoundation(NormalPoker* poker, CollectStack* target) {
    auto* board = solitaire_board;
    board->collect_sound_system->CollectPoker();
    board->UserStep();
    board->AppendBuffer(std::make_unique<StackBuffer>(poker, this, target));
    Take(poker);
    target->AppendPoker(poker);
}

void NextOpenStack::ToColumn(NormalPoker* poker, NormalStack* target) {
    auto* board = solitaire_board;
    board->collect_sound_system->NextPoker();
    board->UserStep();
    board->AppendBuffer(std::make_unique<StackBuffer>(poker, this, target));
    Take(poker);
    // The column takes runs, so the single card goes over as a run of one.
    target->AppendPokers({poker});
}

// A tap restarts the clock and clears a shown hint even when it cannot move anything. Only the top
// card, with input enabled, gets as far as looking for a target.
void NextOpenStack::OnTap(NormalPoker* poker) {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();
    board->aids->StopHint();
    if (board->disable_system->Available() && poker == Top()) {
        // A motion still running on the card is stopped before the card is sent elsewhere or
        // shaken.
        PokerMotion::Stop(poker->node());
        board->disable_system->Disable(0.1f);
        // The first foundation that accepts wins, and columns are tried only when none does.
        for (auto* collect : board->collect_stacks)
            if (collect->PokerAvailable(poker)) {
                ToFoundation(poker, collect);
                RevokePokers();
                board->next_hide_stack->UpdateBackground();
                // The buffered amount and the amount added to the score must stay equal; the same
                // pair stands in DropRun.
                board->AppendBuffer(std::make_unique<AppendScoreBuffer>(15));
                board->score_system->AppendScore(15);
                board->LevelCompletedByAllPokerOpen();
                board->aids->StartAuxiliary();
                board->aids->RestartIdleHint();
                // Undo is held off for 0.25, the same length as the moves that close the fan.
                board->disable_system->DisableUndo(0.25f);
                return;
            }
        for (auto* column : board->normal_stacks)
            if (column->PokerAvailable(poker)) {
                ToColumn(poker, column);
                RevokePokers();
                board->next_hide_stack->UpdateBackground();
                board->AppendBuffer(std::make_unique<AppendScoreBuffer>(5));
                board->score_system->AppendScore(5);
                board->aids->RestartIdleHint();
                TableSound::PlaySound("move_card");
                board->disable_system->DisableUndo(0.25f);
                return;
            }
        // No pile accepts the card: nothing is recorded and the list is unchanged, so a shake is
        // the whole answer.
        TableSound::PlaySound("dont_move_card");
        board->aids->RestartIdleHint();
        PokerMotion::RefusalShake(poker);
    }
    board->aids->RestartIdleHint();
}

void NextOpenStack::OnDragStart(NormalPoker* poker, engine::PointerEventData& data) {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();  // a drag is an action like a tap: the clock starts with it
    if (!board->disable_system->Available() || poker != Top() || !board->disable_system->AvailableDrag()) return;
    // The lock is taken under this pile's stack_guid, and DropRun must release it under the same
    // name.
    board->disable_system->Disable(stack_guid);
    board->aids->PauseIdleHint();
    StartRoutine(DragNormalPoker(engine::Handle<NormalPoker>(poker), data.pointerId, data.pressPosition));
}

// Only the top card can be dragged from here, so the run parameter is ignored. Candidates come
// from the board for this card instead of from all piles. On success the lock is released; on
// false it is still held and the card has not left the list.
bool NextOpenStack::DropRun(NormalPoker* poker, const std::vector<NormalPoker*>&) {
    auto* board = solitaire_board;
    for (auto* collect : board->GetCollectStacks(poker))
        if (collect->PokerAvailable(poker)) {
            ToFoundation(poker, collect);
            board->next_hide_stack->UpdateBackground();
            board->AppendBuffer(std::make_unique<AppendScoreBuffer>(15));
            board->score_system->AppendScore(15);
            board->aids->RestartIdleHint();
            board->disable_system->Release(stack_guid);
            return true;
        }
    for (auto* column : board->GetNormalStacks(poker))
        if (column->PokerAvailable(poker)) {
            ToColumn(poker, column);
            board->next_hide_stack->UpdateBackground();
            board->AppendBuffer(std::make_unique<AppendScoreBuffer>(5));
            board->score_system->AppendScore(5);
            board->aids->RestartIdleHint();
            TableSound::PlaySound("move_card");
            board->disable_system->Release(stack_guid);
            return true;
        }
    return false;
}

// Nothing is pushed back here, since this relies on the card still being in current_pokers.
// RevokePokers then finds its place like any other card's.
void NextOpenStack::ReturnRun(const std::vector<NormalPoker*>& cards) {
    for (auto* poker : cards) {
        poker->RaiseLayer(0.25f, BaseLayer());
        Attach(poker);
    }
    RevokePokers();
}

// The former top card moves from x = 50 to 0 when a card comes back, so the whole fan is laid
// again.
void NextOpenStack::StepAppendPoker(NormalPoker* poker) {
    poker->RaiseLayer(0.25f, BaseLayer());
    BandingNormalPoker(poker);
    current_pokers.push_back(poker);
    poker->OpenPokerFront();
    Attach(poker);
    RevokePokers();
}

void NextOpenStack::StepRemovePoker(NormalPoker* poker) {
    Take(poker);
    RevokePokers();
}

void NextOpenStack::StepAppendPokers(const std::vector<NormalPoker*>& pokers) {
    int layer = BaseLayer();
    for (auto* p : pokers) {
        BandingNormalPoker(p);
        current_pokers.push_back(p);
        p->OpenPokerFront();
        Attach(p);
        p->RaiseLayer(0.25f, layer++);
    }
    RevokePokers();
}

// Gives the top slot, x = -50 + 2 * 50 = 50, whether or not the pile holds a card.
engine::Vec3 NextOpenStack::HintPosition(engine::Node* game_transform) const {
    return InParentOf(game_transform, {start_position + 2 * spacing, 0, 0});
}

void NextOpenStack::StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) {
    current_pokers.clear();
    for (auto& r : replay_pokers) {
        auto* p = r.normal_poker;
        BandingNormalPoker(p);
        Attach(p);
        // Moving each card to the end of the siblings in turn makes the drawing order follow the
        // list, with the last card on top.
        p->node()->SetAsLastSibling();
        current_pokers.push_back(p);
        p->OpenPokerFront();
    }
    RevokePokers();
}

}  // namespace cardeloom
