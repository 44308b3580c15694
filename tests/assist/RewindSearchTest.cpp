// The search over a history of positions: what it may claim from proven answers only, and where it finds
// the boundary between the winnable start of a game and its lost end.
#include <gtest/gtest.h>

#include "assist/RewindSearch.h"
#include "solver/Deal.h"

namespace {

using cardeloom::RewindAnswer;
using cardeloom::RewindSearch;
using Kind = RewindAnswer::Kind;

// Two cards left, each home in one move.
solver::Position Won() {
    solver::Position p;
    p.foundation = {12, 12, 13, 13};
    p.columns[0] = {13};
    p.columns[3] = {26};
    return p;
}

// The seven of suit 0 lies on its six and both red eights: lost before any search.
solver::Position Lost() {
    solver::Position p;
    p.foundation = {5, 13, 13, 13};
    p.columns[0] = {21, 47, 6, 7};
    p.face_down[0] = 3;
    p.foundation[1] = 7;
    p.foundation[3] = 7;
    p.columns[1] = {8, 9, 10, 11, 12, 13};
    p.face_down[1] = 5;
    p.stock = {22, 23, 24, 25, 26, 48, 49, 50, 51, 52};
    return p;
}

// A whole random deal: never decided in a microsecond.
solver::Position Open() {
    solver::Random random(solver::MixSeed(20240607, 0, 9));
    return solver::DealPosition(solver::ShuffledDeck(random), false);
}

TEST(RewindSearch, ClaimsOnlyWhatItProved) {
    struct Case {
        std::vector<solver::Position> history;  // now first
        RewindAnswer answer;
    };
    const Case cases[] = {
        {{Won()}, {Kind::StillWinnable, 0}},
        {{Lost()}, {Kind::NoneWinnable, 0}},
        {{Lost(), Lost(), Lost()}, {Kind::NoneWinnable, 0}},
        {{Lost(), Lost(), Won(), Won(), Won()}, {Kind::Rewind, 2}},
        {{Lost(), Won()}, {Kind::Rewind, 1}},
        {{Lost(), Lost(), Lost(), Lost(), Lost(), Won()}, {Kind::Rewind, 5}},
        // An undecided position anywhere on the way makes the whole answer undecided.
        {{Open()}, {Kind::Undecided, 0}},
        {{Lost(), Open()}, {Kind::Undecided, 0}},
        {{Lost(), Lost(), Open(), Won()}, {Kind::Undecided, 0}},
        {{}, {Kind::Undecided, 0}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(RewindSearch::Decide(cases[i].history, 1e-6), cases[i].answer) << "case " << i;
}

TEST(RewindSearch, AnswersFromItsWorkerAndStopsWhenDropped) {
    RewindSearch search({Lost(), Won()});
    search.WaitDone();
    EXPECT_EQ(search.Poll(), (RewindAnswer{Kind::Rewind, 1}));
    // Dropping a search that is still running cancels it; the destructor returns at once.
    auto running = std::make_unique<RewindSearch>(std::vector<solver::Position>{Open()}, 60.0);
    running.reset();
}

}  // namespace
