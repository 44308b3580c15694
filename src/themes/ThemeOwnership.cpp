// Ownership and selection: card fronts bought card by card and animations bought in catalogue order, backs and
// table backgrounds won from boxes or given when no box is left to give them, and the badges.
#include <algorithm>

#include "data/GameData.h"
#include "engine/random/Random.h"
#include "framework/BundleHelper.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeShop.h"

namespace cardeloom {

// The shop's callbacks may be unset, so the code in this file tests each one before calling it.
// Without a coins callback the balance counts as 0.
ThemeShop& ThemeShop::Get() {
    static ThemeShop shop;
    return shop;
}

namespace {
bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
int Coins() { return ThemeShop::Get().coins ? ThemeShop::Get().coins() : 0; }
// A price of 0 or less succeeds without touching the coins. For a real price, a missing or
// refusing use_coins opens the free-coins dialog and returns false, so callers must not hand
// anything over before this returns true.
bool Spend(int price) {
    if (price <= 0) return true;
    if (ThemeShop::Get().use_coins && ThemeShop::Get().use_coins(price)) return true;
    if (ThemeShop::Get().show_free_coins) ThemeShop::Get().show_free_coins(nullptr);
    return false;
}
bool Completed(const std::string& id) {
    const PokerFrontData* p = ThemeHelper::PokerFrontProgress(id);
    return p && p->completed;
}
}  // namespace

// The pointer leads into the saved vector, and adding a progress entry can move the elements.
// Fetch it again after any insertion.
PokerFrontData* ThemeHelper::PokerFrontProgress(const std::string& identifier) {
    for (auto& p : GameData::Get().poker_fronts)
        if (p.identifier == identifier) return &p;
    return nullptr;
}

// Fronts are sold in a chain, each opened by completing the one before it. With A completed and B
// and C not, A is Owned, B is OnSale and C is Locked. An index past the end is Locked, which also
// turns away fronts the catalogue does not list.
ThemeSale ThemeHelper::PokerFrontState(size_t index) {
    const auto& fronts = ThemeCatalogue::Get().poker_fronts;
    if (index >= fronts.size()) return ThemeSale::Locked;
    if (Completed(fronts[index].identifier)) return ThemeSale::Owned;
    if (index == 0 || Completed(fronts[index - 1].identifier)) return ThemeSale::OnSale;
    return ThemeSale::Locked;
}

// The price goes by how many cards of this front are already bought: with 3 bought it is
// PriceOf(3), and with no progress entry PriceOf(0).
int ThemeHelper::NextPokerFrontPrice(const ThemeConfig& front) {
    const PokerFrontData* p = PokerFrontProgress(front.identifier);
    return ThemeCatalogue::Get().PriceOf(p ? p->poker_numbers.size() : 0);
}

bool ThemeHelper::BuyPokerFront(const ThemeConfig& front, int* bought_number) {
    const auto& fronts = ThemeCatalogue::Get().poker_fronts;
    size_t index = 0;
    while (index < fronts.size() && fronts[index].identifier != front.identifier) ++index;
    // A front not found in the catalogue leaves index equal to the size, which PokerFrontState
    // reports as Locked.
    if (PokerFrontState(index) != ThemeSale::OnSale) return false;
    // This is the last point of refusal. The price is taken before the new card is added, because
    // the card count sets it; once the coins are spent, the purchase goes through.
    if (!Spend(NextPokerFrontPrice(front))) return false;
    PokerFrontData* p = PokerFrontProgress(front.identifier);
    if (!p) p = &GameData::Get().poker_fronts.emplace_back(PokerFrontData{front.identifier, false, {}});
    // The numbers from 1 to 52 not yet drawn, so no card is bought twice. The list has at least
    // one entry, because the 52nd card sets completed and a completed front is no longer on sale.
    std::vector<int> left;
    for (int n = 1; n <= 52; ++n)
        if (std::find(p->poker_numbers.begin(), p->poker_numbers.end(), n) == p->poker_numbers.end()) left.push_back(n);
    // Range's upper bound has to be exclusive here. With 51 cards bought, left holds one number
    // and the index must be 0.
    const int number = left[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(left.size())))];
    p->poker_numbers.push_back(number);
    if (bought_number) *bought_number = number;
    const bool first = p->poker_numbers.size() == 1;
    // The completed flag replaces the list of 52 numbers, so readers must test the flag before
    // searching the list. Adding the next front's entry can move this one, so p is not used after
    // it.
    if (p->poker_numbers.size() >= 52) {
        p->poker_numbers.clear();
        p->completed = true;
        // The next front goes on sale with its own progress entry.
        if (index + 1 < fronts.size() && !PokerFrontProgress(fronts[index + 1].identifier))
            GameData::Get().poker_fronts.push_back(PokerFrontData{fronts[index + 1].identifier, false, {}});
    }
    // The first card puts the front on at once, and WearPokerFront does its own refresh. For later
    // cards the refresh below is needed only if this front is worn: the drawn card's cached folder
    // still points to the last front.
    if (first && WearPokerFront(front)) return true;
    if (GameData::Get().select_poker_front == front.identifier) UpdateThemePokerFront();
    return true;
}

