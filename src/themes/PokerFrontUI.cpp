// The card-front item: sale states, buying a card (the card just bought rises from the item, turning, and
// fades away), wearing, and the viewer of its 52 faces.
#include "themes/PokerFrontUI.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/MyStackHelper.h"
#include "framework/StringExtension.h"
#include "framework/UIEffectHelper.h"
#include "table/NormalPoker.h"
#include "table/TableAssets.h"
#include "themes/PokerFrontScene.h"
#include "themes/ThemeBaseView.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

using Corvinel::Helpers::MyAudioHelper;
using Corvinel::Helpers::MyStackHelper;

namespace {

// Runs one card front in the list: it derives the item's look from the sale state and the cards
// bought, and reacts to its three buttons. UpdateItem redraws everything from the saved progress,
// so it is called at the start and again after each purchase. BuyRunning takes the purchase
// through wait, payment, flight and redraw, with buying_ blocking a second one on the same item.
// Changes that concern other items go out through on_worn, view and next_poker_front.
constexpr int kSamples[] = {11, 25, 39, 40};  // the four faces an item shows

// Gives null only when no card node could be made; a node without a NormalPoker comes back as it
// is, with no face set.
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

void PokerFrontUI::StartPokerFrontUI(const ThemeConfig& theme, size_t catalogue_index) {
    theme_config = theme;
    index = catalogue_index;
    engine::Handle<PokerFrontUI> self(this);
    // The handle is tested first because the click can outlive the item; buying_ then drops taps
    // while a purchase is still running.
    Corvinel::BindClick(node()->Find("booster_coins"), [self] {
        if (self && !self->buying_ && self->ScreenAvailable()) self->Run(self->BuyRunning());
    });
    Corvinel::BindClick(node()->Find("poker_button"), [self] {
        if (self && self->ScreenAvailable()) self->Wear();
    });
    Corvinel::BindClick(node()->Find("view_button"), [self] {
        if (!self) return;
        const PokerFrontData* p = ThemeHelper::PokerFrontProgress(self->theme_config.identifier);
        // A front with no progress record opens with an empty one made here: not completed, no
        // cards.
        PokerFrontScene::Open(self->theme_config, p ? *p : PokerFrontData{self->theme_config.identifier, false, {}});
    });
    UpdateItem();
}

bool PokerFrontUI::OnSale() const { return ThemeHelper::PokerFrontState(index) == ThemeSale::OnSale; }

bool PokerFrontUI::Worn() const { return GameData::Get().select_poker_front == theme_config.identifier; }

void PokerFrontUI::UpdateItem() {
    engine::Node* item = node();
    const ThemeSale sale = ThemeHelper::PokerFrontState(index);
    const PokerFrontData* p = ThemeHelper::PokerFrontProgress(theme_config.identifier);
    // No progress record counts as zero cards bought.
    const size_t bought = p ? p->poker_numbers.size() : 0;
    // On sale with 0 cards the item still shows the lock, but with the price beside it; from the
    // first card on it shows sample faces and the view button.
    const bool faces = sale == ThemeSale::Owned || (sale == ThemeSale::OnSale && bought > 0);
    // The width is kept; the item on sale is taller, 370 against 220, and shows the buy button.
    item->SetSizeDelta({item->sizeDelta().x, sale == ThemeSale::OnSale ? 370.f : 220.f});
    Show(item, "poker_button/lock", !faces);
    Show(item, "booster_coins", sale == ThemeSale::OnSale);
    Show(item, "view_button", faces);
    RefreshSelect();
    if (sale == ThemeSale::OnSale)
        SetLabel(item, "booster_coins/label",
                 Corvinel::Extensions::StringExtension::ToLongString(ThemeHelper::NextPokerFrontPrice(theme_config)));
    // An owned front reads 52/52 whatever its record holds; one on sale with 7 cards reads 7/52.
    SetLabel(item, "view_button/number_label", fmt::format("{}/52", sale == ThemeSale::Owned ? 52 : bought));
    engine::Node* layouts = item->Find("poker_button/poker_layouts");
    if (!layouts) return;
    // The samples are rebuilt on each update, so the old ones must go first or they would pile up.
    // A locked front stops after this with an empty layout.
    for (auto* child : layouts->children()) engine::Destroy(child);
    if (!faces) return;
    for (int n : kSamples) {
        engine::Node* slot = layouts->CreateChild("sample");
        slot->SetSizeDelta({120, 170});
        if (engine::Node* card = CreateCard(slot, theme_config.asset_path, n)) card->SetLocalScale({0.72f, 0.72f, 1});
    }
}

void PokerFrontUI::RefreshSelect() { Show(node(), "poker_button/select", Worn()); }

void PokerFrontUI::Wear() {
    // Tapping the worn front does nothing, not even a sound; on_worn is called only after a
    // successful change.
    if (Worn() || !ThemeHelper::WearPokerFront(theme_config)) return;
    MyAudioHelper::PlaySound("button");
    if (on_worn) on_worn();
}

// The order matters: the count is read before the purchase, the item is redrawn after the flight,
// and the next front is updated last. After each wait the item is checked, since it may have been
// destroyed.
engine::Routine PokerFrontUI::BuyRunning() {
    engine::Handle<PokerFrontUI> self(this);
    buying_ = true;
    MyStackHelper::AppendInputBusy(0.5f, nullptr);
    co_await engine::Wait(0.5);
    if (!self) co_return;
    const PokerFrontData* before = ThemeHelper::PokerFrontProgress(theme_config.identifier);
    // Kept as a number because the purchase changes the progress; 0 here means this is the front's
    // first card.
    const size_t bought_before = before ? before->poker_numbers.size() : 0;
    int number = 0;
    if (!ThemeHelper::BuyPokerFront(theme_config, &number)) {
        // Without this reset a failed purchase would block the item's buy button for good.
        buying_ = false;
        co_return;
    }
    MyStackHelper::AppendInputBusy(0.1f, nullptr);
    const PokerFrontData* after = ThemeHelper::PokerFrontProgress(theme_config.identifier);
    // Read before the flight, so the pointer into the progress data isn't used after a wait.
    const bool completed = after && after->completed;
    engine::Node* from = node()->Find("booster_coins");
    co_await FlyBoughtCardRunning(theme_config.asset_path, (from ? from : node())->position(), number);
    if (!self) co_return;
    UpdateItem();
    // The first card bought wore the front.
    if (bought_before == 0 && on_worn) on_worn();
    if (ThemeBaseView* v = view.get(); v && v->scene()) v->scene()->UpdateTabBadges();
    if (completed) {
        co_await engine::Wait(0.5);
        if (!self) co_return;
        // The last item has no next one, so the handle is empty and the step is skipped.
        if (PokerFrontUI* next = next_poker_front.get()) {
            next->UpdateItem();
            next->CenterView();
        }
    }
    buying_ = false;
}

// Takes its arguments by value and is static, so the flight reads nothing of the item while it
// waits.
engine::Routine PokerFrontUI::FlyBoughtCardRunning(std::string asset_path, engine::Vec3 from, int number) {
    engine::Node* overlay = Corvinel::Helpers::UIEffectHelper::Get(32767);
    engine::Node* card = overlay ? CreateCard(overlay, asset_path, number) : nullptr;
    if (!card) co_return;
    card->SetPosition(from);
    MyAudioHelper::PlaySound("unlock_card");
    auto* group = card->GetComponent<engine::CanvasGroup>();
    if (!group) group = card->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    engine::Tween::LocalMoveY(card, card->localPosition().y + 100, 0.7);
    // 540 degrees is one and a half turns; FastBeyond360 keeps the full angle instead of taking
    // the shortest way round.
    engine::Tween::LocalRotate(card, {0, 540, 0}, 0.7, engine::RotateMode::FastBeyond360);
    engine::Fade(group, 1, 0.25);
    engine::Handle<engine::Node> h(card);
    // The fade-out starts at 0.5 s and ends at 0.75 s, just after the 0.7 s rise and turn are
    // done, so the card is destroyed with no movement left.
    co_await engine::Wait(0.5);
    if (!h) co_return;
    engine::Fade(h->GetComponent<engine::CanvasGroup>(), 0, 0.25);
    engine::Tween::Scale(h.get(), 0.5f, 0.25);
    co_await engine::Wait(0.25);
    if (h) engine::Destroy(h.get());
}

}  // namespace cardeloom
