// Shared pile helpers and the finger-following drag.
#include "table/DefaultStack.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "table/PokerMotion.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

engine::Node* DefaultStack::Anchor() const {
    return current_pokers.empty() ? node() : current_pokers.back()->node();
}

int DefaultStack::TopNumber() const {
    return current_pokers.empty() ? 0 : current_pokers.back()->poker_number;
}

bool DefaultStack::Contains(const NormalPoker* poker) const {
    return std::find(current_pokers.begin(), current_pokers.end(), poker) != current_pokers.end();
}

bool DefaultStack::Take(const NormalPoker* poker) {
    auto it = std::find(current_pokers.begin(), current_pokers.end(), poker);
    if (it == current_pokers.end()) return false;
    current_pokers.erase(it);
    return true;
}

void DefaultStack::Attach(NormalPoker* poker) const { poker->node()->SetParent(node(), true); }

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

engine::Routine DefaultStack::WaitDragThreshold(int finger, bool* passed) {
    *passed = false;
    auto start = FingerAt(finger);
    if (!start) co_return;
    while (true) {
        auto now = FingerAt(finger);
        if (!now) co_return;
        if (engine::Vec2::Distance(*now, *start) > kDragThreshold) break;
        co_await engine::NextFrame();
    }
    *passed = true;
}

engine::Routine DefaultStack::FollowFinger(engine::Handle<SolitaireBoard> board,
                                           std::vector<engine::Handle<NormalPoker>> run, int finger) {
    if (!board || run.empty() || !run.front()) co_return;
    engine::Node* board_node = board->node();
    engine::Node* lead = run.front()->node();
    for (auto& card : run)
        if (card) PokerMotion::Stop(card->node());
    for (size_t i = 1; i < run.size(); ++i)
        if (run[i]) run[i]->node()->SetParent(lead, true);
    lead->SetParent(board_node, true);
    auto finger_local = [&](engine::Vec2 screen) {
        engine::Vec2 local;
        engine::ScreenPointToLocalPoint(board_node, screen, local);
        return local;
    };
    auto start = FingerAt(finger);
    if (!start) co_return;
    engine::Vec3 offset = lead->localPosition() - engine::Vec3(finger_local(*start));
    while (true) {
        auto now = FingerAt(finger);
        if (!now || !board || !run.front()) co_return;
        engine::Vec2 p = finger_local(*now);
        lead->SetLocalPosition({p.x + offset.x, p.y + offset.y, lead->localPosition().z});
        co_await engine::NextFrame();
    }
}

}  // namespace cardeloom
