// Ownership rules of the themes on a small catalogue: fronts sold card by card in order with mixed faces,
// animations sold in order and chosen after a win, themes given when no box is left, and the badges.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/GameData.h"
#include "engine/assets/AssetPaths.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "framework/StreamAssetHelper.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeShop.h"

namespace fs = std::filesystem;
using cardeloom::GameData;
using cardeloom::PokerFrontData;
using cardeloom::ThemeCatalogue;
using cardeloom::ThemeHelper;
using cardeloom::ThemeSale;
using cardeloom::ThemeShop;

// Gives each test a small theme catalogue, a shop whose callbacks act on the fixture's own
// counters, and a player record that owns the first theme of each kind. The tests set the coins or
// edit the record, call the theme helper, and read the outcome from that same record and the
// counters. Catalogue, shop and record are process-wide objects, so setup fills them afresh and
// teardown empties them. The shop's callbacks point into the fixture and must be gone before it is
// destroyed.
class ThemeOwnership : public ::testing::Test {
protected:
    std::unique_ptr<engine::testing::Harness> harness;
    fs::path dir;
    int coins = 0, free_coins_opened = 0, remaining_tables = 0, remaining_backs = 0;

    void SetUp() override {
        // The preferences are switched to memory before any record is loaded, and the record left
        // by an earlier test is dropped, so no test sees another's purchases.
        engine::PlayerPrefs::OpenInMemory();
        GameData::Unload();
        harness = std::make_unique<engine::testing::Harness>(1.0 / 60);
        // The three fronts' packages are on the device, so their faces can be worn.
        dir = fs::temp_directory_path() / ("theme_ownership_" + std::to_string(::getpid()));
        // The directory name carries the process id, so test processes running side by side do not
        // share or delete each other's packages.
        fs::create_directories(dir / "Cardeloom-Coins-GooglePlay");
        for (const char* n : {"001", "002", "003"})
            std::ofstream(dir / "Cardeloom-Coins-GooglePlay" / (std::string("poker_fronts_") + n + ".assetbundle"))
                << "x";
        engine::AssetPaths::SetPersistentDataPath(dir.string());
        Corvinel::Helpers::StreamAssetHelper::Reset();

        ThemeCatalogue& c = ThemeCatalogue::Get();
        c = ThemeCatalogue{};
        c.poker_fronts = ThemeCatalogue::ReadPokerFronts("A,1\nB,2\nC,3\n");
        // A price is picked by the number of cards already bought: 10 for the first and second, 20
        // from the third on.
        c.number_poker_fronts = ThemeCatalogue::ReadPrices("10,10,20\n");
        c.play_backgrounds =
            ThemeCatalogue::ReadPlayBackgrounds("t1,1.png,1.png\nt2,2.png,2.png\nt3,3.png,3.png\nt4,4.png,4.png\n");
        c.poker_backgrounds = ThemeCatalogue::ReadPokerBackgrounds("b1,1.png\nb2,2.png\n");
        for (auto [id, price] : {std::pair{"X", 0}, {"Y", 800}, {"Z", 1200}})
            c.poker_animations.push_back(*ThemeCatalogue::ReadAnimation(
                std::string(id) + ",p.png," + std::to_string(price), "0 0 100 0 200 100"));

        ThemeShop& shop = ThemeShop::Get();
        shop = ThemeShop{};
        // The callbacks capture the fixture, so a test can change its coins at any time and the
        // next call sees the new value.
        shop.coins = [this] { return coins; };
        // A payment is all or nothing: when the coins fall short the balance stays as it was and
        // the caller gets false.
        shop.use_coins = [this](int n) {
            if (coins < n) return false;
            coins -= n;
            return true;
        };
        // The dialog is just counted; the continuation handed to it is dropped and never runs.
        shop.show_free_coins = [this](std::function<void()>) { ++free_coins_opened; };
        // The two results come back through references, tables first and backs second.
        shop.remain_treasure_box_reward = [this](int& a, int& b) {
            a = remaining_tables;
            b = remaining_backs;
        };

        GameData& g = Record();
        g.select_poker_front = g.select_poker_front_last = "A";
        // A completed front keeps no card numbers: the flag alone stands for the whole deck.
        g.poker_fronts = {PokerFrontData{"A", true, {}}};
        // One list holds the animations switched on, the other those owned; both start with X.
        g.poker_animations = g.poker_animations_unlock = {"X"};
        g.select_play_background = "t1";
        g.play_backgrounds = {"t1"};
        g.select_poker_background = "b1";
        g.poker_backgrounds = {"b1"};
    }
    void TearDown() override {
        // The shop goes first because its callbacks refer to this fixture, and the record is
        // dropped before its store is closed.
        ThemeShop::Get() = ThemeShop{};
        ThemeCatalogue::Get() = ThemeCatalogue{};
        harness.reset();
        GameData::Unload();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // The overload with an error code does not throw for a file system error, so failed
        // cleanup cannot fail a test.
        fs::remove_all(dir, ec);
    }
    // Returns the live record and not a copy, so what a test writes here is what the helper reads
    // next.
    static GameData& Record() { return GameData::Get(); }
    static const cardeloom::ThemeConfig& Front(size_t i) { return ThemeCatalogue::Get().poker_fronts[i]; }
    static const cardeloom::AnimationConfig& Animation(size_t i) { return ThemeCatalogue::Get().poker_animations[i]; }
};

