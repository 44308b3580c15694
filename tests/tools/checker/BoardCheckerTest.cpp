// The real board confirms the solver's wins on seeded random deals in both modes, and refuses move lists
// that the game's rules do not allow.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>

#include "solver/Solver.h"
#include "tools/checker/BoardChecker.h"

namespace cardeloom {
namespace {

struct Won {
    solver::Deck deck;
    std::vector<solver::Move> moves;
};

// The first deals of a seeded stream that the solver wins, up to count of them.
std::vector<Won> SolverWins(uint64_t seed, bool draw_three, int deals, int count) {
    solver::Random random(seed);
    solver::Solver search({.node_limit = 300'000});
    std::vector<Won> out;
    for (int i = 0; i < deals && int(out.size()) < count; ++i) {
        solver::Deck deck = solver::ShuffledDeck(random);
        auto result = search.Solve(solver::DealPosition(deck, draw_three));
        if (result.outcome == solver::Outcome::Win) out.push_back({deck, result.moves});
    }
    return out;
}

// Sanitizer and debug builds replay far slower, so they confirm a smaller share of the same streams.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kDealsPerShard = 50;
#else
constexpr int kDealsPerShard = 8;
#endif

// One shard of a mode's stream; shards are separate cases so that ctest runs them side by side.
void ConfirmShard(bool draw_three, int shard) {
    auto wins = SolverWins(0xC0FFEE00 + uint64_t(draw_three) * 16 + uint64_t(shard), draw_three, kDealsPerShard,
                           kDealsPerShard);
    ASSERT_GT(wins.size(), size_t(kDealsPerShard / 3));
    BoardChecker checker;
    int by_panel = 0, falsely_lost = 0;
    size_t moves = 0, listed = 0;
    for (auto& won : wins) {
        BoardCheck check = checker.Check(won.deck, draw_three, won.moves);
        EXPECT_TRUE(check.won) << "deal " << solver::FormatDeck(won.deck) << ": " << check.fault;
        by_panel += check.finished_by_board;
        falsely_lost += check.lost_reports > 0;
        moves += size_t(check.moves_played);
        listed += won.moves.size();
    }
    std::cout << (draw_three ? "draw three: " : "draw one: ") << wins.size() << " of " << kDealsPerShard
              << " deals won by the solver, all replayed on the board: " << moves << " of " << listed
              << " moves played, " << by_panel << " games finished with the panel's button, " << falsely_lost
              << " reported lost by the board on the way\n";
}

class BoardCheckerShard : public ::testing::TestWithParam<int> {};

TEST_P(BoardCheckerShard, TheBoardConfirmsSolverWinsInDrawOne) { ConfirmShard(false, GetParam()); }
TEST_P(BoardCheckerShard, TheBoardConfirmsSolverWinsInDrawThree) { ConfirmShard(true, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Streams, BoardCheckerShard, ::testing::Range(0, 3));

// Damaged move lists: the board refuses each one at the step that breaks its rules, and never reports a win.
TEST(BoardCheckerTest, MoveListsThatBreakTheRulesAreRefused) {
    auto wins = SolverWins(77, false, 20, 1);
    ASSERT_EQ(wins.size(), 1u);
    const auto& won = wins.front();
    BoardChecker checker;
    BoardCheck clean = checker.Check(won.deck, false, won.moves);
    ASSERT_TRUE(clean.won) << "fault: " << clean.fault << " played " << clean.moves_played << " of "
                           << won.moves.size();

    using solver::Move;
    using solver::MoveKind;
    solver::Position dealt = solver::DealPosition(won.deck, false);
    auto top = [&](int k) { return dealt.columns[size_t(k)].back(); };
    auto fits = [](int card, int on) {
        return solver::Rank(on) == solver::Rank(card) + 1 && solver::Colour(on) != solver::Colour(card);
    };
    // An exposed card dragged onto a column whose top does not take it, and a tap sending a card that is no
    // ace to the empty foundations.
    std::optional<Move> misfit, not_home;
    for (int8_t from = 0; from < 7; ++from)
        for (int8_t to = 0; to < 7; ++to)
            if (from != to && !misfit && !fits(top(from), top(to)))
                misfit = Move{MoveKind::ColumnToColumn, from, to, 1, int8_t(top(from))};
    for (int8_t from = 0; from < 7; ++from)
        if (!not_home && solver::Rank(top(from)) != 1)
            not_home = Move{MoveKind::ColumnToFoundation, from, -1, 1, int8_t(top(from))};
    ASSERT_TRUE(misfit && not_home);

    struct Damage {
        const char* what;
        std::vector<Move> moves;
        const char* fault;
    };
    auto with_first = [&](Move m) {
        auto moves = won.moves;
        moves.insert(moves.begin(), m);
        return moves;
    };
    // Half the line leaves cards face down, so neither the moves nor the board's own finish can win.
    auto short_list = won.moves;
    short_list.resize(short_list.size() / 2);
    const Damage damaged[] = {
        {"a card dragged where it does not fit", with_first(*misfit), "move 1 ("},
        {"a card tapped home that no foundation takes", with_first(*not_home), "move 1 ("},
        {"the second half missing", short_list, "no victory after the last move"},
    };
    for (auto& d : damaged) {
        BoardCheck check = checker.Check(won.deck, false, d.moves);
        EXPECT_FALSE(check.won) << d.what;
        EXPECT_NE(check.fault.find(d.fault), std::string::npos) << d.what << ": " << check.fault;
    }
}

}  // namespace
}  // namespace cardeloom
