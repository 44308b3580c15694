// The card-front list of the theme screen: item states, buying a card with its flying-card animation, and
// wearing a front.
#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "framework/BindClick.h"
#include "framework/BundleHelper.h"
#include "framework/MyAudioHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/StringExtension.h"
#include "framework/UIEffectHelper.h"
#include "table/NormalPoker.h"
#include "table/TableAssets.h"
#include "themes/PokerFrontScene.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemePackages.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

using Corvinel::Helpers::MyAudioHelper;
using Corvinel::Helpers::MyStackHelper;

namespace {

// Runs the card-front list from the screen itself, with items known by their catalogue index. The
// building routine fills front_items_ in catalogue order, and each click captures the index, which
// later finds both the theme and the node. UpdatePokerFrontItem redraws one item from the saved
// progress, and the buying routine calls it when the card's flight is over. The single buying_
// flag is shared by the items, so only one purchase runs at a time.
constexpr int kSamples[] = {11, 25, 39, 40};  // the four faces an item shows

void Show(engine::Node* item, const std::string& path, bool on) {
    if (engine::Node* n = item ? item->Find(path) : nullptr) n->SetActive(on);
}

void SetLabel(engine::Node* item, const std::string& path, const std::string& text) {
    engine::Node* n = item ? item->Find(path) : nullptr;
    if (auto* l = n ? n->GetComponent<engine::Label>() : nullptr) l->SetText(text);
}

// Changes the height only; the width set by the list is kept.
void SetHeight(engine::Node* item, float height) {
    if (item) item->SetSizeDelta({item->sizeDelta().x, height});
}

// A node without a NormalPoker is returned with no face set, so callers need to test only for
// null.
engine::Node* CreateCard(engine::Node* parent, const std::string& root, int number) {
    engine::Node* card = TableAssets::CreatePoker(parent);
    auto* poker = card ? card->GetComponent<NormalPoker>() : nullptr;
    if (!poker) return card;
    poker->StartPoker(root, number);
    poker->StartAlpha(1);
    poker->VisablePokerFront();
    return card;
}

}  // namespace

// Without a content node the loop doesn't run and the first tab is still selected at the end.
engine::Routine ThemeScene::PokerFrontViewRunning() {
    engine::Node* content = node()->Find("main_canvas/root/theme_poker_front_view/viewport/content");
    const auto& list = ThemeCatalogue::Get().poker_fronts;
    for (size_t i = 0; i < list.size() && content; ++i) {
        // Fronts are sold in order, so the list ends where a front's faces are not on the device.
        if (!Corvinel::Helpers::BundleHelper::IsAtLocal(list[i].asset_bundle)) break;
        // The faces must be loaded before the item is drawn, since its samples are cards of this
        // front.
        co_await ThemePackages::Load(list[i].asset_bundle);
        engine::Node* item = CreateItem("theme_poker_front_item.prefab", content);
        // The entry is added even when the item is null, so that positions in front_items_ keep
        // matching the catalogue.
        front_items_.emplace_back(item);
        if (item) item->SetName(list[i].identifier);
        if (item) {
            engine::Handle<ThemeScene> self(this);
            // Captures the index, not the node, and goes through a handle because the click may
            // come after the screen is gone.
            Corvinel::BindClick(item->Find("booster_coins"), [self, i] {
                if (self && self->Available() && !self->buying_) self->StartRoutine(self->BuyPokerFrontRunning(i));
            });
            Corvinel::BindClick(item->Find("poker_button"), [self, i] {
                if (self && self->Available()) self->PokerFrontClicked(i);
            });
            Corvinel::BindClick(item->Find("view_button"), [i] {
                const ThemeConfig& theme = ThemeCatalogue::Get().poker_fronts[i];
                const PokerFrontData* p = ThemeHelper::PokerFrontProgress(theme.identifier);
                // With no progress saved, the viewer gets an empty record: not completed, no
                // cards.
                PokerFrontScene::Open(theme, p ? *p : PokerFrontData{theme.identifier, false, {}});
            });
            // Must come after the entry was added above, because it looks the node up in
            // front_items_.
            UpdatePokerFrontItem(i);
        }
        co_await engine::NextFrame();
    }
    // The tab is selected only now that the list is built.
    SelectTab(0);
}

