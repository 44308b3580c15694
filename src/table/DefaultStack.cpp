// Shared pile helpers and the finger-following drag.
#include "table/DefaultStack.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "table/DisableSystem.h"
#include "table/PokerMotion.h"
#include "table/SolitaireBoard.h"
#include "table/TableAids.h"
#include "table/TableAssets.h"

namespace cardeloom {

engine::Node* DefaultStack::Anchor() const { return current_pokers.empty() ? node() : current_pokers.back()->node(); }

int DefaultStack::TopNumber() const { return current_pokers.empty() ? 0 : current_pokers.back()->poker_number; }

// The card is already listed and bound on return, so callers must not add it again; which side it
// shows is left to them.
NormalPoker* DefaultStack::AddStartPoker(int number) {
    auto* poker = TableAssets::CreatePoker(node())->GetComponent<NormalPoker>();
    poker->node()->SetLocalPosition({0, 0, 0});
    poker->StartPoker(number);
    current_pokers.push_back(poker);
    BandingNormalPoker(poker);
    return poker;
}

bool DefaultStack::Contains(const NormalPoker* poker) const {
    return std::find(current_pokers.begin(), current_pokers.end(), poker) != current_pokers.end();
}

// Removes the list entry alone: the other cards keep their order, and the node keeps its parent
// until another pile calls Attach.
bool DefaultStack::Take(const NormalPoker* poker) {
    auto it = std::find(current_pokers.begin(), current_pokers.end(), poker);
    if (it == current_pokers.end()) return false;
    current_pokers.erase(it);
    return true;
}

void DefaultStack::Attach(NormalPoker* poker) const { poker->node()->SetParent(node(), true); }

// Goes through world space. Without rotation or scale, a pile at (300, 100) and a parent at (100,
// 50) turn local (0, 0) into (200, 50). With no target or no parent, the world point itself is
// returned.
engine::Vec3 DefaultStack::InParentOf(const engine::Node* target, engine::Vec3 local) const {
    engine::Vec3 world = node()->TransformPoint(local);
    const engine::Node* parent = target ? target->parent() : nullptr;
    return parent ? parent->InverseTransformPoint(world) : world;
}

int DefaultStack::BaseLayer() const { return solitaire_board ? solitaire_board->GetLayer() : 1; }

namespace {
std::optional<engine::Vec2> FingerAt(int finger) {
    auto* events = engine::EventSystem::current();
    if (!events) return std::nullopt;
    auto touch = events->GetTouch(finger);
    if (!touch) return std::nullopt;
    return touch->position;
}
}  // namespace

void DefaultStack::OnTap(NormalPoker*) {}

std::vector<engine::Handle<NormalPoker>> DefaultStack::DragRun(NormalPoker* poker) {
    return {engine::Handle<NormalPoker>(poker)};
}

bool DefaultStack::DropRun(NormalPoker*, const std::vector<NormalPoker*>&) { return false; }

void DefaultStack::ReturnRun(const std::vector<NormalPoker*>&) {}

// The pile, board or card can be destroyed while the routine is suspended, so the handles are
// tested again after each of the two drag steps.
engine::Routine DefaultStack::DragNormalPoker(engine::Handle<NormalPoker> normal_poker, int finger,
                                              engine::Vec2 press) {
    engine::Handle<DefaultStack> self(this);
    engine::Handle<SolitaireBoard> board(solitaire_board);
    bool passed = false;
    co_await WaitDragThreshold(finger, press, &passed);
    if (!self || !board || !normal_poker) co_return;
    if (!passed) {
        // Unlocks first, because a pile's OnTap may itself ask the lock system whether it can act,
        // as the foundation's does.
        board->disable_system->Release(stack_guid);
        OnTap(normal_poker.get());
        co_return;
    }
    std::vector<engine::Handle<NormalPoker>> run = DragRun(normal_poker.get());
    co_await FollowFinger(board, run, finger, press);
    if (!self || !board || !normal_poker) co_return;
    std::vector<NormalPoker*> cards;
    for (auto& h : run)
        if (h) cards.push_back(h.get());
    if (DropRun(normal_poker.get(), cards)) co_return;
    ReturnRun(cards);
    board->aids->ResumeIdleHint();
    board->aids->RestartIdleHint();
    // Keeps the pile locked while the cards fly back; a foundation's ReturnRun uses the same 0.25
    // seconds.
    co_await engine::Wait(0.25);
    if (board) board->disable_system->Release(stack_guid);
}

engine::Routine DefaultStack::WaitDragThreshold(int finger, engine::Vec2 press, bool* passed) {
    *passed = false;
    while (true) {
        auto now = FingerAt(finger);
        if (!now) co_return;
        // Exactly 20 pixels is not yet a drag: from a press at (100, 100), a finger at (112, 116)
        // is 20 away and waits on, while (113, 116) is about 20.6 away and passes.
        if (engine::Vec2::Distance(*now, press) > kDragThreshold) break;
        co_await engine::NextFrame();
    }
    *passed = true;
}

engine::Routine DefaultStack::FollowFinger(engine::Handle<SolitaireBoard> board,
                                           std::vector<engine::Handle<NormalPoker>> run, int finger,
                                           engine::Vec2 press) {
    if (!board || run.empty() || !run.front()) co_return;
    engine::Node* board_node = board->node();
    engine::Node* lead = run.front()->node();
    // A running animation would go on moving the card against the finger and spoil the offset
    // measured below.
    for (auto& card : run)
        if (card) PokerMotion::Stop(card->node());
    // The other cards become children of the lead, so placing the lead alone moves the whole run.
    for (size_t i = 1; i < run.size(); ++i)
        if (run[i]) run[i]->node()->SetParent(lead, true);
    lead->SetParent(board_node, true);
    PokerMotion::Lift(lead);
    auto finger_local = [&](engine::Vec2 screen) {
        engine::Vec2 local;
        engine::ScreenPointToLocalPoint(board_node, screen, local);
        return local;
    };
    // Lead and finger are both in the board's units here. A card at (50, -20) pressed at (40, -10)
    // has offset (10, -10); a finger at (140, 30) then puts it at (150, 20). The z stays as it is.
    auto place = [&](engine::Vec2 screen, engine::Vec3 offset) {
        engine::Vec2 p = finger_local(screen);
        lead->SetLocalPosition({p.x + offset.x, p.y + offset.y, lead->localPosition().z});
    };
    // The card has not moved since the press (its animations were only just stopped), so this is where the
    // finger holds it.
    engine::Vec3 offset = lead->localPosition() - engine::Vec3(finger_local(press));
    while (true) {
        if (!board || !run.front()) co_return;
        auto now = FingerAt(finger);
        if (!now) {
            // The touch is already gone, so the last point comes from ReleasePosition; without it
            // the card would stay where the previous frame left it and be dropped there.
            auto* events = engine::EventSystem::current();
            if (auto up = events ? events->ReleasePosition(finger) : std::nullopt) place(*up, offset);
            PokerMotion::SetDown(lead);
            co_return;
        }
        place(*now, offset);
        co_await engine::NextFrame();
    }
}

void DefaultStack::StepRemovePokers(const std::vector<NormalPoker*>& pokers) {
    for (auto* p : pokers) Take(p);
}

engine::Vec3 DefaultStack::HintPosition(engine::Node* game_transform) const {
    return InParentOf(game_transform, {0, 0, 0});
}

// The last card given becomes the top. Drawing orders rise from the base, so with a base of 10
// three cards get 10, 11 and 12. A null face leaves each card's side as it is.
void DefaultStack::StepAppendAtOrigin(const std::vector<NormalPoker*>& pokers, void (NormalPoker::*face)()) {
    int layer = BaseLayer();
    for (auto* p : pokers) {
        current_pokers.push_back(p);
        if (face) (p->*face)();
        Attach(p);
        PokerMotion::CurvedFlight(p->node(), {0, 0, 0}, 0.25);
        BandingNormalPoker(p);
        p->RaiseLayer(0.25f, layer++);
    }
}

// Reuses the existing cards. Unlike in StepAppendAtOrigin, face must not be null, and the
// available flag is not read.
void DefaultStack::ReplayAtOrigin(const std::vector<ReplayNormalPoker>& replay_pokers, void (NormalPoker::*face)()) {
    current_pokers.clear();
    for (auto& r : replay_pokers) {
        auto* p = r.normal_poker;
        current_pokers.push_back(p);
        BandingNormalPoker(p);
        (p->*face)();
        Attach(p);
        // Must follow Attach, since sibling order counts within the parent; a card already under
        // this pile would otherwise keep its old place among the others.
        p->node()->SetAsLastSibling();
        PokerMotion::StraightMove(p->node(), {0, 0, 0}, 0.25);
    }
}

}  // namespace cardeloom
