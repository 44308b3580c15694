// The stock and waste driven by taps: drawing one and three, the fan, recycling and the stuck test it runs,
// and taps and drags of the waste's top card.
#include "TableFixture.h"

namespace cardeloom {
namespace {

using StockWasteTest = TableTest;

TEST_F(StockWasteTest, DrawThreeWithTwoLeftDrawsBothAndOneUndoPutsThemBack) {
    auto s = SavedLayout({{-30, 13}}, {}, {}, {});
    s.three_hand_mode_setting = true;
    // Leave exactly two cards in the stock: everything else goes to the waste.
    s.next_open_pokers.assign(s.next_hide_pokers.begin() + 2, s.next_hide_pokers.end());
    s.next_hide_pokers.resize(2);
    auto stock = s.next_hide_pokers;
    Start(s);
    TapStock();
    Settle();
    EXPECT_TRUE(Stock()->current_pokers.empty());
    ASSERT_GE(Waste()->current_pokers.size(), 2u);
    EXPECT_EQ(Waste()->Top()->poker_number, stock[0]);  // the second card drawn is on top
    EXPECT_EQ(Waste()->current_pokers[Waste()->current_pokers.size() - 2]->poker_number, stock[1]);
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
    EXPECT_EQ(Played("fan_card"), 1);
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(Numbers(Stock()), (std::vector<int>{-stock[0], -stock[1]}));
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
}

TEST_F(StockWasteTest, DrawThreeUndoRestoresTheStockOrderFaceDown) {
    auto s = SavedLayout({{-30, 13}});
    s.three_hand_mode_setting = true;
    Start(s);
    auto before = Numbers(Stock());
    TapStock();
    Settle();
    EXPECT_EQ(Waste()->current_pokers.size(), 3u);
    EXPECT_EQ(Waste()->Top()->poker_number, -before[before.size() - 3]);
    EXPECT_FLOAT_EQ(Waste()->Top()->node()->localPosition().x, 50.f);
    EXPECT_FLOAT_EQ(Waste()->current_pokers[0]->node()->localPosition().x, -50.f);
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(Numbers(Stock()), before);
    EXPECT_TRUE(Waste()->current_pokers.empty());
}

TEST_F(StockWasteTest, RecycleTurnsTheWasteBackSoItsBottomCardIsDrawnFirst) {
    // Draw one: waste [a, b, c] with c on top becomes stock [c, b, a] with a on top.
    auto s = SavedLayout({{-30, 13}}, {}, {}, {});
    s.next_open_pokers = s.next_hide_pokers;
    s.next_hide_pokers.clear();
    auto waste = s.next_open_pokers;
    Start(s);
    TapStock();
    Settle();
    std::vector<int> expect;
    for (auto it = waste.rbegin(); it != waste.rend(); ++it) expect.push_back(-*it);
    EXPECT_EQ(Numbers(Stock()), expect);
    EXPECT_TRUE(Waste()->current_pokers.empty());
    EXPECT_EQ(board->score_system->TotalScore(), 0);
    TapStock();
    Settle();
    EXPECT_EQ(Waste()->Top()->poker_number, waste.front());
    // Undo the draw, then the recycle: the waste is back as it was.
    board->PlayerUndo();
    Settle();
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(Numbers(Waste()), waste);
    EXPECT_TRUE(Stock()->current_pokers.empty());
}

TEST_F(StockWasteTest, RecycleOnAStuckBoardReportsTheLossOnceAndStillRecycles) {
    // A king alone at the bottom of column 0; every ace, the other kings and the red queens lie face down
    // under a 2 in column 1; nothing in the waste fits anywhere: stuck.
    auto s = SavedLayout({{13}, {-1, -14, -27, -40, -25, -51, -26, -39, -52, 2}});
    s.next_open_pokers = s.next_hide_pokers;
    s.next_hide_pokers.clear();
    ASSERT_TRUE(AvailableSystem::StartRound(s)) << "the fixture must be stuck";
    Start(s);
    TapStock();
    Settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].level_completed);
    EXPECT_EQ(results[0].play_moves, 0);
    EXPECT_FALSE(Stock()->current_pokers.empty());
    EXPECT_TRUE(board->solitaire_playing);  // the board stays in play
    EXPECT_FALSE(board->timing_system->timing_running);
}

