// The stock: draws and recycles.
#include "table/NextHideStack.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "table/AvailableSystem.h"
#include "table/NextOpenStack.h"
#include "table/PokerMotion.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableAssets.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"

namespace cardeloom {

// A null list returns early, leaving the pile empty and recycle_bound_ untouched; an empty list
// still switches recycling on.
void NextHideStack::StartStack(bool three_hand_mode, SolitaireBoard* board, const std::vector<int>* number_pokers) {
    three_hand_mode_setting = three_hand_mode;
    solitaire_board = board;
    current_pokers.clear();
    if (!number_pokers) return;
    for (int n : *number_pokers) AddStartPoker(n)->VisablePokerBackground();
    recycle_bound_ = true;
}

// SetBindings replaces both bindings, so leaving out the drag one makes a stock card undraggable.
// The tapped card is ignored: a draw takes from the back of current_pokers.
void NextHideStack::BandingNormalPoker(NormalPoker* poker) {
    poker->SetBindings([this](NormalPoker*) { OnDrawTap(); });
}

void NextHideStack::OnPointerClick(engine::PointerEventData&) {
    if (recycle_bound_) OnRecycleTap();
}

void NextHideStack::UpdateBackground() {
    auto* image = node()->GetComponent<engine::Image>();
    if (!image || !solitaire_board) return;
    // The picture depends on the waste, not on this pile, so callers must change the waste first.
    // A sprite that fails to load leaves the old picture in place.
    bool waste = !solitaire_board->next_open_stack->current_pokers.empty();
    auto sprite = TableAssets::GetSprite(waste ? "assets/builds/common/textures/play_solitaire/poker_1.png"
                                               : "assets/builds/common/textures/play_solitaire/poker_2.png");
    if (sprite) image->sprite = sprite;
}

void NextHideStack::OnDrawTap() {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();
    board->aids->StopHint();
    // The lock is tested before this tap sets its own. NextHandPoker doesn't test it, and its 0.25
    // s lock outlasts the 0.1 s set here because the longer one wins.
    if (board->disable_system->Available()) {
        board->disable_system->Disable(0.1f);
        board->disable_system->DisableDrag(0.25f);
        board->collect_sound_system->NextPoker();
        board->UserStep();
        NextHandPoker();
        board->aids->RestartIdleHint();
        TableSound::PlaySound("fan_card");
        board->disable_system->DisableUndo(0.25f);
    }
    board->aids->RestartIdleHint();
}

// Draws from the back, stopping early when the stock runs out: in three-card mode with two cards
// left, two are drawn. A stock ending 7, 8, 9 gives drawn = 9, 8, 7.
void NextHideStack::NextHandPoker() {
    std::vector<NormalPoker*> drawn;
    int times = three_hand_mode_setting ? 3 : 1;
    auto* waste = solitaire_board->next_open_stack;
    for (int i = 0; i < times; ++i) {
        if (current_pokers.empty()) break;
        auto* poker = current_pokers.back();
        current_pokers.pop_back();
        // A covered card may be inactive, so the one now exposed is switched on to be seen and
        // tapped.
        if (!current_pokers.empty() && !current_pokers.back()->node()->activeSelf())
            current_pokers.back()->node()->SetActive(true);
        drawn.push_back(poker);
        // One buffer per card, appended in draw order before the waste receives the cards.
        solitaire_board->AppendBuffer(std::make_unique<StackBuffer>(poker, this, waste));
    }
    solitaire_board->disable_system->Disable(0.25f);
    waste->AppendPokers(drawn);
    UpdateBackground();
}

void NextHideStack::OnRecycleTap() {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();
    board->aids->StopHint();
    auto* waste = board->next_open_stack;
    // Recycling needs an empty stock and a non-empty waste, so the loop below touches only cards
    // that came from the waste.
    if (board->disable_system->Available() && !waste->current_pokers.empty() && current_pokers.empty()) {
        board->disable_system->Disable(0.1f);
        // Checked while the waste still holds its cards; a true result calls LevelFaild, and the
        // recycle still goes on.
        if (board->available_system->StartRound(board)) board->LevelFaild();
        board->disable_system->Disable(0.25f);
        board->disable_system->DisableDrag(0.25f);
        board->collect_sound_system->NextPoker();
        board->UserStep();
        board->AppendBuffer(std::make_unique<ShuffleBuffer>());
        // Reversing keeps the draw order: a waste of 9, 8, 7 becomes 7, 8, 9, and 9 is again drawn
        // first.
        std::vector<NormalPoker*> back(waste->current_pokers.rbegin(), waste->current_pokers.rend());
        current_pokers.insert(current_pokers.end(), back.begin(), back.end());
        for (auto* p : current_pokers) {
            // Ends any tween still running on the card, which would otherwise compete with the
            // move to the stock.
            PokerMotion::Stop(p->node());
            p->OpenPokerBackground();
            Attach(p);
            PokerMotion::StraightMove(p->node(), {0, 0, 0}, 0.25);
            BandingNormalPoker(p);
        }
        // Cleared only after the cards are copied out, and before UpdateBackground, which then
        // picks the empty-waste picture.
        waste->current_pokers.clear();
        UpdateBackground();
        TableSound::PlaySound("fan_card");
        // Undo stays locked for twice the 0.25 s the cards take to move.
        board->disable_system->DisableUndo(0.5f);
    }
    board->aids->RestartIdleHint();
}

void NextHideStack::StepAppendPoker(NormalPoker* poker) {
    // Raised for as long as the flight lasts, so the card passes over the others.
    poker->RaiseLayer(0.25f, BaseLayer());
    current_pokers.push_back(poker);
    poker->OpenPokerBackground();
    Attach(poker);
    PokerMotion::CurvedFlight(poker->node(), {0, 0, 0}, 0.25);
    BandingNormalPoker(poker);
}

// Follows the same rule as a draw: the card left on top must be active.
void NextHideStack::StepRemovePoker(NormalPoker* poker) {
    Take(poker);
    if (!current_pokers.empty() && !current_pokers.back()->node()->activeSelf())
        current_pokers.back()->node()->SetActive(true);
}

void NextHideStack::StepAppendPokers(const std::vector<NormalPoker*>& pokers) {
    // The shared routine takes the face call as a member pointer, here the one used for cards
    // entering the stock.
    StepAppendAtOrigin(pokers, &NormalPoker::OpenPokerBackground);
}

void NextHideStack::StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) {
    ReplayAtOrigin(replay_pokers, &NormalPoker::OpenPokerBackground);
}

}  // namespace cardeloom
