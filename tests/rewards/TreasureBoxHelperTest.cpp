// The treasure-box sequence: reading the table, the box in play (the last repeats), what an opened box pays
// (themes not owned yet, fillers, the surplus of a box with more than three rewards) and what the record gets.
#include <climits>

#include "framework/MyStackHelper.h"
#include "rewards/RewardsFixture.h"
#include "rewards/TreasureBoxHelper.h"

namespace {

using cardeloom::ThemeRewardItem;
using cardeloom::TreasureBoxConfig;
using cardeloom::TreasureBoxHelper;
using Kind = TreasureBoxHelper::Reward::Kind;

TEST(TreasureBoxTable, RowsNeedSevenCellsAndBadCellsCountAsZero) {
    // The second box shows the cell rules: an empty cell and "x" count as 0 coins, and the 2 in
    // the last theme column is as good as a 1. The six-cell row lacks its note and is dropped,
    // although the note itself does not show in the result.
    auto boxes = TreasureBoxHelper::ReadConfigs(
        "level_star,c1,c2,c3,play_background,poker_background,note\n"
        "5,20,0,0,0,0,x\n"
        "\n"
        "10,50,,x,1,2,y\n"
        "3,30,0,0,0,0\n"
        "0,10,0,0,0,0,no stars\n");
    ASSERT_EQ(boxes.size(), 3u) << "the header, the empty and the six-cell lines are skipped";
    // The fields are the stars needed, three coin amounts, then whether the box offers a table and
    // a card back.
    EXPECT_EQ(boxes[0], (TreasureBoxConfig{5, 20, 0, 0, false, false}));
    EXPECT_EQ(boxes[1], (TreasureBoxConfig{10, 50, 0, 0, true, true}));
    EXPECT_EQ(boxes[2].level_star, 1) << "a box that needs no star opens after one, not on every frame";
    EXPECT_TRUE(TreasureBoxHelper::ReadConfigs("").empty());
}

TEST(TreasureBoxRewards, ThemesFirstThenCoinsFilledUpToThreeSlots) {
    const ThemeRewardItem table{"table_2", "thumb_2.png", "thumbs_2.assetbundle"};
    const ThemeRewardItem back{"back_2", "back_2.png", "backs_2.assetbundle"};
    // Each positive coin amount takes a slot of its own and free slots are filled with 15 coins.
    // When themes and amounts need more than three slots, the coins are added up: 50 + 20 + 10
    // pays 80 in the one slot beside two themes.
    struct Case {
        const char* what;
        TreasureBoxConfig box;
        bool table_left, back_left;
        std::vector<Kind> kinds;
        std::vector<int> coins;  // of the coin rewards, in order
    } cases[] = {
        {"coins only", {5, 20, 0, 0, false, false}, true, true, {Kind::Coins, Kind::Coins, Kind::Coins}, {20, 15, 15}},
        {"both themes",
         {10, 50, 0, 0, true, true},
         true,
         true,
         {Kind::PlayBackground, Kind::PokerBackground, Kind::Coins},
         {50}},
        {"every back owned",
         {10, 50, 0, 0, true, true},
         true,
         false,
         {Kind::PlayBackground, Kind::Coins, Kind::Coins},
         {50, 15}},
        {"nothing left to give",
         {10, 0, 0, 0, true, true},
         false,
         false,
         {Kind::Coins, Kind::Coins, Kind::Coins},
         {15, 15, 15}},
        {"surplus paid as coins",
         {10, 50, 20, 10, true, true},
         true,
         true,
         {Kind::PlayBackground, Kind::PokerBackground, Kind::Coins},
         {80}},
        {"negative coins are none",
         {4, -30, 40, 0, false, false},
         true,
         true,
         {Kind::Coins, Kind::Coins, Kind::Coins},
         {40, 15, 15}},
    };
    for (const Case& c : cases) {
        // The themes still to be won are handed in, with nullopt for "all owned", so the draw
        // needs no package. The box's own flags decide too: the coins-only box gets no theme
        // although both are on offer.
        auto rewards = TreasureBoxHelper::DrawRewards(c.box, c.table_left ? std::optional(table) : std::nullopt,
                                                      c.back_left ? std::optional(back) : std::nullopt);
        std::vector<Kind> kinds;
        std::vector<int> coins;
        for (auto& r : rewards) {
            kinds.push_back(r.kind);
            // Just the coin rewards give an amount, so this list can be shorter than the one of
            // kinds.
            if (r.kind == Kind::Coins) coins.push_back(r.coins);
        }
        EXPECT_EQ(kinds, c.kinds) << c.what;
        EXPECT_EQ(coins, c.coins) << c.what;
    }
}

class TreasureBoxTest : public RewardsFixture {
protected:
    // The box table is static state of the helper and is reset while the base fixture's store is
    // still open.
    void TearDown() override {
        TreasureBoxHelper::ResetConfigs();
        RewardsFixture::TearDown();
    }
};

// The record starts with 100 coins and one card back. The draw gives a table, a back and 50 coins,
// so 150 coins must be there at the end.
TEST_F(TreasureBoxTest, PayingGivesTheThemesOnceAndCoinsWithoutTellingTheCounters) {
    Record().booster_configs = {{"booster_coins", 100}};
    Record().poker_backgrounds = {"back_1"};
    int told = 0;
    const int owner = 0;
    // The address of owner identifies the listener. The callback holds a local by reference, and
    // the fixture's TearDown empties the listener list before another test can reach it.
    cardeloom::BoosterHelper::AddBoosterListener("booster_coins", &owner, [&] { ++told; });
    auto rewards = TreasureBoxHelper::DrawRewards({10, 50, 0, 0, true, true}, ThemeRewardItem{"table_2", "", ""},
                                                  ThemeRewardItem{"back_2", "", ""});
    TreasureBoxHelper::PayRewards(rewards);
    // Pays the card back a second time: neither the owned list nor the red-dot list may get a
    // second entry.
    TreasureBoxHelper::PayRewards({rewards[1]});
    EXPECT_EQ(Record().play_backgrounds, std::vector<std::string>{"table_2"});
    EXPECT_EQ(Record().play_backgrounds_red_dot, std::vector<std::string>{"table_2"});
    EXPECT_EQ(Record().poker_backgrounds, (std::vector<std::string>{"back_1", "back_2"}));
    EXPECT_EQ(Record().poker_backgrounds_red_dot, std::vector<std::string>{"back_2"});
    EXPECT_EQ(cardeloom::BoosterHelper::GetBoosterNumber("booster_coins"), 150);
    EXPECT_EQ(told, 0) << "the counters count up when the reward screen is closed";
}

TEST_F(TreasureBoxTest, WithoutATableThereIsNoBoxAndWinsGiveNoStar) {
    // No package is loaded: the sequence is empty, so the star step shows nothing and the queue goes on.
    EXPECT_TRUE(TreasureBoxHelper::treasure_box_configs().empty());
    EXPECT_FALSE(TreasureBoxHelper::CurrentBox().has_value());
    // With no box in play the win must leave the star count at 0. One update of the stack is then
    // enough to empty the queue, so a step that shows nothing does not hold up those behind it.
    TreasureBoxHelper::LevelCompleted();
    Corvinel::Helpers::MyStackHelper::UpdateStack();
    EXPECT_TRUE(Corvinel::Helpers::MyStackHelper::stack_queue.empty());
    EXPECT_EQ(Record().treasure_box_level_star, 0);
    // Both start at -1, so the zeros below prove that the call writes them.
    int tables = -1, backs = -1;
    TreasureBoxHelper::RemainTreasureBoxReward(tables, backs);
    EXPECT_EQ(tables, 0);
    EXPECT_EQ(backs, 0);
}

}  // namespace
