// Builds the victory-animation items one per frame, each loading its picture's package first.
#include "themes/PlayAnimationView.h"

#include "framework/BundleHelper.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemePackages.h"

namespace cardeloom {

engine::Routine PlayAnimationView::ViewRunning() {
    engine::Handle<PlayAnimationView> self(this);
    const auto& list = ThemeCatalogue::Get().poker_animations;
    for (size_t i = 0; i < list.size(); ++i) {
        // Stops instead of skipping, so the list has no gaps: if the third package is absent, two
        // items are built even when the fourth is present.
        if (!Corvinel::Helpers::BundleHelper::IsAtLocal(list[i].asset_bundle)) break;
        co_await ThemePackages::Load(list[i].asset_bundle);
        if (!self) co_return;
        auto* item = Attach<PlayAnimationUI>(CreateItem("theme_poker_animation_item.prefab", list[i].identifier));
        if (item) {
            item->StartPlayAnimationUI(list[i], i);
            // Links each item to its follower, which a purchase redraws.
            if (!items_.empty() && items_.back()) items_.back()->next_animation = item;
            if (item->OnSale()) NoteInterest(item);
        }
        // A failed item is stored as an empty handle, so its follower finds nothing to link to and
        // indexes still match the catalogue.
        items_.emplace_back(item);
        co_await engine::NextFrame();
        if (!self) co_return;
    }
}

}  // namespace cardeloom
