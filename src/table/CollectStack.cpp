// Foundations.
#include "table/CollectStack.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "table/NormalStack.h"
#include "table/PokerMotion.h"
#include "table/PokerRules.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableAssets.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"

namespace cardeloom {

// stack_guid is also the name this pile locks under, so stack_number must differ between
// foundations; 2 gives collect_stack_2. A null number_pokers leaves the pile empty; otherwise the
// last number becomes the top.
void CollectStack::StartStack(SolitaireBoard* board, int stack_number, const std::vector<int>* number_pokers) {
    stack_guid = "collect_stack_" + std::to_string(stack_number);
    current_pokers.clear();
    solitaire_board = board;
    if (!number_pokers) return;
    for (int n : *number_pokers) AddStartPoker(n)->VisablePokerFront();
}

bool CollectStack::PokerAvailable(const NormalPoker* normal_poker) const {
    return normal_poker && FoundationAccepts(TopNumber(), normal_poker->poker_number);
}

namespace {
// The suit-coloured burst where a card lands, drawn above everything and removed once its particles are done.
void PlaySuitEffect(engine::Node* pile, int suit) {
    std::string name = "effect_poker_suit_" + std::to_string(suit);
    engine::Node* effect = TableAssets::CreateEffect(pile, name + ".prefab");
    if (!effect) {
        // A missing effect costs the player nothing: the card has landed; only the burst is left out.
        engine::Log::Warning("asset {} no find!", name);
        return;
    }
    auto* canvas = effect->GetComponent<engine::Canvas>();
    if (!canvas) canvas = effect->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 32767;
    float longest = 0;
    for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (ps->looping) return;  // a looping effect stays, as its artist meant
        longest = std::max(longest, ps->duration + ps->lifetimeMax);
    }
    engine::Handle<engine::Node> h(effect);
    // The tween changes nothing and serves as a timer. Two systems with durations 1 and 0.5 and
    // longest lifetimes 0.8 and 2 give max(1.8, 2.5) = 2.5, so the node goes after 3 seconds. The
    // handle covers a node destroyed earlier.
    engine::Tween::Float(
        effect, [] { return 0.f; }, [](float) {}, 1.f, longest + 0.5)
        ->OnComplete([h] {
            if (h) engine::Destroy(h.get());
        });
}
}  // namespace

// The card joins current_pokers at once, so PokerAvailable already counts it while it still flies.
// The burst waits for the landing and holds a handle to the pile, which may be gone by then, and a
// copy of the suit, so it does not need the card.
void CollectStack::AppendPoker(NormalPoker* poker) {
    poker->RaiseLayer(0.25f, BaseLayer());
    current_pokers.push_back(poker);
    Attach(poker);
    engine::Handle<CollectStack> self(this);
    int suit = PokerSuit(poker->poker_number);
    PokerMotion::CurvedFlight(poker->node(), {0, 0, 0}, 0.25)->OnComplete([self, suit] {
        if (self) PlaySuitEffect(self->node(), suit);
    });
    BandingNormalPoker(poker);
    if (solitaire_board) solitaire_board->LevelCompletedByAllPokerCollect();
}

// The handlers capture this pile, so a pile that receives a card has to bind it again; with its
// old bindings the card would send its taps to the pile it came from.
void CollectStack::BandingNormalPoker(NormalPoker* poker) {
    poker->SetBindings([this](NormalPoker* p) { OnTap(p); },
                       [this](NormalPoker* p, engine::PointerEventData& d) { OnDragStart(p, d); });
}

// The sound counter goes back to 0, so the next collect starts at pitch 1. The 10 in the buffer
// and the 10 taken from the score must stay equal, or undo would not match the cost. The lock is
// released just for a drag, since a tap does not hold it here.
void CollectStack::GiveBack(NormalPoker* poker, NormalStack* column, bool by_drag) {
    auto* board = solitaire_board;
    board->collect_sound_system->NextPoker();
    board->UserStep();
    board->AppendBuffer(std::make_unique<StackBuffer>(poker, this, column));
    board->AppendBuffer(std::make_unique<ReverseScoreBuffer>(10));
    board->score_system->ReverseScore(10);
    if (by_drag) board->disable_system->Release(stack_guid);
    Take(poker);
    column->AppendPokers({poker});
    board->aids->RestartIdleHint();
}