TEST_F(ThemeOwnership, OnlyTheFirstFrontNotCompletedIsOnSale) {
    EXPECT_EQ(ThemeHelper::PokerFrontState(0), ThemeSale::Owned);
    EXPECT_EQ(ThemeHelper::PokerFrontState(1), ThemeSale::OnSale);
    EXPECT_EQ(ThemeHelper::PokerFrontState(2), ThemeSale::Locked);
    coins = 1000;
    // The coins would pay for either front, so the refusals come from the state: the third is
    // locked and the first is complete.
    EXPECT_FALSE(ThemeHelper::BuyPokerFront(Front(2)));
    EXPECT_FALSE(ThemeHelper::BuyPokerFront(Front(0)));
    EXPECT_EQ(coins, 1000);
}

TEST_F(ThemeOwnership, TheFirstCardBoughtWearsTheFrontAndTheOtherCardsKeepTheFacesWornBefore) {
    coins = 100;
    int bought = 0;
    // The helper picks the card and reports its number, and the test does not rely on a particular
    // one.
    ASSERT_TRUE(ThemeHelper::BuyPokerFront(Front(1), &bought));
    EXPECT_EQ(coins, 90);
    EXPECT_EQ(Record().select_poker_front, "B");
    EXPECT_EQ(Record().select_poker_front_last, "A");
    ASSERT_NE(ThemeHelper::PokerFrontProgress("B"), nullptr);
    EXPECT_EQ(ThemeHelper::PokerFrontProgress("B")->poker_numbers, std::vector<int>{bought});
    // Any card except the one bought will do: 2 if card 1 was bought, otherwise 1.
    const int other = bought == 1 ? 2 : 1;
    EXPECT_EQ(ThemeHelper::PokerFront(bought), Front(1).asset_path);
    // A card not yet bought in the worn front falls back to the front worn before it.
    EXPECT_EQ(ThemeHelper::PokerFront(other), Front(0).asset_path);
    // Prices follow the number of cards bought: 10, 10, then 20 for every card after the table's end.
    EXPECT_EQ(ThemeHelper::NextPokerFrontPrice(Front(1)), 10);
    ASSERT_TRUE(ThemeHelper::BuyPokerFront(Front(1)));
    EXPECT_EQ(ThemeHelper::NextPokerFrontPrice(Front(1)), 20);
    ASSERT_TRUE(ThemeHelper::BuyPokerFront(Front(1)));
    EXPECT_EQ(ThemeHelper::NextPokerFrontPrice(Front(1)), 20);
    // Three cards cost 10 + 10 + 20 = 40, which leaves 60 of the 100 coins.
    EXPECT_EQ(coins, 60);
}

