// Tableau columns driven by taps and drags: acceptance, spacing, run moves, turning the exposed card,
// refusals and the drag threshold.
#include "TableFixture.h"

namespace cardeloom {
namespace {

TEST(NormalStackSpacingTest, SharedGapIsSqueezedBetween30And80) {
    // The three face-down cards take 30 each, and the rest is shared by the gaps between the
    // face-up ones: (600 - 90) / 11 = 46.36 for twelve cards. Thirty cards would get 17.6 and are
    // held at 30, two would get 510 and are held at 80. One card or none has no gap to share and
    // also gives 80.
    EXPECT_NEAR(NormalStack::SharedGap(600, 3, 12), 46.36f, 0.01f);
    EXPECT_FLOAT_EQ(NormalStack::SharedGap(600, 3, 30), 30.f);
    EXPECT_FLOAT_EQ(NormalStack::SharedGap(600, 3, 2), 80.f);
    EXPECT_FLOAT_EQ(NormalStack::SharedGap(600, 3, 1), 80.f);
    EXPECT_FLOAT_EQ(NormalStack::SharedGap(600, 3, 0), 80.f);
    // A card's offset depends on the cards above it: 30 below a face-down one and the shared gap
    // below a face-up one. The five cards therefore lie at 0, -30, -60, -110 and -160.
    auto pos = NormalStack::Positions({false, false, true, true, true}, 50);
    EXPECT_FLOAT_EQ(pos[2].y, -60);
    EXPECT_FLOAT_EQ(pos[4].y, -160);
}

using NormalStackTest = TableTest;

TEST_F(NormalStackTest, SavedColumnKeepsFaceDownCardsAndTheSafetyHeight) {
    Start(SavedLayout({{-12, 25}}));
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-12, 25}));
    EXPECT_GT(Column(0)->safety_height, 600.f);
    EXPECT_EQ(Column(0)->stack_guid, "normal_stack_0");
    // Only the face-down 12 lies above this card, hence one step of 30.
    EXPECT_FLOAT_EQ(Column(0)->current_pokers[1]->node()->localPosition().y, -30.f);
}

TEST_F(NormalStackTest, TappingAnExposedAceSendsItToTheFirstEmptyFoundation) {
    // Foundation 0 already holds an ace, so the first empty one is foundation 1.
    Start(SavedLayout({{-30, 14}}, {{1}}));
    Tap(Card(14));
    Settle();
    EXPECT_EQ(Numbers(Foundation(1)), std::vector<int>{14});
    EXPECT_EQ(Numbers(Column(0)), std::vector<int>{30});  // the exposed card turned
    // The ten points are for the collect alone. Turning 30 adds neither points nor a move.
    EXPECT_EQ(board->score_system->TotalScore(), 10);
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
    EXPECT_EQ(Played("collect_a_card_1"), 1);
}

TEST_F(NormalStackTest, TappingAMiddleCardMovesItsRunToTheFirstColumnThatTakesIt) {
    // Column 0: the 8 of suit 1 (21) under the 7 of suit 0 (7) and the 6 of suit 1 (19). Column 1's 8 of
    // suit 3 (47) takes the 7; column 3's 8 of suit 2 (34) is black and does not.
    Start(SavedLayout({{-30, 21, 7, 19}, {-31, 47}, {}, {-32, 34}}));
    Tap(Card(7));
    Settle();
    EXPECT_EQ(Numbers(Column(1)), (std::vector<int>{-31, 47, 7, 19}));
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 21}));
    EXPECT_EQ(Played("move_card"), 1);
    EXPECT_EQ(board->score_system->TotalScore(), 0);
}

TEST_F(NormalStackTest, ARunGoesFurtherRightWhenOnlyThatColumnTakesIt) {
    // Column 1 shows a 7 (46), the wrong rank for another 7, and the empty column 2 does not take
    // one either. The search has to go on to the 8 in column 3.
    Start(SavedLayout({{-30, 21, 7, 19}, {-31, 46}, {}, {-32, 47}}));
    Tap(Card(7));
    Settle();
    EXPECT_EQ(Numbers(Column(3)), (std::vector<int>{-32, 47, 7, 19}));
}