void ThemeScene::UpdatePokerFrontItem(size_t index) {
    // An index past the end or a destroyed item ends the call quietly; the buying routine relies
    // on this when it asks for index + 1.
    engine::Node* item = index < front_items_.size() ? front_items_[index].get() : nullptr;
    if (!item) return;
    const ThemeConfig& theme = ThemeCatalogue::Get().poker_fronts[index];
    const ThemeSale sale = ThemeHelper::PokerFrontState(index);
    const PokerFrontData* p = ThemeHelper::PokerFrontProgress(theme.identifier);
    // A front without a progress record counts as having no cards.
    const size_t bought = p ? p->poker_numbers.size() : 0;
    // For example, on sale with 0 cards gives lock and price, on sale with 3 gives samples, view
    // button and price, and owned gives samples and view button without a price.
    const bool faces = sale == ThemeSale::Owned || (sale == ThemeSale::OnSale && bought > 0);
    SetHeight(item, sale == ThemeSale::OnSale ? 370 : 220);
    Show(item, "poker_button/lock", !faces);
    Show(item, "booster_coins", sale == ThemeSale::OnSale);
    Show(item, "view_button", faces);
    Show(item, "poker_button/select", GameData::Get().select_poker_front == theme.identifier);
    if (sale == ThemeSale::OnSale)
        SetLabel(item, "booster_coins/label",
                 Corvinel::Extensions::StringExtension::ToLongString(ThemeHelper::NextPokerFrontPrice(theme)));
    // Owned always shows 52/52; otherwise the number of cards bought is shown, such as 3/52.
    SetLabel(item, "view_button/number_label", fmt::format("{}/52", sale == ThemeSale::Owned ? 52 : bought));
    engine::Node* layouts = item->Find("poker_button/poker_layouts");
    if (!layouts) return;
    // Old samples go before new ones are added, also when the front shows no faces and the layout
    // stays empty.
    for (auto* child : layouts->children()) engine::Destroy(child);
    if (!faces) return;
    for (int n : kSamples) {
        engine::Node* slot = layouts->CreateChild("sample");
        slot->SetSizeDelta({120, 170});
        if (engine::Node* card = CreateCard(slot, theme.asset_path, n)) card->SetLocalScale({0.72f, 0.72f, 1});
    }
}

void ThemeScene::PokerFrontClicked(size_t index) {
    const ThemeConfig& theme = ThemeCatalogue::Get().poker_fronts[index];
    // Tapping the front already worn ends here, without sound or refresh.
    if (GameData::Get().select_poker_front == theme.identifier) return;
    if (!ThemeHelper::WearPokerFront(theme)) return;
    MyAudioHelper::PlaySound("button");
    // The marks of the other items must change too, as the front worn before loses its own.
    RefreshSelects();
}

// Waits, pays, flies the card and only then redraws, so the new count appears after the animation.
engine::Routine ThemeScene::BuyPokerFrontRunning(size_t index) {
    // Set before the first wait, so a second tap on any buy button is dropped until the routine
    // ends.
    buying_ = true;
    // Input is marked busy for the same half second that the routine waits.
    MyStackHelper::AppendInputBusy(0.5f, nullptr);
    co_await engine::Wait(0.5);
    // A copy, so the theme stays usable across the waits below.
    const ThemeConfig theme = ThemeCatalogue::Get().poker_fronts[index];
    const PokerFrontData* before = ThemeHelper::PokerFrontProgress(theme.identifier);
    // The count must be taken before the purchase, which changes it; it tells below whether this
    // was the first card.
    const size_t bought_before = before ? before->poker_numbers.size() : 0;
    int number = 0;
    if (!ThemeHelper::BuyPokerFront(theme, &number)) {
        // A failed purchase must release the flag too, or no front could be bought again on this
        // screen.
        buying_ = false;
        co_return;
    }
    MyStackHelper::AppendInputBusy(0.1f, nullptr);
    const PokerFrontData* after = ThemeHelper::PokerFrontProgress(theme.identifier);
    const bool completed = after && after->completed;
    // The card just bought rises from the item, turning, and fades away.
    engine::Node* overlay = Corvinel::Helpers::UIEffectHelper::Get(32767);
    engine::Node* item = front_items_[index].get();
    if (engine::Node* card = overlay && item ? CreateCard(overlay, theme.asset_path, number) : nullptr) {
        // The flight starts at the buy button, or at the item itself when the button is missing.
        card->SetPosition(item->Find("booster_coins") ? item->Find("booster_coins")->position() : item->position());
        MyAudioHelper::PlaySound("unlock_card");
        auto* group = card->GetComponent<engine::CanvasGroup>();
        if (!group) group = card->AddComponent<engine::CanvasGroup>();
        // Starts invisible, so that the fade below brings the card in over 0.25 s.
        group->alpha = 0;
        engine::Tween::LocalMoveY(card, card->localPosition().y + 100, 0.7);
        // One and a half turns about the y axis; FastBeyond360 keeps the angle from being cut to
        // its shortest form.
        engine::Tween::LocalRotate(card, {0, 540, 0}, 0.7, engine::RotateMode::FastBeyond360);
        engine::Fade(group, 1, 0.25);
        // The overlay may drop the card during the waits, so each later step asks the handle
        // first.
        engine::Handle<engine::Node> h(card);
        // Fading out from 0.5 s to 0.75 s overlaps the end of the 0.7 s rise and leaves no
        // movement running when the card is destroyed.
        co_await engine::Wait(0.5);
        if (h) {
            engine::Fade(h->GetComponent<engine::CanvasGroup>(), 0, 0.25);
            engine::Tween::Scale(h.get(), 0.5f, 0.25);
            co_await engine::Wait(0.25);
            if (h) engine::Destroy(h.get());
        }
    }
    UpdatePokerFrontItem(index);
    // The first card of a front also wears it, so the select marks have to move; later cards leave
    // them alone.
    if (bought_before == 0) RefreshSelects();
    UpdateTabBadges();
    if (completed) {
        co_await engine::Wait(0.5);
        // Fronts are sold in order, so completing this one can change the state of the next. After
        // the last front the index is out of range and nothing happens.
        UpdatePokerFrontItem(index + 1);
    }
    // Released only after the next front is redrawn, so no purchase can start in between.
    buying_ = false;
}

}  // namespace cardeloom
