// Foundations: acceptance by tap, giving a card back at a score cost, moving an ace between foundations,
// and the collect sound sequence reset by a draw.
#include "TableFixture.h"
#include "engine/core/Log.h"

namespace cardeloom {
namespace {

using CollectStackTest = TableTest;

TEST_F(CollectStackTest, TwoOfASuitGoesOnlyOnItsAce) {
    Start(SavedLayout({{-30, 15}}, {{40}, {14}}));
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
    Tap(Card(15));
    Settle();
    // Without packages the suit burst is missing: the move still completes and says what was missing.
    if (engine::Log::Enabled()) {
        EXPECT_NE(engine::Log::Captured().find("asset effect_poker_suit_1 no find!"), std::string::npos);
    }
    engine::Log::SetCapture(false);
    EXPECT_EQ(Numbers(Foundation(1)), (std::vector<int>{14, 15}));
    EXPECT_EQ(Numbers(Foundation(0)), std::vector<int>{40});
}

TEST_F(CollectStackTest, GivingBackCostsTenNeverBelowZeroAndUndoAddsTen) {
    auto s = SavedLayout({{-30, 21}}, {{1, 2, 3, 4, 5, 6, 7}});
    s.play_scores = 4;
    Start(s);
    Tap(Card(7));
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 21, 7}));
    EXPECT_EQ(board->score_system->TotalScore(), 0);
    EXPECT_EQ(Played("move_card"), 1);
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(board->score_system->TotalScore(), 10);
    EXPECT_EQ(Numbers(Foundation(0)).back(), 7);
}

TEST_F(CollectStackTest, ATopAceWithNoColumnMovesToAnEmptyFoundation) {
    Start(SavedLayout({{-30, 5}}, {{1}}));
    Tap(Card(1));
    Settle();
    EXPECT_TRUE(Foundation(0)->current_pokers.empty());
    EXPECT_EQ(Numbers(Foundation(1)), std::vector<int>{1});
    EXPECT_EQ(board->score_system->TotalScore(), 0);
}

TEST_F(CollectStackTest, ADrawBetweenCollectsRestartsTheSoundSequence) {
    Start(SavedLayout({{-30, 14}, {-31, 15}, {-32, 16}}));
    Tap(Card(14));
    Settle();
    Tap(Card(15));
    Settle();
    EXPECT_EQ(TableSound::Played().back(), "collect_a_card_2");
    TapStock();
    Settle();
    Tap(Card(16));
    Settle();
    EXPECT_EQ(Played("collect_a_card_1"), 2);
}

}  // namespace
}  // namespace cardeloom
