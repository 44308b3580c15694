// The options are the switches under main_canvas/root/feed_back_views, numbered in child order.
#include "services/RateFeedbackScene.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "services/MyRateHelper.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// Collects the numbers of the switches the player turns on and sends them with the star count.
// StartRateFeedback must run after the scene is opened, because it stores the stars and the
// callback and wires the buttons and switches. Every switch change goes through Flip, which edits
// the chosen list and updates the submit button to match. Submit reports and finishes the rating,
// while Cancel hands the unfinished callback back to a new star dialog.
engine::Button* ButtonAt(engine::Node* root, const char* path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void RateFeedbackScene::StartRateFeedback(int star_number, std::function<void()> callback) {
    star_number_ = star_number;
    callback_ = std::move(callback);
    chosen_.clear();
    // The listeners hold a handle and test it, so a click after the scene is gone does nothing.
    engine::Handle<RateFeedbackScene> self(this);
    if (auto* cancel = ButtonAt(node(), "main_canvas/root/layout_buttons/cancel_button")) {
        cancel->onClick.RemoveAllListeners();
        cancel->onClick.AddListener([self] {
            if (self) self->Cancel();
        });
    }
    if (auto* submit = ButtonAt(node(), "main_canvas/root/layout_buttons/sumbit_button")) {
        submit->onClick.RemoveAllListeners();
        submit->onClick.AddListener([self] {
            if (self) self->Submit();
        });
    }
    Flip(-1);  // greys the submit button
    engine::Node* views = node()->Find("main_canvas/root/feed_back_views");
    if (!views) return;
    int option = 0;
    for (engine::Node* child : views->children()) {
        auto* toggle = child->GetComponent<engine::Toggle>();
        if (!toggle) continue;
        // Only children with a switch take a number: if the second of three children has none, the
        // third becomes option 1.
        int n = option++;
        // A listener left from an earlier start would flip the option twice per change and so
        // cancel it out.
        toggle->onValueChanged.RemoveAllListeners();
        // The new state is ignored and membership is flipped, so the switches must start off for
        // the list to match them.
        toggle->onValueChanged.AddListener([self, n](bool) {
            if (self) self->Flip(n);
        });
    }
}

// Flipping 2, 0 and 2 again leaves {0}. A negative option changes nothing and only refreshes the
// submit button.
void RateFeedbackScene::Flip(int option) {
    if (option >= 0) {
        auto at = std::find(chosen_.begin(), chosen_.end(), option);
        if (at == chosen_.end()) chosen_.push_back(option);
        else chosen_.erase(at);
    }
    auto* submit = ButtonAt(node(), "main_canvas/root/layout_buttons/sumbit_button");
    if (!submit) return;
    submit->interactable = !chosen_.empty();
    if (auto* image = submit->node()->GetComponent<engine::Image>())
        image->material = chosen_.empty() ? engine::Material::Grey : engine::Material::Default;
}

void RateFeedbackScene::Submit() {
    if (chosen_.empty()) return;
    MyRateHelper::RateReport(star_number_, chosen_, "");
    // Copied to a local so that it can run after Close without reading this scene's members.
    auto callback = callback_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    if (callback) callback();
}

void RateFeedbackScene::Cancel() {
    auto callback = callback_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    // The callback is passed on, not run, since no rating has been finished yet.
    MyRateHelper::OpenRateScene(std::move(callback));
}

}  // namespace cardeloom
