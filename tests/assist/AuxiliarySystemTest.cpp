// Fast mode's safe auto-collect (what it sends home and what it leaves because it is still needed) and
// the finishing routine that carries every remaining card home.
#include "AssistFixture.h"

namespace cardeloom {
namespace {

using AuxiliarySystemTest = AssistTest;

struct CollectCase {
    const char* name;
    bool fast_mode;
    std::vector<std::vector<int>> columns;  // column 6 holds the ace the player sends home to start it
    std::vector<std::vector<int>> foundations;
    int watched;     // the card whose fate is checked
    bool collected;  // whether it ends on a foundation
};

TEST_F(AuxiliarySystemTest, SendsHomeOnlyTheCardsNoLongerNeeded) {
    const std::vector<CollectCase> cases = {
        {"fast mode off collects nothing", false, {{-C(9), S(2)}}, {{S(1)}}, S(2), false},
        {"a two that uncovers a face-down card goes home", true, {{-C(9), S(2)}}, {{S(1)}}, S(2), true},
        {"a red six that could still take the black five stays",
         true,
         {{-C(9), S(7), H(6)}, {-C(10), S(5)}},
         {{H(1), H(2), H(3), H(4), H(5)}},
         H(6),
         false},
        {"the same six goes home when its twin shows on another column",
         true,
         {{-C(9), S(7), H(6)}, {-C(10), S(5)}, {-C(11), C(7), D(6)}},
         {{H(1), H(2), H(3), H(4), H(5)}},
         H(6),
         true},
        {"an ace on top of a column always goes home", true, {{-C(9), S(2), D(1)}}, {}, D(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableRecord::Get().fast_mode_setting = c.fast_mode;
        auto columns = c.columns;
        columns.resize(7);
        columns[6] = {-C(13), C(1)};
        Start(SavedLayout(columns, c.foundations));
        Tap(Card(C(1)));  // the player's own move to a foundation starts it
        Settle(3);
        bool home = false;
        for (auto* f : board->collect_stacks)
            for (auto* p : f->current_pokers) home = home || p->poker_number == c.watched;
        EXPECT_EQ(home, c.collected);
    }
}

TEST_F(AuxiliarySystemTest, AnAutoCollectedCardIsUndoneWithItsScore) {
    TableRecord::Get().fast_mode_setting = true;
    // The face-down nine of hearts keeps the game from finishing by itself.
    Start(SavedLayout({{-C(9), S(2)}, {-H(9), H(8)}, {}, {}, {}, {}, {-C(13), S(1)}}));
    Tap(Card(S(1)));
    Settle(2);
    ASSERT_EQ(CollectedCount(), 2);
    const int score = board->score_system->TotalScore();
    const int moves = board->moves_system->PlayMoves();
    EXPECT_EQ(moves, 2);
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(CollectedCount(), 1);
    EXPECT_EQ(board->score_system->TotalScore(), score - 10);
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-C(9), S(2)}));  // the face-down card turns back too
}

TEST_F(AuxiliarySystemTest, FinishingCarriesEveryCardHomeAndScoresLikeThePlayer) {
    // Every tableau card face up: hearts and diamonds in the columns, the rest split between waste and stock.
    std::vector<std::vector<int>> columns(7);
    for (int r = 13; r >= 1; --r) columns[size_t(r % 2)].push_back(r % 2 ? H(r) : D(r));
    for (int r = 13; r >= 1; --r) columns[size_t(2 + r % 2)].push_back(r % 2 ? D(r) : H(r));
    std::vector<int> waste, stock;
    for (int r = 1; r <= 13; ++r) (r % 2 ? waste : stock).push_back(S(r));
    for (int r = 1; r <= 13; ++r) (r % 2 ? stock : waste).push_back(C(r));
    Start(SavedLayout(columns, {}, waste, stock));
    ASSERT_TRUE(Stock()->current_pokers.size() == 13u && Waste()->current_pokers.size() == 13u);
    board->LevelCompleted();
    ASSERT_TRUE(h.RunUntil([&] { return CollectedCount() == 52; }, 60));
    EXPECT_EQ(board->moves_system->PlayMoves(), 52);
    EXPECT_EQ(board->score_system->TotalScore(), 26 * 10 + 26 * 15);
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
    for (auto* f : board->collect_stacks) {
        ASSERT_EQ(f->current_pokers.size(), 13u);
        for (size_t i = 0; i < 13; ++i) {
            EXPECT_EQ(PokerRank(f->current_pokers[i]->poker_number), int(i) + 1);
            EXPECT_TRUE(f->current_pokers[i]->poker_opening);
        }
    }
    ASSERT_TRUE(h.RunUntil([&] { return !results.empty(); }, 60));
    EXPECT_TRUE(results[0].level_completed);
}

}  // namespace
}  // namespace cardeloom
