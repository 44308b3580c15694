// The victory-animation item: its look per sale state, and a tap that buys it or switches it on or off.
#include "themes/PlayAnimationUI.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/core/Node.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/StringExtension.h"
#include "themes/ThemeBaseView.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

using Corvinel::Helpers::MyAudioHelper;

// Stores its inputs before binding or drawing, because UpdateItem and Clicked read them: the index
// gives the sale state, the configuration gives picture, price and identifier.
void PlayAnimationUI::StartPlayAnimationUI(const AnimationConfig& animation, size_t catalogue_index) {
    config_animation = animation;
    index = catalogue_index;
    // The tap handler holds a handle instead of a bare this, so it can test whether the item still
    // exists before touching it.
    engine::Handle<PlayAnimationUI> self(this);
    Corvinel::BindClick(node()->Find("default/button"), [self] {
        if (self && self->ScreenAvailable()) self->Clicked();
    });
    UpdateItem();
}

bool PlayAnimationUI::OnSale() const { return ThemeHelper::PlayAnimationState(index) == ThemeSale::OnSale; }

// Reads the sale state and the switched-on list afresh on each call and sets each part either way,
// so it can be repeated after any change.
void PlayAnimationUI::UpdateItem() {
    engine::Node* item = node();
    const ThemeSale sale = ThemeHelper::PlayAnimationState(index);
    const auto& on = GameData::Get().poker_animations;
    const bool switched_on = std::find(on.begin(), on.end(), config_animation.identifier) != on.end();
    Show(item, "lock", sale == ThemeSale::Locked);
    Show(item, "default", sale != ThemeSale::Locked);
    Show(item, "default/lock", sale == ThemeSale::OnSale);
    Show(item, "default/booster_coins", sale == ThemeSale::OnSale);
    // Owning is not enough for the mark: an owned animation missing from poker_animations shows
    // neither lock, price nor mark.
    Show(item, "default/select", sale == ThemeSale::Owned && switched_on);
    SetPicture(item, "default/picture", config_animation.thumbnail);
    SetLabel(item, "default/booster_coins/label",
             Corvinel::Extensions::StringExtension::ToLongString(config_animation.number_coins));
}

void PlayAnimationUI::Clicked() {
    switch (ThemeHelper::PlayAnimationState(index)) {
        case ThemeSale::OnSale:
            // A purchase that does not go through ends here, with no sound and the item as it was.
            if (!ThemeHelper::BuyPlayAnimation(config_animation)) return;
            CenterView();
            MyAudioHelper::PlaySound("buy_theme");
            UpdateItem();
            // Sale states go by catalogue place, so a purchase here can change the following
            // item's state; the last item has no next one.
            if (PlayAnimationUI* next = next_animation.get()) next->UpdateItem();
            if (view && view->scene()) view->scene()->UpdateTabBadges();
            break;
        case ThemeSale::Owned:
            if (!ThemeHelper::SwitchPlayAnimation(config_animation)) return;
            MyAudioHelper::PlaySound("button");
            UpdateItem();
            break;
        // UpdateItem hides "default", the button's parent, on a locked item; a tap that still gets
        // here does nothing.
        case ThemeSale::Locked: break;
    }
}

}  // namespace cardeloom
