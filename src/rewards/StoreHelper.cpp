// Both offers are the same dialog with a close button in the title and a watch button.
#include "rewards/StoreHelper.h"

#include "engine/core/Log.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "rewards/BoosterHelper.h"
#include "rewards/RewardEffects.h"
#include "services/GoogleAdHelper.h"

namespace cardeloom {

using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Opens an offer dialog and pays once its video has been watched to the end. The two public
// methods differ in the prefab and in what paid does. The watch button hands on_watched to the
// plugged-in reward_video or else to the ad service, and on success the dialog closes before paid
// runs.
void StoreHelper::ShowFree(const std::string& prefab, std::function<void()> paid) {
    auto* scene = MySceneManager::GetDefault()->Popup<BaseScene>(prefab, SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!scene) return;
    // The video can answer long after the tap, so the callbacks hold a handle and test it instead
    // of keeping the raw pointer.
    engine::Handle<BaseScene> self(scene);
    auto close = [self] {
        if (self) MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
    };
    Corvinel::BindClick(scene->node(), "main_canvas/root/title_background/close_button", [self, close] {
        if (self && self->Available()) close();
    });
    Corvinel::BindClick(scene->node(), "main_canvas/root/button_watch", [self, close, paid] {
        if (!self || !self->Available()) return;
        auto on_watched = [self, close, paid](bool watched) {
            // An unfinished video leaves the dialog open for another try; if the dialog has gone
            // meanwhile, nothing is paid.
            if (!watched || !self) return;
            close();
            if (paid) paid();
        };
        if (reward_video) reward_video(on_watched);
        else GoogleAdHelper::Get()->ShowRewardVideo(on_watched);
    });
}

void StoreHelper::ShowFreeCoins(std::function<void()> callback) {
    ShowFree("free_coins_scene.prefab", [callback] {
        BoosterHelper::CollectBoostersFromShowFreeCoins({{BoosterHelper::kCoins, kFreeCoins}}, {});
        // Runs as soon as the collect call returns; it is not handed to that call as its callback.
        if (callback) callback();
    });
}

void StoreHelper::ShowFreeMagic(std::function<void()> callback) {
    ShowFree("free_magic_scene.prefab", std::move(callback));
}

}  // namespace cardeloom
