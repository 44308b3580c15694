// The wand offer's buttons: the booster when the player owns one, else the video, and the close button.
#include "flow/ResurrectionScene.h"

#include "flow/MySolitaireHelper.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "rewards/BoosterHelper.h"

namespace cardeloom {

namespace {
// Offers a rescue for a stuck game and passes the result to one stored callback. StartResurrection
// shows either the booster button or the video button, and the accepted paths and the close button
// end in Answer.
constexpr const char* kMagic = "booster_magic";

}  // namespace

void ResurrectionScene::StartResurrection(std::function<void(bool)> call_back) {
    call_back_ = std::move(call_back);
    const bool owns_magic = BoosterHelper::GetBoosterNumber(kMagic) > 0;
    if (engine::Node* b = node()->Find("main_canvas/root/layout_buttons/button_booster_magic"))
        b->SetActive(owns_magic);
    if (engine::Node* v = node()->Find("main_canvas/root/layout_buttons/watch_video_button")) v->SetActive(!owns_magic);
    engine::Handle<ResurrectionScene> self(this);
    Corvinel::BindClick(node(), "main_canvas/root/layout_buttons/button_booster_magic", [self] {
        if (!self || !self->Available()) return;
        // The booster is spent only here. If that fails, the dialog stays open and unanswered.
        if (BoosterHelper::UseBooster(kMagic, 1)) self->Answer(true);
    });
    Corvinel::BindClick(node(), "main_canvas/root/layout_buttons/watch_video_button", [self] {
        if (!self || !self->Available()) return;
        MySolitaireHelper::ShowRewardVideoWithLoading([self](bool watched) {
            // An unfinished video gives no answer, so the player can try again or decline.
            if (self && watched) self->Answer(true);
        });
    });
    Corvinel::BindClick(node(), "main_canvas/root/title_background/close_button", [self] {
        if (self && self->Available()) self->Answer(false);
    });
}

void ResurrectionScene::Answer(bool paid) {
    // Moved into a local first, so the callback stays valid while the scene closes and runs only
    // after the close was requested.
    auto call_back = std::move(call_back_);
    call_back_ = nullptr;  // one answer per offer, however fast the buttons are pressed
    Corvinel::ScenesManager::MySceneManager::GetDefault()->Close(
        this, Corvinel::ScenesManager::SceneEffects::DownFadeOutEffect);
    if (call_back) call_back(paid);
}
}  // namespace cardeloom