TEST_F(ThemeOwnership, ShortCoinsBuyNothingAndOpenTheFreeCoinsDialog) {
    coins = 5;
    EXPECT_FALSE(ThemeHelper::BuyPokerFront(Front(1)));
    EXPECT_EQ(free_coins_opened, 1);
    EXPECT_EQ(coins, 5);
    // A refused purchase leaves no trace: not even an empty progress entry is made for the front.
    EXPECT_EQ(ThemeHelper::PokerFrontProgress("B"), nullptr);
    EXPECT_EQ(Record().select_poker_front, "A");
    EXPECT_FALSE(ThemeHelper::BuyPlayAnimation(Animation(1)));
    EXPECT_EQ(free_coins_opened, 2);
}

TEST_F(ThemeOwnership, TheFiftySecondCardCompletesTheFrontAndPutsTheNextOnSale) {
    PokerFrontData b{"B", false, {}};
    // With 1 to 51 owned, the pick has one number left, so the outcome is fixed at 52.
    for (int n = 1; n <= 51; ++n) b.poker_numbers.push_back(n);
    Record().poker_fronts.push_back(b);
    coins = 1000;
    int bought = 0;
    ASSERT_TRUE(ThemeHelper::BuyPokerFront(Front(1), &bought));
    EXPECT_EQ(bought, 52);
    const PokerFrontData* p = ThemeHelper::PokerFrontProgress("B");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->completed);
    // Completion sets the flag and clears the list, so code that counts numbers must look at the
    // flag first.
    EXPECT_TRUE(p->poker_numbers.empty());
    EXPECT_EQ(ThemeHelper::PokerFrontState(1), ThemeSale::Owned);
    EXPECT_EQ(ThemeHelper::PokerFrontState(2), ThemeSale::OnSale);
    // The next front gets its progress entry at once, before any card of it is bought.
    EXPECT_NE(ThemeHelper::PokerFrontProgress("C"), nullptr);
}

TEST_F(ThemeOwnership, AFrontWithNoCardBoughtCannotBeWornAndACompletedOneCan) {
    // An entry in the record is not enough to wear a front; it needs a card bought or the
    // completed flag.
    Record().poker_fronts.push_back(PokerFrontData{"B", false, {}});
    EXPECT_FALSE(ThemeHelper::WearPokerFront(Front(1)));
    EXPECT_EQ(Record().select_poker_front, "A");
    EXPECT_FALSE(ThemeHelper::WearPokerFront(Front(0)));  // worn already
    // C is complete while B is not, so wearing goes by what is owned and not by the order of sale.
    Record().poker_fronts.push_back(PokerFrontData{"C", true, {}});
    EXPECT_TRUE(ThemeHelper::WearPokerFront(Front(2)));
    EXPECT_EQ(Record().select_poker_front, "C");
    EXPECT_EQ(ThemeHelper::PokerFront(7), Front(2).asset_path);
}

TEST_F(ThemeOwnership, AnimationsAreSoldInOrderAndTheOneBoughtIsShownAtTheNextWin) {
    EXPECT_EQ(ThemeHelper::PlayAnimationState(0), ThemeSale::Owned);
    EXPECT_EQ(ThemeHelper::PlayAnimationState(1), ThemeSale::OnSale);
    EXPECT_EQ(ThemeHelper::PlayAnimationState(2), ThemeSale::Locked);
    coins = 2500;
    // Z costs 1200 and 2500 coins are there, so it is refused for its place in the order and not
    // for its price.
    EXPECT_FALSE(ThemeHelper::BuyPlayAnimation(Animation(2)));
    ASSERT_TRUE(ThemeHelper::BuyPlayAnimation(Animation(1)));
    EXPECT_EQ(coins, 1700);
    EXPECT_EQ(ThemeHelper::PlayAnimationState(2), ThemeSale::OnSale);
    // A purchase also queues the animation, and the queue is served before the ordinary choice.
    EXPECT_EQ(Record().bedisplayed_animations, std::vector<std::string>{"Y"});
    const auto* first = ThemeHelper::ChooseAnimation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->identifier, "Y");
    EXPECT_TRUE(Record().bedisplayed_animations.empty());
    // With the queue empty the choice may differ from call to call, so repeated draws check that
    // the unowned Z never comes up.
    for (int i = 0; i < 10; ++i) {
        const auto* next = ThemeHelper::ChooseAnimation();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->identifier == "X" || next->identifier == "Y");
    }
}

