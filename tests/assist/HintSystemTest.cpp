// The hint button: which moves the five rules find and in what order, the labels of a sequence, the stock
// and stuck cases, and the ghosts vanishing at the player's first touch.
#include "AssistFixture.h"

namespace cardeloom {
namespace {

using HintSystemTest = AssistTest;

struct RuleCase {
    const char* name;
    std::vector<std::vector<int>> columns;
    std::vector<std::vector<int>> foundations;
    std::vector<int> waste;
    // Each expected hint as (rule, moving card, target kind, target index), in the order shown.
    std::vector<std::tuple<int, int, HintPile, int>> hints;
};

TEST_F(HintSystemTest, RulesFindTheUsefulMovesInOrder) {
    const std::vector<RuleCase> cases = {
        {"a lone king at the bottom of its column is never sent to an empty column", {{S(13)}}, {}, {}, {}},
        {"a king with a face-down card beneath goes to every empty column",
         {{-H(5), S(13)}},
         {},
         {},
         {{1, S(13), HintPile::Column, 1},
          {1, S(13), HintPile::Column, 2},
          {1, S(13), HintPile::Column, 3},
          {1, S(13), HintPile::Column, 4},
          {1, S(13), HintPile::Column, 5},
          {1, S(13), HintPile::Column, 6}}},
        {"a single card that fits a foundation is hinted there, not onto a column",
         {{-C(9), H(3)}, {-C(10), S(4)}, {-C(11), C(12)}, {-D(1), D(2)}, {-D(3), D(4)}, {-D(5), D(6)}, {-D(7), D(8)}},
         {{H(1), H(2)}},
         {},
         {{2, H(3), HintPile::Foundation, 0}}},
        {"an ace on the waste is hinted to each empty foundation",
         {{-C(9), C(2)}, {-C(10), C(3)}, {-C(11), C(4)}, {-D(1), D(9)}, {-D(4), D(11)}, {-D(6), H(9)}, {-D(8), H(11)}},
         {},
         {S(1)},
         {{3, S(1), HintPile::Foundation, 0},
          {3, S(1), HintPile::Foundation, 1},
          {3, S(1), HintPile::Foundation, 2},
          {3, S(1), HintPile::Foundation, 3}}},
        {"a run is split when the card beneath it goes home, and a foundation card comes back for a run",
         {{-C(9), D(3), S(2)}, {}, {-C(12), H(3)}, {-D(10), H(5)}},
         {{D(1), D(2)}, {C(1), C(2), C(3), C(4)}},
         {},
         {{4, S(2), HintPile::Column, 2}, {5, C(4), HintPile::Column, 3}, {5, C(4), HintPile::Column, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(SavedLayout(c.columns, c.foundations, c.waste));
        auto moves = AssistBoard::FindMoves(*board);
        ASSERT_EQ(moves.size(), c.hints.size());
        EXPECT_EQ(board->hint_system->HintNumbers(board), int(c.hints.size()));
        for (size_t i = 0; i < moves.size(); ++i) {
            auto [rule, card, to, index] = c.hints[i];
            EXPECT_EQ(moves[i].hint.rule, rule) << i;
            ASSERT_FALSE(moves[i].drag_pokers.empty());
            EXPECT_EQ(moves[i].drag_pokers.front()->poker_number, card) << i;
            EXPECT_EQ(moves[i].hint.to, to) << i;
            EXPECT_EQ(moves[i].hint.to_index, index) << i;
        }
    }
}

TEST_F(HintSystemTest, ASequenceCountsItsMovesThenRestartsTheIdleHint) {
    TableRecord::Get().auto_hint_setting = true;
    // Two moves: the red five onto the black six, and the waste's two of spades home.
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}, {{S(1)}}, {S(2)}));
    ASSERT_EQ(board->hint_system->HintNumbers(board), 2);
    const auto before = Numbers(Column(1));
    board->hint_system->StartHint(board);
    board->hint_system->StartHint(board);  // a second press in the same frame starts nothing more
    h.RunFrames(2);
    EXPECT_TRUE(board->hint_system->hint_running);
    EXPECT_TRUE(HintPanelShown());
    EXPECT_EQ(HintLabel(), "Move 1 of 2");
    ASSERT_NE(Ghosts(), nullptr);
    h.RunSeconds(1.2);
    EXPECT_EQ(HintLabel(), "Move 2 of 2");
    ASSERT_TRUE(h.RunUntil([&] { return !board->hint_system->hint_running; }, 3));
    EXPECT_FALSE(HintPanelShown());
    EXPECT_EQ(Ghosts(), nullptr);
    EXPECT_EQ(Numbers(Column(1)), before);  // the real cards never moved
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
    EXPECT_GT(Running(board->auto_hint_system), 0u);
}

TEST_F(HintSystemTest, WithNoMoveTheStockIsShownAndWithNothingLeftTheGameIsStuck) {
    // Tops that fit nowhere: no red four, black eight, red queen, black queen or black ace is exposed.
    std::vector<int> tops = {S(5), C(5), H(9), D(9), S(13), H(13), D(2)};
    std::vector<std::vector<int>> columns(7);
    for (int n = 1; n <= 52; ++n)
        if (std::find(tops.begin(), tops.end(), n) == tops.end()) columns[0].push_back(-n);
    for (size_t k = 0; k < 7; ++k) columns[k].push_back(tops[k]);
    Start(SavedLayout(columns));
    ASSERT_TRUE(Stock()->current_pokers.empty());
    board->hint_system->StartHint(board);
    h.RunFrames(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].level_completed);
    EXPECT_FALSE(board->hint_system->hint_running);
    EXPECT_EQ(Ghosts(), nullptr);

    // The same table with one card in the stock shows the draw instead.
    results.clear();
    columns[0].erase(columns[0].begin());
    Start(SavedLayout(columns, {}, {}, {1}));
    board->hint_system->StartHint(board);
    h.RunFrames(3);
    EXPECT_EQ(HintLabel(), "Draw a card");
    EXPECT_NE(Ghosts(), nullptr);
    EXPECT_TRUE(results.empty());
}

TEST_F(HintSystemTest, TouchingACardRemovesTheGhostsAtOnce) {
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}, {}, {S(1)}));
    board->hint_system->StartHint(board);
    h.RunSeconds(0.3);
    ASSERT_NE(Ghosts(), nullptr);
    Tap(Card(H(5)));
    EXPECT_EQ(Ghosts(), nullptr);
    EXPECT_FALSE(HintPanelShown());
    EXPECT_FALSE(board->hint_system->hint_running);
}

}  // namespace
}  // namespace cardeloom
