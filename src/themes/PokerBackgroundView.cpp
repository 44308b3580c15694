// Builds the card-back items one per frame.
#include "themes/PokerBackgroundView.h"

#include <algorithm>

#include "data/GameData.h"
#include "framework/BundleHelper.h"
#include "themes/ThemeCatalogue.h"

namespace cardeloom {

// Walks the catalogue and creates one list entry per frame, looking up ownership for each. An
// owned back gets a started component and a handle in items_, which RefreshSelects later walks; an
// unowned one is a bare prefab that no refresh touches.
engine::Routine PokerBackgroundView::ViewRunning() {
    engine::Handle<PokerBackgroundView> self(this);
    const auto& list = ThemeCatalogue::Get().poker_backgrounds;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& owned = GameData::Get().poker_backgrounds;
        if (std::find(owned.begin(), owned.end(), list[i].identifier) == owned.end()) {
            CreateItem("theme_poker_background_disable_item.prefab", list[i].identifier);
        } else {
            auto* item =
                Attach<PokerBackgroundUI>(CreateItem("theme_poker_background_item.prefab", list[i].identifier));
            if (!Corvinel::Helpers::BundleHelper::IsAtLocal(list[i].asset_bundle)) break;
            if (item) {
                item->StartPokerBackgroundUI(list[i]);
                // Noted while building, so a tab already pressed scrolls here without waiting for
                // the rest of the list.
                if (item->Worn()) NoteInterest(item);
                items_.emplace_back(item);
            }
        }
        co_await engine::NextFrame();
        // The list may be destroyed between frames, and items_ must not be touched after that.
        if (!self) co_return;
    }
}

void PokerBackgroundView::RefreshSelects() {
    for (auto& item : items_)
        if (item) item->RefreshSelect();
}

}  // namespace cardeloom
