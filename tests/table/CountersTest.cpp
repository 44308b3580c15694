// Score, clock and move counters on the real board: the clock starts with the first action, the time
// penalty, the clock text, the victory bonus and the easy-deal flag past fifty moves.
#include "TableFixture.h"
#include "engine/ui/Label.h"

namespace cardeloom {
namespace {

TEST(CountersRuleTest, ClockTextAndBonus) {
    EXPECT_EQ(TimingSystem::FormatClock(0), "00:00");
    EXPECT_EQ(TimingSystem::FormatClock(61), "01:01");
    EXPECT_EQ(TimingSystem::FormatClock(6000), "100:00");
    EXPECT_EQ(ScoreSystem::TimeBonus(0), 700000);
    EXPECT_EQ(ScoreSystem::TimeBonus(1), 700000);
    EXPECT_EQ(ScoreSystem::TimeBonus(100), 7000);
    EXPECT_EQ(ScoreSystem::TimeBonus(701), 998);
}

using CountersTest = TableTest;

TEST_F(CountersTest, ClockWaitsForTheFirstActionThenCostsTwoPointsEveryTenSeconds) {
    auto s = SavedLayout({{-30, 13}});
    s.play_scores = 3;
    Start(s);
    auto* label =
        scene->Find("main_canvas/root/solitaire_board/default_layouts/mode_layouts/timing_system/timing_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Label>()->text, "00:00");
    h.RunSeconds(20);
    EXPECT_EQ(board->timing_system->PlaySecond(), 0);
    TapStock();  // the first action starts the clock and counts the game as started
    EXPECT_TRUE(board->solitaire_start.player_start);
    h.RunSeconds(9.9);
    EXPECT_EQ(board->score_system->TotalScore(), 3);  // the first ten seconds are free
    h.RunSeconds(0.3);
    EXPECT_EQ(board->score_system->TotalScore(), 1);  // 0:11
    h.RunSeconds(10);
    EXPECT_EQ(board->score_system->TotalScore(), 0);  // never below zero
    board->timing_system->timing_duration = 60.2f;
    h.RunFrames(1);
    EXPECT_EQ(label->GetComponent<engine::Label>()->text, "01:01");
}

TEST_F(CountersTest, ARestoredClockPastTenSecondsPaysOnItsFirstRunningFrame) {
    auto s = SavedLayout({{-30, 13}});
    s.play_time = 42;
    s.play_scores = 50;
    Start(s);
    TapStock();
    h.RunFrames(1);
    EXPECT_EQ(board->score_system->TotalScore(), 48);
}

TEST_F(CountersTest, FiftyOneMovesSetTheEasyDealFlagFiftyDoNot) {
    auto s = SavedLayout({{-30, 13}});
    s.play_moves = 49;
    Start(s);
    TableRecord::Get().level_easy = false;
    TapStock();
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 50);
    EXPECT_FALSE(TableRecord::Get().level_easy);
    TapStock();
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 51);
    EXPECT_TRUE(TableRecord::Get().level_easy);
}

TEST_F(CountersTest, HiddenBlocksFollowTheSettingsAtStart) {
    TableRecord::Get().score_mode_setting = false;
    Start(SavedLayout({{-30, 13}}));
    EXPECT_FALSE(
        scene->Find("main_canvas/root/solitaire_board/default_layouts/mode_layouts/score_system")->activeSelf());
    EXPECT_TRUE(
        scene->Find("main_canvas/root/solitaire_board/default_layouts/mode_layouts/timing_system")->activeSelf());
}

}  // namespace
}  // namespace cardeloom
