// The button's own handler runs too: the tutorial only listens beside it, so the press does what it always does.
#include "tutorial/ButtonTutorial.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EscapeInputHelper.h"

namespace cardeloom {

void ButtonTutorial::Begin(engine::Node* button, std::string busy_key, std::function<void()> callback) {
    button_ = button;
    busy_key_ = std::move(busy_key);
    callback_ = std::move(callback);
    Corvinel::Helpers::EscapeInputHelper::Get()->AppendBusy(busy_key_);
    // The pointed-at button must not scroll away under the mask's hole.
    if (auto* list = button ? button->GetComponentInParent<engine::ScrollRect>() : nullptr) {
        scroll_ = list;
        scroll_horizontal_ = list->horizontal;
        scroll_vertical_ = list->vertical;
        list->horizontal = list->vertical = false;
        list->StopMovement();
    }
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) {
        clickable_ = b;
        engine::Handle<ButtonTutorial> self(this);
        click_listener_ = b->onClick.AddListener([self] {
            if (self) self->End();
        });
    }
    StartRoutine(WatchRunning());
}

engine::Routine ButtonTutorial::WatchRunning() {
    for (;;) {
        co_await engine::EndOfFrame();
        engine::Node* b = button_.get();
        if (!b || b->IsDestroying() || !b->activeInHierarchy()) {
            End();
            co_return;
        }
    }
}

void ButtonTutorial::RestoreScroll() {
    if (auto* list = scroll_.get()) {
        list->horizontal = scroll_horizontal_;
        list->vertical = scroll_vertical_;
    }
    scroll_ = {};
}

void ButtonTutorial::End() {
    if (ended_) return;
    ended_ = true;
    RestoreScroll();
    if (auto* b = clickable_.get()) b->onClick.RemoveListener(click_listener_);
    if (auto* escape = Corvinel::Helpers::EscapeInputHelper::Get()) escape->RemoveBusy(busy_key_);
    auto callback = std::move(callback_);
    if (node() && node()->world()) node()->world()->Destroy(node());
    if (callback) callback();
}

void ButtonTutorial::OnDestroy() {
    // Destroyed with its canvas before the button was pressed: the back key must not stay held.
    if (ended_) return;
    ended_ = true;
    RestoreScroll();
    if (auto* b = clickable_.get()) b->onClick.RemoveListener(click_listener_);
    if (auto* escape = Corvinel::Helpers::EscapeInputHelper::Get()) escape->RemoveBusy(busy_key_);
}

}  // namespace cardeloom
