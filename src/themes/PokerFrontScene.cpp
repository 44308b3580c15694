// One face per frame into the viewer's list; the close button answers only once all 52 are laid out.
#include "themes/PokerFrontScene.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "table/NormalPoker.h"
#include "table/TableAssets.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Returns null when the popup yields no scene; otherwise the faces are still being laid out when
// the caller gets it.
PokerFrontScene* PokerFrontScene::Open(const ThemeConfig& theme, const PokerFrontData& data) {
    auto* scene = MySceneManager::GetDefault()->Popup<PokerFrontScene>("poker_front_scene",
                                                                       SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (scene) scene->StartPokerFront(theme, data);
    return scene;
}

void PokerFrontScene::StartPokerFront(const ThemeConfig& theme, const PokerFrontData& data) {
    StartRoutine(PokerFrontRunning(theme, data));
}

// Both parameters are taken by value because the routine runs on over many frames, long after the
// references given to Open may have ended. The theme screen, for one, passes a temporary for a
// front with no progress.
engine::Routine PokerFrontScene::PokerFrontRunning(ThemeConfig theme, PokerFrontData data) {
    engine::Node* content = node()->Find("main_canvas/root/scroll_view/viewport/content");
    // Card numbers run from 1 to 52. Without a content node the loop is skipped, yet the close
    // button below is still bound, so the popup can be left.
    for (int n = 1; n <= 52 && content; ++n) {
        // A completed front counts every number as bought, whatever its list holds; otherwise the
        // number must be in the list.
        const bool bought = data.completed || std::find(data.poker_numbers.begin(), data.poker_numbers.end(), n) !=
                                                  data.poker_numbers.end();
        engine::Node* slot = content->CreateChild("poker_" + std::to_string(n));
        slot->SetSizeDelta({150, 215});
        if (bought) {
            // If no card can be created the slot stays in place, empty, and the faces after it
            // keep their positions.
            if (engine::Node* card = TableAssets::CreatePoker(slot)) {
                if (auto* poker = card->GetComponent<NormalPoker>()) {
                    poker->StartPoker(theme.asset_path, n);
                    poker->StartAlpha(1);
                    poker->VisablePokerFront();
                }
                card->SetLocalPosition({0, 0, 0});
                // A card 165 units wide comes to 148.5 at this scale, just inside the slot's 150.
                card->SetLocalScale({0.9f, 0.93f, 1});
            }
        } else {
            ThemeScene::CreateItem("normal_poker_default_ui.prefab", slot);
        }
        // Waiting a frame after each slot spreads the cost of creating the cards, so the popup's
        // entry is not held up by all of them at once.
        co_await engine::NextFrame();
    }
    // The click handler holds a handle rather than the bare pointer, and tests it before asking
    // Available, so a click that comes after the scene is gone does nothing.
    engine::Handle<PokerFrontScene> self(this);
    Corvinel::BindClick(node()->Find("main_canvas/root/title_background/close_button"), [self] {
        if (self && self->Available()) MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
    });
}

}  // namespace cardeloom