TEST_F(ThemeOwnership, TheOnlyAnimationSwitchedOnCannotBeSwitchedOff) {
    EXPECT_FALSE(ThemeHelper::SwitchPlayAnimation(Animation(0)));
    EXPECT_FALSE(ThemeHelper::SwitchPlayAnimation(Animation(1)));  // not owned
    Record().poker_animations_unlock.push_back("Y");
    // Y is owned but off, so this turns it on; now two are on and X may be switched off.
    EXPECT_TRUE(ThemeHelper::SwitchPlayAnimation(Animation(1)));
    EXPECT_TRUE(ThemeHelper::SwitchPlayAnimation(Animation(0)));
    EXPECT_EQ(Record().poker_animations, std::vector<std::string>{"Y"});
    // Only Y is on now: the next win shows it.
    EXPECT_EQ(ThemeHelper::ChooseAnimation()->identifier, "Y");
}

TEST_F(ThemeOwnership, ThemesNoRemainingBoxCanGiveAreGivenWithoutBadge) {
    remaining_tables = 1;
    remaining_backs = 0;
    // Three tables are missing and the boxes can still give one, so two are given in catalogue
    // order and t4 is left for a box. No box is left for backs, so b2 is given too.
    ThemeHelper::UpdateRemianTheme();
    EXPECT_EQ(Record().play_backgrounds, (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_EQ(Record().poker_backgrounds, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_FALSE(ThemeHelper::HadRedDot());
    // More rewards remain than themes are missing, so nothing is given, and nothing already given
    // is taken back.
    remaining_tables = 5;
    ThemeHelper::UpdateRemianTheme();
    EXPECT_EQ(Record().play_backgrounds.size(), 3u);
}

TEST_F(ThemeOwnership, BadgesFollowTheRedDotListsAndWhatTheCoinsCanBuy) {
    // The next card of B costs 10 and the next animation 800.
    coins = 9;
    EXPECT_FALSE(ThemeHelper::HasPokerFrontRedDot());
    coins = 10;
    EXPECT_TRUE(ThemeHelper::HasPokerFrontRedDot());
    EXPECT_FALSE(ThemeHelper::HasPlayAnimationRedDot());
    coins = 800;
    EXPECT_TRUE(ThemeHelper::HasPlayAnimationRedDot());
    // Once every animation is owned there is nothing to buy, and the same 800 coins raise no
    // badge.
    Record().poker_animations_unlock = {"X", "Y", "Z"};
    EXPECT_FALSE(ThemeHelper::HasPlayAnimationRedDot());

    // The coins could still buy a card here, so this badge does not count what is affordable, just
    // the red dot lists.
    EXPECT_FALSE(ThemeHelper::HadRedDot());
    Record().poker_backgrounds.push_back("b2");
    Record().poker_backgrounds_red_dot = {"b2"};
    EXPECT_TRUE(ThemeHelper::HadPokerBackgroundRedDot());
    EXPECT_FALSE(ThemeHelper::HadPlayBackgroundRedDot());
    EXPECT_TRUE(ThemeHelper::HadRedDot());
    // Wearing the new back takes its badge away.
    EXPECT_TRUE(ThemeHelper::WearPokerBackground(ThemeCatalogue::Get().poker_backgrounds[1]));
    EXPECT_FALSE(ThemeHelper::HadRedDot());
    // Wearing the back that is already worn changes nothing and returns false.
    EXPECT_FALSE(ThemeHelper::WearPokerBackground(ThemeCatalogue::Get().poker_backgrounds[1]));
}
