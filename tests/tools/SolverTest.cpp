// The solver on small positions with known answers, and its wins replayed by the independent rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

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
    const auto result =
        solver::Solver(solver::SolveOptions{10}).Solve(solver::DealPosition(solver::ShuffledDeck(random), false));
    EXPECT_EQ(result.outcome, Outcome::Unknown);
    EXPECT_LE(result.nodes, 10u);
}

TEST(Solver, ProvesABlockedDealLostBeforeSearching) {
    // The seven of suit 0 lies face up on both red eights it could go to and on a lower card of its own
    // suit: it can never move first, so nothing under it ever comes out. The rest of the deck is a random
    // deal, far too big for the complete search to exhaust in one node. Only the sharp test (off for the
    // level generator) sees the last case: the seven lies on its red eight's run, its other eight and its ace
    // under that eight, and the eight's black nines under all of them.
    struct Case {
        const char* why;
        std::vector<int> column;
        int face_down = 3;
        bool sharp_only = false;
    };
    const Case cases[] = {
        {"on its six", {21, 47, 6, 7}},
        {"on its four, with the five and six free", {21, 47, 4, 7}},
        {"over its ace", {1, 21, 47, 7}},
        {"on the eight that covers the rest", {9, 35, 1, 47, 21, 7}, 4, true},
    };
    for (const Case& c : cases) {
        Position p;
        p.columns[0] = c.column;
        p.face_down[0] = c.face_down;
        solver::Random random(solver::MixSeed(11, 0, 0));
        std::vector<int> rest;
        for (int card : solver::ShuffledDeck(random))
            if (std::find(c.column.begin(), c.column.end(), card) == c.column.end()) rest.push_back(card);
        size_t next = 0;
        for (int column = 1; column < 7; ++column) {
            for (int i = 0; i <= column; ++i) p.columns[column].push_back(rest[next++]);
            p.face_down[column] = column;
        }
        p.stock.assign(rest.begin() + static_cast<long>(next), rest.end());
        const auto result = solver::Solver(solver::SolveOptions{1}).Solve(p);
        EXPECT_EQ(result.outcome, Outcome::Loss) << c.why;
        EXPECT_EQ(result.nodes, 0u) << c.why;
        const auto plain = solver::Solver(solver::LevelFileOptions(1)).Solve(p);
        EXPECT_EQ(plain.outcome, c.sharp_only ? Outcome::Unknown : Outcome::Loss) << c.why;
    }
}

// However the limits grow, a deal decided under a smaller one keeps its answer under every larger one.
class SolverLimits : public testing::TestWithParam<bool> {};

