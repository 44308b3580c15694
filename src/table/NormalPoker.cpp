// The card object: building its back and face, the four ways of turning it, opacity and raised drawing.
#include "table/NormalPoker.h"

#include <cstdlib>

#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "table/CardLook.h"
#include "table/PokerRules.h"
#include "table/TableAssets.h"

namespace cardeloom {

namespace {
// Builds a card from a back and a face under rotate_transform and punch_transform, and turns it by
// rotating the outer node. poker_opening is the logical side and changes at the start of a turn,
// while pictures and angle follow; the Visable methods snap, the Open methods animate. Completion
// callbacks look at poker_opening again, so a later turn wins over an earlier one. A StartPoker
// overload must run first, because it finds the nodes that the other methods use.
void ApplyCardMaterial(engine::Node* node) {
    if (!node) return;
    for (auto* graphic : node->GetComponentsInChildren<engine::Graphic>(true))
        graphic->material = engine::Material::Card;
}
// Accepts an empty handle, so callers can show or hide a picture that was never built.
void Show(const engine::Handle<engine::Node>& n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

void NormalPoker::FindParts() {
    rotate_transform = node()->Find("rotate_transform");
    punch_transform = rotate_transform ? rotate_transform->Find("punch_transform") : nullptr;
}

// The sign is dropped: -7 and 7 both give card 7, and the side is for the pile to set. The card
// ends at alpha 0 and stays invisible until StartAlpha raises it.
void NormalPoker::StartPoker(int current_number) {
    FindParts();
    poker_number = std::abs(current_number);
    if (punch_transform) {
        poker_background = TableAssets::CreatePokerBackground(punch_transform.get());
        ApplyCardMaterial(poker_background.get());
    }
    StartPokerBackground();
    StartPokerFront();
    StartAlpha(0);
}

// Takes the face from the given root instead of the current look, and leaves alpha untouched.
void NormalPoker::StartPoker(const std::string& root_path, int current_number) {
    FindParts();
    poker_number = std::abs(current_number);
    if (!punch_transform) return;
    poker_background = TableAssets::CreatePokerBackground(punch_transform.get());
    ApplyCardMaterial(poker_background.get());
    StartPokerBackground();
    // MountFront only overwrites the handle, so the old face must go first or it would stay under
    // the card beside the new one.
    if (poker_front) engine::Destroy(poker_front.get());
    MountFront(TableAssets::CreatePokerFront(punch_transform.get(), root_path, poker_number));
}

// If the look has no matching sprite, the back keeps the picture it has.
void NormalPoker::StartPokerBackground() {
    if (!poker_background) return;
    engine::Node* picture = poker_background->Find("background");
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (auto sprite = TableAssets::GetSprite(CardLook::Get().BackSprite())) image->sprite = sprite;
}

void NormalPoker::StartPokerFront() {
    if (poker_front) engine::Destroy(poker_front.get());
    // Cleared at once, so that the early return below does not leave a handle to the destroyed
    // face.
    poker_front.reset();
    if (!punch_transform) return;
    MountFront(
        TableAssets::CreatePokerFront(punch_transform.get(), CardLook::Get().FrontRoot(poker_number), poker_number));
}

void NormalPoker::MountFront(engine::Node* front) {
    poker_front = front;
    if (!front) return;
    ApplyCardMaterial(front);
    // The face is mounted half a turn round. When rotate_transform stands at 180, the two add up
    // to 360 and the face reads unmirrored.
    front->SetLocalEulerAngles({0, 180, 0});
    // Follows the current side, so a face rebuilt during play shows on an open card and stays
    // hidden on a closed one.
    front->SetActive(poker_opening);
}

void NormalPoker::StartAlpha(float alpha) {
    auto* group = node()->GetComponent<engine::CanvasGroup>();
    if (!group) group = node()->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

// A card without a CanvasGroup counts as fully opaque.
float NormalPoker::Alpha() const {
    auto* group = node()->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1.f;
}

void NormalPoker::VisablePokerBackground() {
    poker_opening = false;
    if (rotate_transform) {
        // A turn still running would go on writing the angle over the one set here.
        engine::TweenManager::Get().Kill(rotate_transform.get());
        rotate_transform->SetLocalEulerAngles({0, 0, 0});
    }
    Show(poker_front, false);
    Show(poker_background, true);
}

void NormalPoker::VisablePokerFront() {
    poker_opening = true;
    if (rotate_transform) {
        engine::TweenManager::Get().Kill(rotate_transform.get());
        rotate_transform->SetLocalEulerAngles({0, 180, 0});
    }
    Show(poker_background, false);
    Show(poker_front, true);
}

// Both sides stay active during the turn, and the back is hidden only at the end. Calling this on
// a card already open starts no new turn; it just sets the pictures right, which hides the back
// early if a turn is still running.
void NormalPoker::OpenPokerFront() {
    if (!node()->activeSelf()) node()->SetActive(true);
    if (poker_opening) {
        Show(poker_background, false);
        Show(poker_front, true);
        return;
    }
    poker_opening = true;
    Show(poker_front, true);
    if (!rotate_transform) return;
    engine::TweenManager::Get().Kill(rotate_transform.get());
    // The handle lets the callback notice that the card was destroyed before the turn ended.
    engine::Handle<NormalPoker> self(this);
    engine::Tween::LocalRotate(rotate_transform.get(), {0, 180, 0}, 0.3, engine::RotateMode::Fast)->OnComplete([self] {
        // If the card was closed again meanwhile, its back must stay visible.
        if (self && self->poker_opening) Show(self->poker_background, false);
    });
}

void NormalPoker::OpenPokerBackground() {
    if (!poker_opening) {
        Show(poker_front, false);
        Show(poker_background, true);
        return;
    }
    poker_opening = false;
    Show(poker_background, true);
    if (!rotate_transform) return;
    engine::TweenManager::Get().Kill(rotate_transform.get());
    engine::Handle<NormalPoker> self(this);
    // The turn goes on from 180 to 360 instead of back to 0, so it needs the mode that allows
    // angles up to a full circle.
    engine::Tween::LocalRotate(rotate_transform.get(), {0, 360, 0}, 0.3, engine::RotateMode::FastBeyond360)
        ->OnComplete([self] {
            if (!self || self->poker_opening) return;
            Show(self->poker_front, false);
            // 360 and 0 show the same side; keep the angle in its usual range for the next turn.
            if (self->rotate_transform) self->rotate_transform->SetLocalEulerAngles({0, 0, 0});
        });
}

bool NormalPoker::LinkPoker(const NormalPoker* normal_poker) const {
    return normal_poker && PokerLinks(poker_number, normal_poker->poker_number);
}

void NormalPoker::SetBindings(TapBinding tap, DragBinding drag_start) {
    tap_ = std::move(tap);
    drag_start_ = std::move(drag_start);
}

// The Canvas is added on the first raise and then kept; later only overrideSorting is switched,
// and Update switches it off when the time has run out.
void NormalPoker::RaiseLayer(float seconds, int order) {
    auto* canvas = node()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = node()->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    raise_left_ = seconds;
}

void NormalPoker::Update() {
    if (raise_left_ <= 0) return;
    raise_left_ -= float(engine::Time::deltaTime());
    if (raise_left_ > 0) {
        // Asks for a frame when the raise is due to end, so the countdown finishes even if nothing
        // else moves. A raise of 0.25 after a frame of 0.1 asks for a wake in 0.15.
        engine::Pacing::RequestWakeIn(raise_left_);
        return;
    }
    engine::Pacing::RequestRedraw();
    raise_left_ = 0;
    if (auto* canvas = node()->GetComponent<engine::Canvas>()) canvas->overrideSorting = false;
}

void NormalPoker::OnPointerClick(engine::PointerEventData&) {
    if (tap_) {
        auto tap = tap_;  // the binding may replace itself
        tap(this);
    }
}

void NormalPoker::OnBeginDrag(engine::PointerEventData& data) {
    if (drag_start_) {
        // Copied like the tap binding: replacing the stored function while it runs would destroy
        // it in mid-call.
        auto drag = drag_start_;
        drag(this, data);
    }
}

}  // namespace cardeloom