bool ThemeHelper::WearPokerFront(const ThemeConfig& front) {
    GameData& g = GameData::Get();
    if (g.select_poker_front == front.identifier) return false;
    const PokerFrontData* p = PokerFrontProgress(front.identifier);
    if (!p) return false;
    // A completed front needs no other to fill its gaps, so the last front is left as it was.
    if (p->completed) {
        g.select_poker_front = front.identifier;
    } else {
        if (p->poker_numbers.empty()) return false;
        // The front worn until now supplies the cards not yet bought. Going from A to B with 3
        // cards of B bought, the other 49 keep A's faces. This must be saved before the next line
        // overwrites it.
        g.select_poker_front_last = g.select_poker_front;
        g.select_poker_front = front.identifier;
    }
    UpdateThemePokerFront();
    return true;
}

ThemeSale ThemeHelper::PlayAnimationState(size_t index) {
    const auto& list = ThemeCatalogue::Get().poker_animations;
    if (index >= list.size()) return ThemeSale::Locked;
    // Ownership is read from the unlock list. The poker_animations list holds only those switched
    // on, so an animation that is switched off still counts as owned and still opens the next one.
    const auto& owned = GameData::Get().poker_animations_unlock;
    if (Has(owned, list[index].identifier)) return ThemeSale::Owned;
    if (index == 0 || Has(owned, list[index - 1].identifier)) return ThemeSale::OnSale;
    return ThemeSale::Locked;
}

bool ThemeHelper::BuyPlayAnimation(const AnimationConfig& animation) {
    const auto& list = ThemeCatalogue::Get().poker_animations;
    size_t index = 0;
    while (index < list.size() && list[index].identifier != animation.identifier) ++index;
    // An animation already owned is refused here too, which keeps the lists below free of
    // duplicates.
    if (PlayAnimationState(index) != ThemeSale::OnSale) return false;
    if (!Spend(animation.number_coins)) return false;
    GameData& g = GameData::Get();
    g.poker_animations_unlock.push_back(animation.identifier);
    g.poker_animations.push_back(animation.identifier);
    g.bedisplayed_animations.push_back(animation.identifier);
    return true;
}

bool ThemeHelper::SwitchPlayAnimation(const AnimationConfig& animation) {
    GameData& g = GameData::Get();
    if (!Has(g.poker_animations_unlock, animation.identifier)) return false;
    if (Has(g.poker_animations, animation.identifier)) {
        // The last animation switched on cannot be switched off. An empty list would make
        // StartInitialized take the player for a new one and replace the owned animations with the
        // free default.
        if (g.poker_animations.size() <= 1) return false;
        std::erase(g.poker_animations, animation.identifier);
    } else {
        g.poker_animations.push_back(animation.identifier);
    }
    return true;
}

// Nothing here loads the back's package, so the first back is shown if the chosen sprite is not
// loaded yet.
bool ThemeHelper::WearPokerBackground(const ThemeConfig& back) {
    GameData& g = GameData::Get();
    if (g.select_poker_background == back.identifier || !Has(g.poker_backgrounds, back.identifier)) return false;
    std::erase(g.poker_backgrounds_red_dot, back.identifier);
    g.select_poker_background = back.identifier;
    UpdateThemePokerBackground();
    return true;
}

ThemeHelper::WearResult ThemeHelper::WearPlayBackground(const ThemeConfig& table) {
    GameData& g = GameData::Get();
    if (g.select_play_background == table.identifier) return WearResult::AlreadyWorn;
    if (!Has(g.play_backgrounds, table.identifier)) return WearResult::NotOwned;
    // Checked before anything is saved, so a table background whose package is not on the device
    // leaves both the selection and its badge unchanged.
    if (!Corvinel::Helpers::BundleHelper::IsAtLocal(table.asset_bundle)) return WearResult::NotHere;
    std::erase(g.play_backgrounds_red_dot, table.identifier);
    g.select_play_background = table.identifier;
    // The selection is saved before the load starts, because the callback reads it. Worn therefore
    // means the choice was accepted; the function does not wait for the picture to appear.
    Corvinel::Helpers::BundleHelper::LoadDefaultBundles(table.asset_bundle, [] {
        UpdatePlayBackground();
        UpdateThemePlayBackground();
        // Releasing comes last, after the screen has switched to the new picture. Since the
        // selection already names the new background, the previous one's package no longer counts
        // as worn.
        DestoryPlayBackground();
    });
    return WearResult::Worn;
}

