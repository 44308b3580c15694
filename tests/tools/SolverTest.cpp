// The solver on small positions with known answers, and its wins replayed by the independent rules.
#include <gtest/gtest.h>

#include "solver/Deal.h"
#include "solver/Solver.h"
#include "tools/Replayer.h"

namespace {

using solver::MoveKind;
using solver::Outcome;
using solver::Position;

// Suits 2 and 3 home, the rest given by the test.
Position Endgame(int suit0_home, int suit1_home) {
    Position p;
    p.foundation = {suit0_home, suit1_home, 13, 13};
    return p;
}

solver::SolveResult SolveAndReplay(const Position& p, uint64_t node_limit = 200000) {
    solver::Solver solver(solver::SolveOptions{node_limit});
    auto result = solver.Solve(p);
    if (result.outcome == Outcome::Win) {
        replay::Table table(p);
        EXPECT_EQ(table.PlayToWin(result.moves), "") << solver::ToString(result.moves);
    }
    return result;
}

bool Contains(const std::vector<solver::Move>& moves, MoveKind kind) {
    for (const auto& m : moves)
        if (m.kind == kind) return true;
    return false;
}

TEST(Solver, FinishesAWonPosition) {
    Position p = Endgame(12, 12);
    p.columns[0] = {13};
    p.columns[3] = {26};
    const auto result = SolveAndReplay(p);
    EXPECT_EQ(result.outcome, Outcome::Win);
    EXPECT_EQ(result.moves.size(), 2u);
}

TEST(Solver, ProvesADeadPositionLost) {
    // The jack of suit 0 lies under its queen, and the only kings the queen could move onto lie
    // under the jack. Kings and queens can still shuffle between foundations and empty columns.
    Position p = Endgame(10, 12);
    p.foundation[3] = 12;
    p.columns[0] = {26, 52, 11, 12};
    p.face_down[0] = 3;
    p.stock = {13};
    const auto result = SolveAndReplay(p);
    EXPECT_EQ(result.outcome, Outcome::Loss);
}

TEST(Solver, BringsAFoundationCardBackWhenOnlyThatWins) {
    // The red nine covers the jack of suit 0, which covers the red eight. The nine can only move
    // onto the black ten, which must first come back from its foundation onto the red jack.
    Position p = Endgame(10, 7);
    p.columns[0] = {21, 11, 22};
    p.face_down[0] = 2;
    p.columns[1] = {26, 12, 24};
    p.columns[2] = {13, 25};
    p.columns[3] = {23};
    const auto result = SolveAndReplay(p);
    ASSERT_EQ(result.outcome, Outcome::Win);
    EXPECT_TRUE(Contains(result.moves, MoveKind::FoundationToColumn)) << solver::ToString(result.moves);
}

TEST(Solver, RecyclesInDrawThreeToReachABuriedCard) {
    // The waste's top card fits nowhere; only a recycle and a fresh draw of three reach the six.
    Position p = Endgame(5, 0);
    p.draw_three = true;
    p.waste = {15, 14, 6, 16};
    const std::array<std::vector<int>, 7> below = {{{26, 25}, {24, 23}, {22, 21}, {20, 19}, {18}, {17}, {}}};
    for (int c = 0; c < 7; ++c) {
        p.columns[c] = below[c];
        p.columns[c].push_back(7 + c);
        p.face_down[c] = static_cast<int>(below[c].size());
    }
    const auto result = SolveAndReplay(p);
    ASSERT_EQ(result.outcome, Outcome::Win);
    ASSERT_FALSE(result.moves.empty());
    EXPECT_EQ(result.moves.front().kind, MoveKind::Recycle);
}

TEST(Solver, RejectsPositionsWithoutEveryCardOnce) {
    Position p = Endgame(12, 12);
    p.columns[0] = {13, 13};
    p.face_down[0] = 1;
    const auto result = solver::Solver().Solve(p);
    EXPECT_EQ(result.outcome, Outcome::Unknown);
    EXPECT_EQ(result.nodes, 0u);
}

TEST(Solver, AnswersUnknownAtTheNodeLimit) {
    solver::Random random(solver::MixSeed(5, 0, 0));
    const auto result = solver::Solver(solver::SolveOptions{10}).Solve(
        solver::DealPosition(solver::ShuffledDeck(random), false));
    EXPECT_EQ(result.outcome, Outcome::Unknown);
    EXPECT_LE(result.nodes, 10u);
}

// Every win on a few hundred random deals replays legally to 52 cards home, in both modes.
class SolverDeals : public testing::TestWithParam<bool> {};

TEST_P(SolverDeals, WinsReplayUnderTheIndependentRules) {
    const bool draw_three = GetParam();
    solver::Solver solver(solver::SolveOptions{60000});
    int wins = 0;
    for (int i = 0; i < 200; ++i) {
        solver::Random random(solver::MixSeed(99, draw_three, i));
        const Position p = solver::DealPosition(solver::ShuffledDeck(random), draw_three);
        const auto result = solver.Solve(p);
        if (result.outcome != Outcome::Win) continue;
        ++wins;
        replay::Table table(p);
        ASSERT_EQ(table.PlayToWin(result.moves), "") << "deal " << i;
    }
    // Most random deals are winnable; a solver that stopped finding wins would fail here.
    EXPECT_GT(wins, 100);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SolverDeals, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DrawThree" : "DrawOne"; });

TEST(Deal, FollowsTheGameDealingOrder) {
    solver::Deck deck{};
    for (int i = 0; i < 52; ++i) deck[i] = i + 1;
    const Position p = solver::DealPosition(deck, false);
    EXPECT_EQ(p.columns[0], std::vector<int>{52});
    EXPECT_EQ(p.columns[1], (std::vector<int>{51, 50}));
    EXPECT_EQ(p.columns[6].back(), 25);
    EXPECT_EQ(p.face_down[6], 6);
    ASSERT_EQ(p.stock.size(), 24u);
    EXPECT_EQ(p.stock.back(), 1);  // the line's first number is drawn first
    EXPECT_EQ(p.stock.front(), 24);
}

TEST(Deal, ParsesLevelLinesLikeTheGame) {
    solver::Deck deck{};
    for (int i = 0; i < 52; ++i) deck[i] = 52 - i;
    const std::string text = solver::FormatDeck(deck);
    EXPECT_EQ(solver::ParseDeck(text), deck);
    EXPECT_EQ(solver::ParseDeck(text + "\r"), deck);
    std::string zero_based;
    for (int i = 0; i < 52; ++i) zero_based += (i ? "," : "") + std::to_string(deck[i] - 1);
    EXPECT_EQ(solver::ParseDeck(zero_based), deck);
    EXPECT_FALSE(solver::ParseDeck(text + ",1"));
    EXPECT_FALSE(solver::ParseDeck("1,2,3"));
    EXPECT_FALSE(solver::ParseDeck(text.substr(0, text.size() - 1) + "2"));  // a card twice
    EXPECT_FALSE(solver::ParseDeck(""));
}

}  // namespace
