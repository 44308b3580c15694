// The dialog's children come from rate_scene.prefab: play_lights (the stars), message_label, title_label_1..5
// and layout_buttons/close_button and rate_button.
#include "services/RateScene.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/PlatformHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "services/MyRateHelper.h"
#include "services/RateFeedbackScene.h"
#include "services/RateStarsView.h"

namespace cardeloom {

using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// Leads the player from picking a star to either the store page or the complaint dialog. StartRate
// listens to the star widget, each pick rebinds the rate button to the picked number, and pressing
// that button calls Rate. Five stars start a timed routine that opens the store, closes the
// dialog, runs the callback and reports. Fewer stars pass the callback on to the complaint dialog,
// which then decides when the rating is finished.
engine::Button* ButtonAt(engine::Node* root, const char* path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<engine::Button>() : nullptr;
}

// A button that cannot be pressed yet is drawn grey.
void SetLive(engine::Button* button, bool live) {
    // Null is accepted, so the result of a lookup can be passed in directly.
    if (!button) return;
    button->interactable = live;
    if (auto* image = button->node()->GetComponent<engine::Image>())
        image->material = live ? engine::Material::Default : engine::Material::Grey;
}
}  // namespace

void RateScene::StartRate(std::function<void()> callback) {
    callback_ = std::move(callback);
    engine::Node* lights = node()->Find("main_canvas/root/play_lights");
    auto* stars = lights ? lights->GetComponent<RateStarsView>() : nullptr;
    if (!stars) return;
    // There is no number to rate with until the first pick, so the button starts dead.
    SetLive(ButtonAt(node(), "main_canvas/root/layout_buttons/rate_button"), false);
    engine::Handle<RateScene> self(this);
    stars->onRate.RemoveAllListeners();
    stars->onRate.AddListener([self](int n) {
        if (self) self->Picked(n);
    });
    if (auto* close = ButtonAt(node(), "main_canvas/root/layout_buttons/close_button")) {
        close->onClick.RemoveAllListeners();
        // Closing without a rating asks again at the next threshold.
        close->onClick.AddListener([self] {
            if (self) MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
        });
    }
}

// Runs again whenever the player changes the pick. For n = 3 only title_label_3 stays active, and
// the opening message is hidden.
void RateScene::Picked(int n) {
    if (engine::Node* message = node()->Find("main_canvas/root/message_label")) message->SetActive(false);
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* title = node()->Find("main_canvas/root/title_label_" + std::to_string(i)))
            title->SetActive(i == n);
    auto* rate = ButtonAt(node(), "main_canvas/root/layout_buttons/rate_button");
    if (!rate) return;
    SetLive(rate, true);
    // Without this, picking 2 and then 5 would leave both listeners, and one press would rate
    // twice.
    rate->onClick.RemoveAllListeners();
    engine::Handle<RateScene> self(this);
    rate->onClick.AddListener([self, n] {
        if (self) self->Rate(n);
    });
}

void RateScene::Rate(int n) {
    // Unhooked at once, so a second press during the store wait cannot start another rating.
    if (auto* rate = ButtonAt(node(), "main_canvas/root/layout_buttons/rate_button"))
        rate->onClick.RemoveAllListeners();
    if (n == 5) {
        BaseScene* waiting = MySceneManager::GetFront()->Popup<BaseScene>("waiting_scene.prefab");
        // The popup travels as a handle, because it may be gone by the time the routine wants to
        // close it.
        StartRoutine(StoreRunning(engine::Handle<BaseScene>(waiting)));
        return;
    }
    // Taken before Close, because it is still needed for the next dialog.
    auto callback = callback_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    auto* feedback = MySceneManager::GetDefault()->Popup<RateFeedbackScene>(
        "rate_feedback_scene.prefab", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (feedback) feedback->StartRateFeedback(n, std::move(callback));
}

// The store opens after 0.5 seconds and the dialogs close after another 0.5, with the waiting
// scene up from the start.
engine::Routine RateScene::StoreRunning(engine::Handle<BaseScene> waiting) {
    co_await engine::Wait(kStoreWait);
    Corvinel::Platform::PlatformHelper::RateApp();
    co_await engine::Wait(kStoreWait);
    if (waiting) MySceneManager::GetFront()->Close(waiting.get());
    // From here on the routine uses only this local copy, so the code after Close reads no member
    // of the dialog.
    auto callback = callback_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    if (callback) callback();
    // Five stars have no complaint step, so the options and the text are empty.
    MyRateHelper::RateReport(5, {}, "");
}

}  // namespace cardeloom