TEST_P(SolverLimits, ALargerLimitNeverLosesAnAnswer) {
    const bool draw_three = GetParam();
    const uint64_t limits[] = {3'000, 20'000, 90'000, 400'000};
    int decided_late = 0;
    for (int deal = 0; deal < 12; ++deal) {
        solver::Random random(solver::MixSeed(20240607, 0, static_cast<uint64_t>(deal)));
        const Position p = solver::DealPosition(solver::ShuffledDeck(random), draw_three);
        Outcome first = Outcome::Unknown;
        for (uint64_t limit : limits) {
            const auto result = solver::Solver(solver::SolveOptions{limit}).Solve(p);
            if (first == Outcome::Unknown) {
                first = result.outcome;
                decided_late += first != Outcome::Unknown && limit != limits[0];
            } else {
                EXPECT_EQ(result.outcome, first) << "deal " << deal << " at limit " << limit;
            }
        }
    }
    // The table only means something when some deals need more than the smallest limit.
    EXPECT_GT(decided_late, 0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SolverLimits, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DrawThree" : "DrawOne"; });

TEST(Solver, StopsWithUnknownWhenCancelled) {
    std::atomic<bool> cancel{true};
    solver::Random random(solver::MixSeed(20240607, 0, 9));
    const auto result = solver::Solver(solver::SolveOptions{UINT64_MAX, 0, &cancel})
                            .Solve(solver::DealPosition(solver::ShuffledDeck(random), false));
    EXPECT_EQ(result.outcome, Outcome::Unknown);
    EXPECT_LE(result.nodes, 2048u);
}

// A deal whose win the best-first pass finds only after starting over with another weighting: the restarts
// find it early, the single run of the level generator not within the same limit, and the win replays.
TEST(Solver, RestartsOfTheBestFirstPassFindAWinThatOneRunMisses) {
    solver::Random random(solver::MixSeed(20240607, 0, 474));
    const Position p = solver::DealPosition(solver::ShuffledDeck(random), false);
    solver::SolveOptions options{1'500'000};
    options.dead_ends = false;  // with the sharp early test the complete pass finds this win too
    const auto restarted = solver::Solver(options).Solve(p);
    ASSERT_EQ(restarted.outcome, Outcome::Win);
    replay::Table table(p);
    EXPECT_EQ(table.PlayToWin(restarted.moves), "");
    options.restarts = false;
    EXPECT_EQ(solver::Solver(options).Solve(p).outcome, Outcome::Unknown);
}

// Every draw-three line can be played in draw one, so a draw-one loss proves a draw-three deal lost: this deal
// is lost in draw one within a few hundred thousand nodes, and its draw-three search alone does not get there
// within a million.
TEST(Solver, ADrawOneLossProvesTheDrawThreeDealLost) {
    solver::Random random(solver::MixSeed(20240607, 0, 264));
    const Position p = solver::DealPosition(solver::ShuffledDeck(random), true);
    solver::SolveOptions options{1'000'000};
    EXPECT_EQ(solver::Solver(options).Solve(p).outcome, Outcome::Loss);
    options.draw_one_percent = 0;
    EXPECT_EQ(solver::Solver(options).Solve(p).outcome, Outcome::Unknown);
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

// A random position part-way through a game: each suit home up to a random rank, the other cards dealt
// into short columns with only their top card face up, and the rest in the stock. Small enough for both
// solvers to decide most of them, wins and losses alike.
Position Midgame(uint64_t seed, bool draw_three) {
    solver::Random random(seed);
    Position p;
    p.draw_three = draw_three;
    for (int& home : p.foundation) home = static_cast<int>(random.Below(11));
    std::vector<int> rest;
    for (int card : solver::ShuffledDeck(random))
        if (solver::Rank(card) > p.foundation[solver::Suit(card)]) rest.push_back(card);
    const size_t talon = std::min<size_t>(rest.size() / 3, 24);
    p.stock.assign(rest.begin(), rest.begin() + static_cast<long>(talon));
    for (size_t i = talon; i < rest.size(); ++i) p.columns[(i - talon) % 7].push_back(rest[i]);
    for (int c = 0; c < 7; ++c) p.face_down[c] = std::max(0, static_cast<int>(p.columns[c].size()) - 1);
    return p;
}

// The complete pass's pruning must never remove the last winning line, and its orders sharing one table
// must never call a deal lost before all are done: on positions both solvers decide, the plain search in
// one order and the full one agree.
class SolverReductions : public testing::TestWithParam<bool> {};

TEST_P(SolverReductions, NeverTurnAWinIntoALoss) {
    const bool draw_three = GetParam();
    solver::SolveOptions plain_options{150000};
    plain_options.reductions = false;
    plain_options.orders = 1;
    plain_options.draw_one_percent = 0;
    plain_options.dead_ends = false;
    solver::Solver full(solver::SolveOptions{150000}), plain(plain_options);
    int wins = 0, losses = 0;
    for (int i = 0; i < 240; ++i) {
        Position p;
        if (i < 200) {
            p = Midgame(solver::MixSeed(31, draw_three, static_cast<uint64_t>(i)), draw_three);
        } else {
            solver::Random random(solver::MixSeed(20240607, 0, static_cast<uint64_t>(i - 200)));
            p = solver::DealPosition(solver::ShuffledDeck(random), draw_three);
        }
        const auto a = full.Solve(p), b = plain.Solve(p);
        if (a.outcome == Outcome::Unknown || b.outcome == Outcome::Unknown) continue;
        EXPECT_EQ(a.outcome, b.outcome) << "position " << i;
        (a.outcome == Outcome::Win ? wins : losses)++;
        if (a.outcome == Outcome::Win) {
            replay::Table table(p);
            EXPECT_EQ(table.PlayToWin(a.moves), "") << "position " << i;
        }
    }
    // Both answers must be common, or the comparison says little.
    EXPECT_GT(wins, 40);
    EXPECT_GT(losses, draw_three ? 10 : 2);  // midgames in draw one are seldom lost
    std::printf("decided by both: %d wins, %d losses\n", wins, losses);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SolverReductions, testing::Values(false, true),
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