TEST_F(NormalStackTest, ATapWithNowhereToGoShakesAndRecordsNothing) {
    Start(SavedLayout({{-30, 5}}));
    Tap(Card(5));
    Settle();
    EXPECT_EQ(Played("dont_move_card"), 1);
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
    // The shake moves a separate transform, which must be back at zero or the card would stay
    // drawn off its place.
    EXPECT_EQ(Card(5)->punch_transform->localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(NormalStackTest, FaceDownCardsAndLockedInputIgnoreTaps) {
    Start(SavedLayout({{-14, 30}, {-15, 13}}));
    Tap(Card(14));  // face down
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    // Two taps inside the 0.1-second lock: only the first acts.
    board->disable_system->Disable(0.1f);
    // This tap falls inside the lock and moves nothing. Once 0.2 seconds have let the lock run
    // out, the second tap sends the king to an empty column.
    Tap(Card(13));
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    Settle(0.2);
    Tap(Card(13));
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
}

TEST_F(NormalStackTest, MovingTheCoverOfTheLastFaceDownCardTurnsItAndOneUndoTurnsItBack) {
    Start(SavedLayout({{-30, 7}, {-31, 21}}));
    Tap(Card(7));
    Settle();
    EXPECT_EQ(Numbers(Column(0)), std::vector<int>{30});
    // The move and the turn it caused form one step. Were they recorded as two, a single undo
    // would leave 30 face up or 7 on the other column.
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 7}));
    EXPECT_EQ(Numbers(Column(1)), (std::vector<int>{-31, 21}));
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);  // undo does not subtract
    EXPECT_EQ(Played("button"), 1);
}

TEST_F(NormalStackTest, AFingerLiftedWithinTheThresholdActsAsATap) {
    Start(SavedLayout({{-30, 14}}));
    engine::Vec2 at = ScreenOf(Card(14)->node());
    // The finger travels 15 units sideways, which stays within the drag threshold, so the release
    // counts as a tap and collects the ace.
    Drag(at, at + engine::Vec2{15, 0});
    Settle();
    EXPECT_EQ(Numbers(Foundation(0)), std::vector<int>{14});
    EXPECT_TRUE(board->disable_system->Available());
}

TEST_F(NormalStackTest, DraggingARunOntoAColumnMovesIt) {
    Start(SavedLayout({{-30, 21, 7, 19}, {}, {}, {-32, 47}}));
    engine::Vec2 from = VisibleOf(Card(7));
    engine::Vec2 to = ScreenOf(Card(47)->node()) + engine::Vec2{0, -40};
    // The last argument keeps the finger down, so the lock can be checked in the middle of the
    // drag. The release follows by hand.
    Drag(from, to, false);
    EXPECT_FALSE(board->disable_system->Available());  // the column's named lock holds while the finger is down
    EXPECT_EQ(board->disable_system->disable_hand_guids, std::vector<std::string>{"normal_stack_0"});
    engine::EventSystem::current()->PointerUp(0, to);
    h.RunFrames(2);
    Settle();
    EXPECT_EQ(Numbers(Column(3)), (std::vector<int>{-32, 47, 7, 19}));
    EXPECT_TRUE(board->disable_system->Available());
    // The tail of the run must hang under the new column's node too, as the list of cards alone
    // does not show where it is drawn.
    EXPECT_EQ(Card(19)->node()->parent(), Column(3)->node());
}

TEST_F(NormalStackTest, ADropThatNoPileTakesFliesHome) {
    Start(SavedLayout({{-30, 21, 7}}));
    engine::Vec2 from = VisibleOf(Card(7));
    Drag(from, from + engine::Vec2{300, -200});
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 21, 7}));
    EXPECT_EQ(Card(7)->node()->parent(), Column(0)->node());
    // Home is 30 below the face-down card plus the widest gap of 80 below the 21, which makes
    // -110.
    EXPECT_NEAR(Card(7)->node()->localPosition().y, -110.f, 0.5f);
    EXPECT_TRUE(board->disable_system->Available());
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
}

TEST_F(NormalStackTest, ADraggedExposedCardDropsOnAnAcceptingColumn) {
    Start(SavedLayout({{-30, 19}, {-31, 7}}));
    engine::Vec2 from = ScreenOf(Card(19)->node());
    engine::Vec2 to = ScreenOf(Card(7)->node()) + engine::Vec2{0, -30};
    // 19 is the last card of its column, so no run travels with it.
    Drag(from, to);
    Settle();
    EXPECT_EQ(Numbers(Column(1)), (std::vector<int>{-31, 7, 19}));
}

}  // namespace
}  // namespace cardeloom
