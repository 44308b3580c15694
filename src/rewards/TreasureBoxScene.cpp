// The message names the stars still missing; the close button drops the dialog out.
#include "rewards/TreasureBoxScene.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/Text.h"
#include "rewards/RewardEffects.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// The texts are filled in after the popup exists, because StartTreasureBox looks up its nodes; a
// null popup is passed on to the caller.
TreasureBoxScene* TreasureBoxScene::Open(const TreasureBoxConfig& box, int stars) {
    auto* scene = MySceneManager::GetDefault()->Popup<TreasureBoxScene>("treasure_box_scene",
                                                                        SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (scene) scene->StartTreasureBox(box, stars);
    return scene;
}

void TreasureBoxScene::StartTreasureBox(const TreasureBoxConfig& box, int stars) {
    std::string pattern = Corvinel::Localization::Text("treasure_box_message");
    // Never below zero: a box of 10 with 7 stars gives 3, and with 12 stars gives 0.
    std::string missing = std::to_string(std::max(box.level_star - stars, 0));
    std::string text;
    // The pattern comes from the translations, so it is checked only at run time. A malformed
    // placeholder throws, and the dialog then shows the raw pattern followed by the number.
    try {
        text = fmt::format(fmt::runtime(pattern), missing);
    } catch (const std::exception&) {
        text = pattern + " " + missing;
    }
    RewardEffects::SetText(node(), "main_canvas/root/message_background/message_label", text);
    int coins = 0;
    // Negative cells count as zero, so 100, -1 and 50 show 150.
    for (int c : {box.booster_coins_1, box.booster_coins_2, box.booster_coins_3}) coins += std::max(c, 0);
    RewardEffects::SetText(node(), "main_canvas/root/contents/coins/label",
                           Corvinel::Extensions::StringExtension::ToLongString(coins));
    if (engine::Node* theme = node()->Find("main_canvas/root/contents/theme"))
        theme->SetActive(box.play_background || box.poker_background);
    // A click can outlive the dialog, so the handler holds a handle; Available keeps it from
    // closing a screen that is not ready for it.
    engine::Handle<TreasureBoxScene> self(this);
    Corvinel::BindClick(node(), "main_canvas/root/close_button", [self] {
        if (self && self->Available()) MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
    });
}

}  // namespace cardeloom
