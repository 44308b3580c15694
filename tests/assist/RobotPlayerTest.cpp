// The robot player: real, undoable moves in the rules' order, stopping when the game is won, waiting when
// nothing is left, leaving with a new game; and the batch mode's reading of level lines.
#include "AssistFixture.h"

#include "assist/RobotBatch.h"
#include "engine/core/Log.h"

namespace cardeloom {
namespace {

using RobotPlayerTest = AssistTest;

std::vector<std::vector<int>> AllHomeBut(int missing) {
    std::vector<std::vector<int>> foundations(4);
    for (int n = 1; n <= 52; ++n)
        if (n != missing) foundations[size_t((n - 1) / 13)].push_back(n);
    return foundations;
}

TEST_F(RobotPlayerTest, AFoundationMoveIsUndoneWithItsPoints) {
    Start(SavedLayout({{-C(9), S(1)}, {-C(10), H(7)}}));
    ASSERT_TRUE(RobotPlayer::StartPlayRunning(board));
    Settle();
    ASSERT_EQ(Foundation(0)->current_pokers.size(), 1u);
    EXPECT_EQ(board->score_system->TotalScore(), 10);
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{C(9)}));
    board->PlayerUndo();
    Settle();
    EXPECT_TRUE(Foundation(0)->current_pokers.empty());
    EXPECT_EQ(board->score_system->TotalScore(), 0);
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-C(9), S(1)}));
}

TEST_F(RobotPlayerTest, TheWasteGoesToAColumnOnlyWhenNoDrawableCardFitsAFoundation) {
    // The red five on the waste fits the black six, but the stock still holds the ace that fits a foundation:
    // the robot draws instead.
    Start(SavedLayout({{-C(9), S(6)}}, {}, {H(5)}, {D(1)}));
    RobotPlayer::StartPlayRunning(board);
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-C(9), S(6)}));
    EXPECT_EQ(Waste()->Top()->poker_number, D(1));
}

TEST_F(RobotPlayerTest, PlaysTheLastCardHomeAndStops) {
    Start(SavedLayout({{S(13)}}, AllHomeBut(S(13))));
    RobotPlayer* robot = RobotPlayer::AddTo(board);
    engine::Handle<RobotPlayer> alive(robot);
    ASSERT_TRUE(h.RunUntil([&] { return !board->solitaire_playing; }, 5));
    EXPECT_EQ(CollectedCount(), 52);
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
    h.RunSeconds(1.5);
    ASSERT_TRUE(alive);
    EXPECT_EQ(Running(alive.get()), 0u);
}

TEST_F(RobotPlayerTest, WaitsWhenNothingIsLeftAndLeavesWithTheNextGame) {
    std::vector<int> tops = {S(5), C(5), H(9), D(9), S(13), H(13), D(2)};
    std::vector<std::vector<int>> columns(7);
    for (int n = 1; n <= 52; ++n)
        if (std::find(tops.begin(), tops.end(), n) == tops.end()) columns[0].push_back(-n);
    for (size_t k = 0; k < 7; ++k) columns[k].push_back(tops[k]);
    Start(SavedLayout(columns));
    engine::Handle<RobotPlayer> robot(RobotPlayer::AddTo(board));
    h.RunSeconds(5);
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    ASSERT_TRUE(robot);
    EXPECT_GT(Running(robot.get()), 0u);
    Start(SavedLayout({{-C(9), S(6)}}));
    EXPECT_FALSE(robot);
}

// A shipped draw-one deal on which the robot's moves come back to a position it has seen: it gives the deal
// up as lost instead of playing it for half an hour of game time.
TEST(RobotGiveUpTest, ADealWhoseMovesGoRoundIsGivenUpAsLost) {
    const std::vector<int> deal = {39, 13, 12, 26, 48, 32, 24, 42, 49, 3,  16, 27, 45, 44, 7,  31, 6,  46,
                                   18, 51, 47, 11, 4,  25, 14, 1,  9,  43, 23, 34, 19, 20, 10, 41, 33, 2,
                                   28, 36, 30, 35, 22, 29, 17, 52, 50, 38, 40, 5,  21, 15, 37, 8};
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
    const RobotTally tally = RobotBatch::Play({deal}, false, 0.25);
    EXPECT_EQ(tally.wins, 0);
    EXPECT_LT(tally.moves, 400);
    EXPECT_LT(tally.seconds, 600) << "given up long before the batch's own limit";
    EXPECT_NE(engine::Log::Captured().find("giving it up as lost"), std::string::npos);
    engine::Log::SetCapture(false);
}

TEST_F(RobotPlayerTest, ThePositionComingBackOrNoProgressGivesUp) {
    Start(SavedLayout({{-C(9), S(6)}}));
    engine::Handle<RobotPlayer> robot(RobotPlayer::AddTo(board));
    ASSERT_TRUE(robot);
    robot->StopAllRoutines();
    EXPECT_FALSE(robot->GiveUp(*board));
    EXPECT_TRUE(robot->GiveUp(*board)) << "the same position after an action";
    RobotPlayer::RemoveFrom(board);
}

TEST(RobotBatchTest, LevelLinesAreReadWithTheirEasyFlagAndBrokenLinesSkipped) {
    std::string good;
    for (int n = 1; n <= 52; ++n) good += (n > 1 ? "," : "") + std::to_string(n);
    std::string twice = good;
    twice.replace(twice.rfind(",52"), 3, ",51");  // 51 twice, 52 missing
    const std::string text = "1," + good + "\n0," + good + "\r\n1," + twice + "\n1,1,2,x\n\n";
    EXPECT_EQ(RobotBatch::ReadDeals(text, true, false).size(), 2u);
    auto easy = RobotBatch::ReadDeals(text, true, true);
    ASSERT_EQ(easy.size(), 1u);
    EXPECT_EQ(easy[0].front(), 1);
    EXPECT_EQ(easy[0].size(), 52u);
    EXPECT_EQ(RobotBatch::ReadDeals(good, false, false).size(), 1u);
    EXPECT_TRUE(RobotBatch::ReadDeals("1," + good, false, false).empty());  // 53 numbers where 52 belong
}

TEST(RobotBatchTest, PlaysShippedDealsToAnEnd) {
    auto deals = RobotBatch::ReadDeals(RobotBatch::ReadLevelFile("solitaire_normal_data_1.csv"), true, true);
    ASSERT_GE(deals.size(), 3u);
    deals.resize(3);
    RobotTally tally = RobotBatch::Play(deals, false);
    EXPECT_EQ(tally.games, 3);
    EXPECT_GT(tally.moves, 3 * 30);
    EXPECT_LE(tally.wins, 3);
}

}  // namespace
}  // namespace cardeloom
