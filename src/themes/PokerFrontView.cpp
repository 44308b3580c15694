// Builds the card-front items one per frame, chaining each to the next, and presses the tab when done.
#include "themes/PokerFrontView.h"

#include "framework/BundleHelper.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemePackages.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

engine::Routine PokerFrontView::ViewRunning() {
    engine::Handle<PokerFrontView> self(this);
    const auto& list = ThemeCatalogue::Get().poker_fronts;
    engine::Handle<PokerFrontUI> worn;
    for (size_t i = 0; i < list.size(); ++i) {
        // Fronts are sold in order, so the list ends where a front's faces are not on the device.
        if (!Corvinel::Helpers::BundleHelper::IsAtLocal(list[i].asset_bundle)) break;
        co_await ThemePackages::Load(list[i].asset_bundle);
        if (!self) co_return;
        auto* item = Attach<PokerFrontUI>(CreateItem("theme_poker_front_item.prefab", list[i].identifier));
        if (item) {
            item->on_worn = [self] {
                if (self) self->RefreshSelects();
            };
            item->StartPokerFrontUI(list[i], i);
            if (!items_.empty() && items_.back()) items_.back()->next_poker_front = item;
            if (item->OnSale()) NoteInterest(item);
            if (item->Worn()) worn = item;
        }
        items_.emplace_back(item);
        co_await engine::NextFrame();
        if (!self) co_return;
    }
    if (worn) NoteInterest(worn.get());
    if (ThemeScene* s = scene()) s->SelectTab(0);
}

void PokerFrontView::RefreshSelects() {
    for (auto& item : items_)
        if (item) item->RefreshSelect();
}

}  // namespace cardeloom
