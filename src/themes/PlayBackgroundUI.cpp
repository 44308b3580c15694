// The table-background item: the thumbnail once its package is here; wearing the table needs its full
// package on the device, else a message says it is still downloading and nothing changes.
#include "themes/PlayBackgroundUI.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/core/Node.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/Text.h"
#include "themes/ThemeBaseView.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

using Corvinel::Localization::Text;

// The configuration is stored before the routine starts, since that reads the package name from
// it. The tap is bound first too, so the item can be tapped while "loading" still shows.
void PlayBackgroundUI::StartPlayBackgroundUI(const ThemeConfig& theme) {
    theme_config = theme;
    engine::Handle<PlayBackgroundUI> self(this);
    Corvinel::BindClick(node(), [self] {
        if (self && self->ScreenAvailable()) self->Clicked();
    });
    Show(node(), "loading", true);
    Run(ShowRunning(self));
}

// Static, with the handle passed by value: the routine keeps its own copy across the wait and can
// tell afterwards that the item is gone.
engine::Routine PlayBackgroundUI::ShowRunning(engine::Handle<PlayBackgroundUI> self) {
    co_await AssetbundleWithReady(self->theme_config.asset_bundle_thumbnail);
    if (!self) co_return;
    Show(self->node(), "loading", false);
    // Looked up after the wait, so the dot follows the list as it stands now, not as it stood when
    // the item was built.
    const auto& dots = GameData::Get().play_backgrounds_red_dot;
    if (std::find(dots.begin(), dots.end(), self->theme_config.identifier) != dots.end())
        SetRedDot(self->node(), true, {95, 95});
    SetPicture(self->node(), "background", self->theme_config.thumbnail);
    self->RefreshSelect();
}

bool PlayBackgroundUI::Worn() const { return GameData::Get().select_play_background == theme_config.identifier; }

// Derives the mark from the saved selection and keeps no flag of its own, so calling it on each
// item leaves the mark only where the identifier matches.
void PlayBackgroundUI::RefreshSelect() { Show(node(), "select", Worn()); }

void PlayBackgroundUI::Clicked() {
    using Corvinel::ScenesManager::MySceneManager;
    using Corvinel::ScenesManager::SceneEffects;
    switch (ThemeHelper::WearPlayBackground(theme_config)) {
        case ThemeHelper::WearResult::Worn:
            SetRedDot(node(), false, {});
            Corvinel::Helpers::MyAudioHelper::PlaySound("button");
            if (!view) return;
            // Goes through the view because two items change: the table worn before loses its mark
            // and this one gains it.
            view->RefreshSelects();
            // The tab keeps its badge while HadPlayBackgroundRedDot still reports true, so
            // clearing this item's dot alone may not remove it.
            if (!ThemeHelper::HadPlayBackgroundRedDot() && view->scene()) view->scene()->RemoveTabBadge(3);
            break;
        case ThemeHelper::WearResult::NotHere: {
            auto* message = MySceneManager::GetDefault()->Popup<Corvinel::ScenesManager::MessageScene>(
                "message_scene.prefab", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
            // The popup may come back null; then no message appears and the selection is still
            // unchanged.
            if (message)
                message->StartMessage(Text("start_new_game_title"), Text("asset_bundle_downloading_message"),
                                      Text("button_ok"), nullptr);
            break;
        }
        // Any other result leaves the dot, the marks and the badge alone and plays no sound.
        default: break;
    }
}

}  // namespace cardeloom