// Costs no score, unlike GiveBack, and counts as a collect, so the pitch climbs. The card leaves
// this list before AppendPoker, which ends in the completion check, so that it is not listed in
// two piles then.
void CollectStack::PassTo(NormalPoker* poker, CollectStack* other) {
    auto* board = solitaire_board;
    board->collect_sound_system->CollectPoker();
    board->UserStep();
    board->AppendBuffer(std::make_unique<StackBuffer>(poker, this, other));
    Take(poker);
    other->AppendPoker(poker);
    board->aids->RestartIdleHint();
}

// While the table is locked, a tap still resumes the timer and restarts the idle hint but moves
// nothing. Columns are tried before other foundations and the first that accepts wins. A covered
// card gets no refusal shake.
void CollectStack::OnTap(NormalPoker* poker) {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();
    board->aids->StopHint();
    if (board->disable_system->Available()) {
        board->disable_system->Disable(0.1f);
        if (poker == Top()) {
            for (auto* column : board->normal_stacks)
                if (column->PokerAvailable(poker)) {
                    GiveBack(poker, column, false);
                    board->disable_system->DisableUndo(0.25f);
                    TableSound::PlaySound("move_card");
                    return;
                }
            for (auto* other : board->collect_stacks)
                if (other != this && other->PokerAvailable(poker)) {
                    PassTo(poker, other);
                    board->disable_system->DisableUndo(0.25f);
                    TableSound::PlaySound("move_card");
                    return;
                }
            PokerMotion::RefusalShake(poker);
            TableSound::PlaySound("dont_move_card");
        }
    }
    board->aids->RestartIdleHint();
}

void CollectStack::OnDragStart(NormalPoker* poker, engine::PointerEventData& data) {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();
    board->aids->StopHint();
    board->aids->StopIdleHint();
    if (!board->disable_system->Available() || !board->disable_system->AvailableDrag() || !Contains(poker)) return;
    // DragNormalPoker takes over this lock: a tap releases it before OnTap, a successful DropRun
    // releases it while placing the card, and a refused drop releases it after the flight back.
    board->disable_system->Disable(stack_guid);
    StartRoutine(DragNormalPoker(engine::Handle<NormalPoker>(poker), data.pointerId, data.pressPosition));
}

bool CollectStack::DropRun(NormalPoker* poker, const std::vector<NormalPoker*>&) {
    auto* board = solitaire_board;
    for (auto* column : board->GetNormalStacks(poker))
        if (column->PokerAvailable(poker)) {
            GiveBack(poker, column, true);
            TableSound::PlaySound("move_card");
            return true;
        }
    for (auto* other : board->GetCollectStacks(poker))
        if (other != this && other->PokerAvailable(poker)) {
            // PassTo knows nothing of the drag lock, so it is released here; GiveBack does that
            // itself when by_drag is true.
            board->disable_system->Release(stack_guid);
            PassTo(poker, other);
            return true;
        }
    return false;
}

// The drag moves the nodes and leaves current_pokers alone, so the cards are still listed; adding
// them here would make duplicates.
void CollectStack::ReturnRun(const std::vector<NormalPoker*>& cards) {
    for (auto* poker : cards) {
        poker->RaiseLayer(0.25f, BaseLayer());
        Attach(poker);
        PokerMotion::CurvedFlight(poker->node(), {0, 0, 0}, 0.25);
    }
}

// Unlike AppendPoker, this shows no burst and runs no completion check.
void CollectStack::StepAppendPoker(NormalPoker* poker) {
    poker->RaiseLayer(0.25f, BaseLayer());
    current_pokers.push_back(poker);
    Attach(poker);
    PokerMotion::CurvedFlight(poker->node(), {0, 0, 0}, 0.25);
    BandingNormalPoker(poker);
}

void CollectStack::StepRemovePoker(NormalPoker* poker) { Take(poker); }

void CollectStack::StepAppendPokers(const std::vector<NormalPoker*>& pokers) { StepAppendAtOrigin(pokers, nullptr); }

void CollectStack::StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) {
    ReplayAtOrigin(replay_pokers, &NormalPoker::OpenPokerFront);
}

}  // namespace cardeloom
