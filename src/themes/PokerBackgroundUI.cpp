// The card-back item: waits for its package, then shows the back; wearing it clears its red dot.
#include "themes/PokerBackgroundUI.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/core/Node.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "themes/ThemeBaseView.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

// Drives one card back from creation to being worn. Starting the item stores its theme, binds the
// tap and hands a routine to the screen through view, so view must be set first. The routine shows
// dot, picture and select mark once the package is loaded, and a successful tap refreshes the
// marks of the list.
void PokerBackgroundUI::StartPokerBackgroundUI(const ThemeConfig& theme) {
    theme_config = theme;
    engine::Handle<PokerBackgroundUI> self(this);
    Corvinel::BindClick(node(), [self] {
        if (self && self->ScreenAvailable()) self->Clicked();
    });
    Run(ShowRunning(self));
}

engine::Routine PokerBackgroundUI::ShowRunning(engine::Handle<PokerBackgroundUI> self) {
    co_await AssetbundleWithReady(self->theme_config.asset_bundle);
    // The wait polls for the package and can last long, so the item may have been destroyed
    // meanwhile.
    if (!self) co_return;
    const auto& dots = GameData::Get().poker_backgrounds_red_dot;
    if (std::find(dots.begin(), dots.end(), self->theme_config.identifier) != dots.end())
        SetRedDot(self->node(), true, {75, 120});
    SetPicture(self->node(), "background", self->theme_config.asset_path);
    self->RefreshSelect();
}

bool PokerBackgroundUI::Worn() const { return GameData::Get().select_poker_background == theme_config.identifier; }

void PokerBackgroundUI::RefreshSelect() { Show(node(), "select", Worn()); }

void PokerBackgroundUI::Clicked() {
    // A refused wear leaves dot, marks and badge as they were and plays no sound.
    if (!ThemeHelper::WearPokerBackground(theme_config)) return;
    SetRedDot(node(), false, {});
    Corvinel::Helpers::MyAudioHelper::PlaySound("button");
    if (!view) return;
    // Refreshing through the list also takes the mark off the back worn before.
    view->RefreshSelects();
    if (!ThemeHelper::HadPokerBackgroundRedDot() && view->scene()) view->scene()->RemoveTabBadge(1);
}

}  // namespace cardeloom
