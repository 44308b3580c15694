// Choosing the wand's card and the wand move itself.
#include "assist/ResurrectionSystem.h"

#include <algorithm>

#include "assist/AssistAssets.h"
#include "assist/AutoHintSystem.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/PokerMotion.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableSound.h"
#include "table/TimingSystem.h"

namespace cardeloom {

namespace {

// Puts the table back in order however the move ends: finished, or cut short by a new game or a replay.
struct WandGuard {
    // Everything is held by handle, since any of these objects may be gone by the time the
    // destructor runs.
    engine::Handle<ResurrectionSystem> system;
    engine::Handle<SolitaireBoard> board;
    engine::Handle<engine::Node> blocker;
    engine::Handle<engine::Node> wand;
    engine::Handle<NormalPoker> in_flight;  // taken from its pile, not yet on the foundation
    engine::Handle<CollectStack> target;

    // Runs on every way out of the routine once the guard exists: the normal end, an early return,
    // or the routine being stopped in a wait. Cleanup belongs here, because lines after a wait may
    // never be reached.
    ~WandGuard() {
        if (wand) engine::Destroy(wand.get());
        if (blocker) engine::Destroy(blocker.get());
        // A card of a game being cleared away is not put back.
        if (in_flight && target && !in_flight->node()->IsDestroying() && !target->Contains(in_flight.get()))
            target->StepAppendPoker(in_flight.get());
        // Follows the append above, so the undo buffer is still held off while the card is put
        // home.
        if (board && board->step_buffer_system) board->step_buffer_system->RunningBuffer();
        if (system) system->resurrection_running = false;
    }
};

}  // namespace

// Searches four groups in turn: face-down column cards, stock, waste, then face-up column cards.
// The first group with a fitting card decides, so buried cards are preferred to those the player
// can already see.
std::optional<ResurrectionResult> ResurrectionSystem::FindResult(const SolitaireBoard& board) {
    std::vector<CollectStack*> foundations = board.collect_stacks;
    // Works on a copy, so the board keeps its order. Foundations with 3, 0, 5 and 0 cards are
    // tried as second, fourth, first, third: the shortest first, equal ones in board order.
    std::stable_sort(foundations.begin(), foundations.end(),
                     [](auto* a, auto* b) { return a->current_pokers.size() < b->current_pokers.size(); });
    std::vector<std::pair<NormalPoker*, DefaultStack*>> searches[4];
    for (auto* column : board.normal_stacks)
        for (auto* p : column->current_pokers) searches[p->poker_opening ? 3 : 0].push_back({p, column});
    for (auto* p : board.next_hide_stack->current_pokers) searches[1].push_back({p, board.next_hide_stack});
    for (auto* p : board.next_open_stack->current_pokers) searches[2].push_back({p, board.next_open_stack});
    // Foundations are looped outside the cards, so within a group any card for the shortest
    // foundation beats a card for a longer one.
    for (auto& candidates : searches)
        for (auto* foundation : foundations)
            for (auto& [poker, pile] : candidates)
                if (foundation->PokerAvailable(poker)) return ResurrectionResult{poker, foundation, pile};
    return std::nullopt;
}

void ResurrectionSystem::Resurrection(SolitaireBoard* solitaire_board) {
    if (!solitaire_board || resurrection_running) return;
    StartRoutine(ResurrectionRunning(engine::Handle<SolitaireBoard>(solitaire_board)));
}

// The running flag is not cleared here; the guard does that when the routine is torn down.
void ResurrectionSystem::StopResurrection() { StopAllRoutines(); }

engine::Routine ResurrectionSystem::ResurrectionRunning(engine::Handle<SolitaireBoard> board) {
    if (!board) co_return;
    auto found = FindResult(*board);
    // Leaves before the guard is made and before anything is changed, so there is nothing to undo.
    if (!found) co_return;
    WandGuard guard;
    guard.system = this;
    guard.board = board;
    // The raw pointers of the result are turned into handles because they must last through
    // several waits.
    engine::Handle<NormalPoker> poker(found->normal_poker);
    engine::Handle<CollectStack> foundation(found->collect_stack);
    engine::Handle<DefaultStack> start_stack(found->start_stack);

    resurrection_running = true;
    board->step_buffer_system->DisableBuffer();
    engine::Node* screen = board->play_scene ? board->play_scene.get() : board->node();
    // A transparent sheet over the whole screen, or over the board when there is no play scene,
    // lies above the table during the move.
    engine::Node* blocker = screen->CreateChild("resurrection_blocker");
    blocker->StretchToParent();
    blocker->AddComponent<engine::Image>()->color = engine::Color::Clear();
    guard.blocker = blocker;
    board->timing_system->ResumeTiming();
    board->auto_hint_system->PauseAutoHint();
    board->disable_system->DisableDrag(1.0f);
    board->disable_system->DisableUndo(1.0f);

    // The wand appears below and beside the card, on the side towards the middle of the table.
    const int layer = board->GetLayer() + 30;
    // The wand is a child of this node, so the card's position is converted into this node's
    // coordinates first.
    engine::Vec3 card = node()->InverseTransformPoint(poker->node()->position());
    const bool right = card.x > 0;
    engine::Node* wand = AssistAssets::Create(AssistAssets::kMagicWand, node());
    guard.wand = wand;
    // A card at (300, 100) gets its wand at (50, -150), and one at (-300, 100) gets it at (-50,
    // -150).
    wand->SetLocalPosition({card.x + (right ? -250.f : 250.f), card.y - 250.f, card.z});
    auto* canvas = wand->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = layer;
    // The first angle is the starting pose and the other three are swings of 0.15 seconds each,
    // mirrored roughly for the left side.
    const float angles[4] = {right ? 20.f : 90.f, right ? 50.f : 60.f, right ? 10.f : 100.f, right ? 30.f : 60.f};
    wand->SetLocalEulerAngles({0, 0, angles[0]});
    wand->SetLocalScale({0.5f, 0.5f, 1});
    engine::Tween::Scale(wand, 1.2f, 0.15);
    co_await engine::Wait(0.15);
    // With the growth to 1.2 before it, this makes a pop that settles at full size after 0.45
    // seconds.
    for (float s : {0.8f, 1.0f}) {
        if (guard.wand) engine::Tween::Scale(guard.wand.get(), s, 0.15);
        co_await engine::Wait(0.15);
    }
    for (int i = 1; i < 4; ++i) {
        // A wand that has gone is skipped, but the waits stay, so the timing of the move does not
        // change.
        if (guard.wand) engine::Tween::LocalRotate(guard.wand.get(), {0, 0, angles[i]}, 0.15);
        co_await engine::Wait(0.15);
    }
    if (guard.wand) engine::Tween::Scale(guard.wand.get(), 0.f, 0.25);
    TableSound::PlaySound("use_magic_wand");
    // The waits so far did not watch these objects, so they are tested together before the card is
    // touched. Returning lets the guard tidy up.
    if (!board || !poker || !foundation || !start_stack) co_return;
    if (!poker->poker_opening) {
        if (start_stack.get() == board->next_hide_stack) {
            // Walks from the top of the stock to the first card that is not the wand's and makes
            // sure it is shown. In a stock of 5, 9, 12, taking 12 uncovers 9, while taking 5
            // leaves 12 as the one to show.
            auto& stock = board->next_hide_stack->current_pokers;
            for (auto it = stock.rbegin(); it != stock.rend(); ++it)
                if (*it != poker.get()) {
                    if (!(*it)->node()->activeSelf()) (*it)->node()->SetActive(true);
                    break;
                }
        }
        poker->OpenPokerFront();
        poker->RaiseLayer(2.0f, layer);
        // The code after this wait uses the handles without testing them, so every object needed
        // later has to be listed here.
        co_await engine::WhileAlive(engine::Wait(0.1), board, poker, foundation, start_stack);
    } else {
        poker->RaiseLayer(2.0f, layer);
    }

    engine::Node* card_node = poker->node();
    engine::Tween::LocalMoveY(card_node, card_node->localPosition().y + 50, 0.15);
    // The angle is kept so it can be set back after the spin; the extra 360 degrees would
    // otherwise stay on the card. The rotate mode is needed because a full turn ends where it
    // began.
    engine::Vec3 turn = card_node->localEulerAngles();
    engine::Tween::LocalRotate(card_node, {turn.x, turn.y + 360, turn.z}, 0.25, engine::RotateMode::FastBeyond360);
    co_await engine::WhileAlive(engine::Wait(0.25), board, poker, foundation, start_stack);

    if (guard.wand) engine::Destroy(guard.wand.get());
    // The guard learns of the card before it leaves its pile, so a stop during the flight still
    // brings it to the foundation.
    guard.in_flight = poker;
    guard.target = foundation;
    start_stack->StepRemovePoker(poker.get());
    // The lift and spin must end before the card changes parent, or they would work against the
    // flight.
    PokerMotion::Stop(card_node);
    card_node->SetLocalEulerAngles(turn);
    card_node->SetParent(foundation->node(), true);
    PokerMotion::CurvedFlight(card_node, {0, 0, 0}, 0.25);
    co_await engine::WhileAlive(engine::Wait(0.25), board, poker, foundation);

    foundation->StepAppendPoker(poker.get());
    // The card now lies on the foundation, so the guard must no longer place it.
    guard.in_flight.reset();
    // These steps repeat the guard's work on purpose: the completion checks and the idle hint
    // below run before the guard is destroyed and should find the table usable.
    board->step_buffer_system->RunningBuffer();
    if (guard.blocker) engine::Destroy(guard.blocker.get());
    resurrection_running = false;
    // Completion is tested only after the append, since this card may be the last one needed.
    board->LevelCompletedByAllPokerOpen();
    board->LevelCompletedByAllPokerCollect();
    board->auto_hint_system->ResumeAutoHint();
    board->auto_hint_system->StartHint(board.get());
}

}  // namespace cardeloom