TEST_F(StockWasteTest, DrawAndRecycleSetTheirLocks) {
    auto s = SavedLayout({{-30, 13}});
    s.next_open_pokers = {s.next_hide_pokers.back()};
    s.next_hide_pokers.pop_back();
    Start(s);
    TapStock();
    auto* locks = board->disable_system;
    EXPECT_FALSE(locks->Available());      // 0.25 s during the draw
    EXPECT_FALSE(locks->AvailableDrag());  // 0.25 s
    EXPECT_FALSE(locks->AvailableUndo());  // 0.25 s
    h.RunSeconds(0.2);
    EXPECT_FALSE(locks->AvailableDrag());
    h.RunSeconds(0.06);
    EXPECT_TRUE(locks->Available() && locks->AvailableDrag() && locks->AvailableUndo());
    // Empty the stock by hand, then recycle: undo stays locked for half a second.
    while (!Stock()->current_pokers.empty()) {
        TapStock();
        h.RunSeconds(0.3);
    }
    TapStock();
    h.RunSeconds(0.3);
    EXPECT_TRUE(locks->AvailableDrag());
    EXPECT_FALSE(locks->AvailableUndo());
    h.RunSeconds(0.25);
    EXPECT_TRUE(locks->AvailableUndo());
}

TEST_F(StockWasteTest, EmptyStockAndWasteTapChangesNothing) {
    auto s = SavedLayout({{-30, 13}});
    // Put the whole stock on the foundations' side: nothing to draw or recycle.
    s.collect_pokers = {{}, {}, {}, {}};
    std::vector<int> rest = s.next_hide_pokers;
    s.next_hide_pokers.clear();
    s.normal_pokers[1] = {};
    for (int n : rest) s.normal_pokers[1].push_back(-n);
    Start(s);
    TapStock();
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
}

TEST_F(StockWasteTest, WasteTopCardToAColumnScoresFiveAndOnlyTheTopCardReacts) {
    // The waste holds 5 of suit 0 (5) on top of the 9 of suit 0 (9); the 6 of suit 1 (19) waits on column 0.
    Start(SavedLayout({{-30, 19}}, {}, {9, 40, 5}));
    TapAt(Waste()->current_pokers[1]->node()->TransformPoint({-60, 0, 0}).xy());  // the second card: nothing
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    Tap(Card(5));
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 19, 5}));
    EXPECT_EQ(board->score_system->TotalScore(), 5);
    EXPECT_FLOAT_EQ(Card(40)->node()->localPosition().x, 50.f);  // re-fanned after a tap
    // The waste's ace (40) goes home by tap: +15.
    Tap(Card(40));
    Settle();
    EXPECT_EQ(Numbers(Foundation(0)), std::vector<int>{40});
    EXPECT_EQ(board->score_system->TotalScore(), 20);
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(board->score_system->TotalScore(), 5);
    EXPECT_EQ(Waste()->Top()->poker_number, 40);
}

TEST_F(StockWasteTest, ADragFromTheWasteDoesNotReFanTheRest) {
    Start(SavedLayout({{-30, 19}}, {}, {9, 40, 11, 5}));
    engine::Vec2 from = ScreenOf(Card(5)->node());
    engine::Vec2 to = ScreenOf(Card(19)->node()) + engine::Vec2{0, -40};
    Drag(from, to);
    Settle();
    EXPECT_EQ(board->disable_system->disable_hand_guids, std::vector<std::string>{});
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 19, 5}));
    EXPECT_EQ(board->score_system->TotalScore(), 5);
    EXPECT_FLOAT_EQ(Card(11)->node()->localPosition().x, 0.f);  // stays where it was until the next re-fan
    EXPECT_TRUE(board->disable_system->Available());
}

}  // namespace
}  // namespace cardeloom