// Gives the player outright the themes that the remaining boxes are too few to hand out. It adds
// only unowned themes, and no badge is set for them.
void ThemeHelper::UpdateRemianTheme() {
    int a = 0, b = 0;
    // Both counts stay 0 if the callback is unset, and then every unowned table background and
    // card back is given.
    if (ThemeShop::Get().remain_treasure_box_reward) ThemeShop::Get().remain_treasure_box_reward(a, b);
    GameData& g = GameData::Get();
    auto give = [](const std::vector<ThemeConfig>& list, std::vector<std::string>& owned, int remaining) {
        std::vector<std::string> unowned;
        for (auto& t : list)
            if (!Has(owned, t.identifier)) unowned.push_back(t.identifier);
        // Gives from the front of the catalogue until as many unowned themes are left as there are
        // boxes. With 5 unowned and 3 remaining, the first two are given. A negative count is
        // treated as 0, and the loop ends at the latest when i reaches the size, so the unsigned
        // subtraction does not wrap.
        for (size_t i = 0; unowned.size() - i > static_cast<size_t>(std::max(remaining, 0)); ++i)
            owned.push_back(unowned[i]);
    };
    give(ThemeCatalogue::Get().play_backgrounds, g.play_backgrounds, a);
    give(ThemeCatalogue::Get().poker_backgrounds, g.poker_backgrounds, b);
}

bool ThemeHelper::HadPlayBackgroundRedDot() { return !GameData::Get().play_backgrounds_red_dot.empty(); }
bool ThemeHelper::HadPokerBackgroundRedDot() { return !GameData::Get().poker_backgrounds_red_dot.empty(); }
bool ThemeHelper::HadRedDot() { return HadPlayBackgroundRedDot() || HadPokerBackgroundRedDot(); }

// Only the first unowned animation decides, because it is the next one in the chain; a cheaper one
// further on does not raise the badge.
bool ThemeHelper::HasPlayAnimationRedDot() {
    for (auto& a : ThemeCatalogue::Get().poker_animations)
        if (!Has(GameData::Get().poker_animations_unlock, a.identifier)) return Coins() >= a.number_coins;
    return false;
}

// Compares the coins with the next card of the first front not completed, not with the cost of the
// whole front.
bool ThemeHelper::HasPokerFrontRedDot() {
    for (auto& f : ThemeCatalogue::Get().poker_fronts)
        if (!Completed(f.identifier)) return Coins() >= NextPokerFrontPrice(f);
    return false;
}

namespace {
// Treasure boxes hand out themes in catalogue order, skipping what the record already owns.
std::optional<ThemeRewardItem> FirstUnowned(const std::vector<ThemeConfig>& rows, const std::vector<std::string>& owned,
                                            bool thumbnail) {
    for (const auto& row : rows) {
        if (Has(owned, row.identifier)) continue;
        // A table background is announced by its thumbnail, so the reward can be shown without the
        // package of the full picture.
        if (thumbnail) return ThemeRewardItem{row.identifier, row.thumbnail, row.asset_bundle_thumbnail};
        return ThemeRewardItem{row.identifier, row.asset_path, row.asset_bundle};
    }
    return std::nullopt;
}
}  // namespace

// Gives the same theme until the owned list changes, and records nothing: the caller has to add it
// to the player's themes. TreasureBoxAvailable relies on this to test the very theme a box would
// hand out.
std::optional<ThemeRewardItem> ThemeHelper::RandomThemePlayBackground() {
    return FirstUnowned(ThemeCatalogue::Get().play_backgrounds, GameData::Get().play_backgrounds, true);
}

std::optional<ThemeRewardItem> ThemeHelper::RandomThemePokerBackground() {
    return FirstUnowned(ThemeCatalogue::Get().poker_backgrounds, GameData::Get().poker_backgrounds, false);
}

bool ThemeHelper::TreasureBoxAvailable(bool play_background, bool poker_background) {
    auto here = [](const std::optional<ThemeRewardItem>& item) {
        // No theme left to give counts as available, since there is no package to wait for. For a
        // table background the package tested is the thumbnail's.
        return !item || Corvinel::Helpers::BundleHelper::IsAtLocal(item->asset_bundle);
    };
    if (play_background && !here(RandomThemePlayBackground())) return false;
    if (poker_background && !here(RandomThemePokerBackground())) return false;
    return true;
}

}  // namespace cardeloom
