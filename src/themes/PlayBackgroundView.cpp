// Builds the table-background items one per frame, without stopping: a table still on its way shows
// "loading" until its thumbnail arrives.
#include "themes/PlayBackgroundView.h"

#include <algorithm>

#include "data/GameData.h"
#include "themes/ThemeCatalogue.h"

namespace cardeloom {

engine::Routine PlayBackgroundView::ViewRunning() {
    engine::Handle<PlayBackgroundView> self(this);
    const auto& list = ThemeCatalogue::Get().play_backgrounds;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& owned = GameData::Get().play_backgrounds;
        if (std::find(owned.begin(), owned.end(), list[i].identifier) == owned.end()) {
            CreateItem("theme_play_background_disable_item.prefab", list[i].identifier);
        } else if (auto* item =
                       Attach<PlayBackgroundUI>(CreateItem("theme_play_background_item.prefab", list[i].identifier))) {
            item->StartPlayBackgroundUI(list[i]);
            if (item->Worn()) NoteInterest(item);
            items_.emplace_back(item);
        }
        co_await engine::NextFrame();
        if (!self) co_return;
    }
}

void PlayBackgroundView::RefreshSelects() {
    for (auto& item : items_)
        if (item) item->RefreshSelect();
}

}  // namespace cardeloom
