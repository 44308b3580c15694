// The hint rules on small boards: which moves they find, in which order, and what they skip.
#include <gtest/gtest.h>

#include "assist/HintRules.h"

namespace {

using cardeloom::Hint;
using cardeloom::HintBoardView;
using cardeloom::HintPile;
using cardeloom::HintRules;

// Card numbers: suit 0 and 2 are one colour, 1 and 3 the other; rank = (n-1)%13+1.
constexpr int Card(int suit, int rank) { return suit * 13 + rank; }

std::vector<cardeloom::HintCard> Column(std::initializer_list<int> down, std::initializer_list<int> up) {
    std::vector<cardeloom::HintCard> column;
    for (int n : down) column.push_back({n, false});
    for (int n : up) column.push_back({n, true});
    return column;
}

TEST(HintRules, KingFillsAnEmptyColumnOnlyWhenItUncoversSomething) {
    HintBoardView board;
    board.columns[0] = Column({}, {Card(0, 13)});
    board.columns[1] = Column({Card(1, 5)}, {Card(2, 13)});
    const auto hints = HintRules::FindHints(board);
    ASSERT_EQ(hints.size(), 5u);  // the covered king, to each of the five empty columns
    for (const Hint& h : hints) {
        EXPECT_EQ(h.rule, 1);
        EXPECT_EQ(h.from_index, 1);
        EXPECT_EQ(h.poker_number, Card(2, 13));
    }
    EXPECT_EQ(hints.front().to_index, 2);
}

TEST(HintRules, SingleCardThatFitsAFoundationIsHintedThereNotOntoAColumn) {
    HintBoardView board;
    board.columns[0] = Column({Card(3, 9)}, {Card(1, 3)});
    board.columns[1] = Column({}, {Card(0, 4)});
    board.foundations[2] = {Card(1, 1), Card(1, 2)};
    const auto hints = HintRules::FindHints(board);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].rule, 2);
    EXPECT_EQ(hints[0].to, HintPile::Foundation);
    EXPECT_EQ(hints[0].to_index, 2);
}

TEST(HintRules, WasteAceYieldsOneHintPerEmptyFoundation) {
    HintBoardView board;
    board.waste = {Card(0, 7), Card(3, 1)};
    const auto hints = HintRules::FindHints(board);
    ASSERT_EQ(hints.size(), 4u);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(hints[f].rule, 3);
        EXPECT_EQ(hints[f].from, HintPile::Waste);
        EXPECT_EQ(hints[f].to_index, f);
    }
}

TEST(HintRules, RulesComeInTheirOrder) {
    HintBoardView board;
    // Rule 1: the red six run moves onto the black seven.
    board.columns[0] = Column({Card(0, 1)}, {Card(1, 6), Card(0, 5)});
    board.columns[1] = Column({}, {Card(2, 7)});
    // Rule 2: the ace of suit 3 goes home.
    board.columns[2] = Column({Card(0, 9)}, {Card(3, 1)});
    // Rule 4: the red four moves onto the black five and uncovers the two of suit 2, which fits home.
    board.columns[3] = Column({Card(0, 10)}, {Card(2, 3), Card(2, 2), Card(1, 4)});
    board.foundations[0] = {Card(2, 1)};
    // Rule 3: the waste's red nine fits on no column and no foundation: no hint.
    board.waste = {Card(1, 9)};
    const auto hints = HintRules::FindHints(board);
    std::vector<int> rules;
    for (const Hint& h : hints) rules.push_back(h.rule);
    EXPECT_EQ(rules, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(hints[0].count, 2);
    EXPECT_EQ(hints[2].poker_number, Card(1, 4));
    EXPECT_EQ(hints[2].to_index, 0);
    EXPECT_EQ(hints[1].to_index, 1);  // the first foundation that takes the ace
    EXPECT_EQ(HintRules::HintNumbers(board), 3);
}

TEST(HintRules, FoundationCardComesBackWhenARunCouldThenFollow) {
    HintBoardView board;
    // The red eight heads a run; the black nine on foundation 1 would take it, and the red ten takes the nine.
    board.columns[0] = Column({Card(0, 12)}, {Card(1, 8)});
    board.columns[1] = Column({Card(2, 12)}, {Card(3, 10)});
    board.foundations[1] = {Card(0, 1), Card(0, 2), Card(0, 3), Card(0, 4), Card(0, 5),
                            Card(0, 6), Card(0, 7), Card(0, 8), Card(0, 9)};
    const auto hints = HintRules::FindHints(board);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].rule, 5);
    EXPECT_EQ(hints[0].from, HintPile::Foundation);
    EXPECT_EQ(hints[0].from_index, 1);
    EXPECT_EQ(hints[0].to_index, 1);
}

TEST(HintRules, NoMoveGivesNoHint) {
    HintBoardView board;
    board.columns[0] = Column({Card(0, 1)}, {Card(0, 2)});
    board.stock = {Card(2, 5)};
    EXPECT_TRUE(HintRules::FindHints(board).empty());
    EXPECT_EQ(HintRules::HintNumbers(board), 0);
}

}  // namespace
