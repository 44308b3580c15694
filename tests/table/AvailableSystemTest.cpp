// The stuck test on small saved layouts: each of the five patterns alone, the stock's reachable cards,
// and boards with nothing left to do.
#include <gtest/gtest.h>

#include "table/AvailableSystem.h"

namespace cardeloom {
namespace {

// A layout whose stock, waste and foundations are empty unless a case fills them.
SolitaireStart Layout(std::vector<std::vector<int>> columns) {
    SolitaireStart s;
    s.normal_pokers = std::move(columns);
    s.normal_pokers.resize(7);
    return s;
}

struct PatternCase {
    const char* name;
    SolitaireStart layout;
    bool has_move;
};

TEST(AvailableSystemTest, EachPatternAloneFindsAMove) {
    std::vector<PatternCase> cases;
    // 1: the 6 of suit 1 (19) from a column onto the 7 of suit 0 (7).
    cases.push_back({"run between columns", Layout({{-30, 7}, {-31, 19}}), true});
    // 1: a king at the bottom of its column does not count as movable to an empty column.
    cases.push_back({"bottom king to empty column", Layout({{13}, {-31, 5}}), false});
    // 1: a king above a face-down card does.
    cases.push_back({"covered king to empty column", Layout({{-31, 13}}), true});
    // 2: an exposed ace.
    cases.push_back({"exposed card home", Layout({{-30, 14}}), true});
    // 3: the waste's 5 of suit 0 (5) onto the 6 of suit 1 (19).
    {
        auto s = Layout({{-30, 19}});
        s.next_open_pokers = {5};
        cases.push_back({"waste to column", s, true});
    }
    // 4: moving the 5 of suit 1 (18) onto the 6 of suit 0 (6) frees the 2 of suit 0 (2) for its foundation.
    {
        auto s = Layout({{-30, 2, 18}, {-31, 6}});
        s.collect_pokers = {{1}};
        cases.push_back({"split run frees a card", s, true});
    }
    // 5: the 5 of suit 1 (18) on a foundation could come down on the 6 of suit 2 (32) and take the 4 of suit
    // 0.
    {
        auto s = Layout({{-30, 4}, {-29, 32}});
        s.collect_pokers = {{14, 15, 16, 17, 18}};
        cases.push_back({"foundation card back down", s, true});
    }
    {
        auto s = Layout({{-30, 4}, {-29, 11}});
        s.collect_pokers = {{14, 15, 16, 17, 18}};
        cases.push_back({"foundation card with nowhere to go", s, false});
    }
    for (auto& c : cases) EXPECT_EQ(AvailableSystem::StartNextPokerRunning(c.layout), c.has_move) << c.name;
}

TEST(AvailableSystemTest, StockCardsThatFitKeepTheGameAlive) {
    auto s = Layout({{-30, 19}, {-31, 20}});
    s.next_hide_pokers = {22, 5, 23};  // 5 fits on 19
    EXPECT_FALSE(AvailableSystem::StartRound(s));
    s.next_hide_pokers = {22, 23};
    EXPECT_TRUE(AvailableSystem::StartRound(s));
    // A king at the bottom with an empty column and nothing in the stock: stuck.
    auto k = Layout({{13}, {-31, 20}});
    EXPECT_TRUE(AvailableSystem::StartRound(k));
}

TEST(AvailableSystemTest, DrawThreeReachesOnlyEveryThirdCard) {
    auto s = Layout({{-30, 19}});
    s.three_hand_mode_setting = true;
    s.next_hide_pokers = {22, 23, 5, 24, 25, 26};  // draws leave 24, then 22 on top
    EXPECT_EQ(AvailableSystem::NextHandPokers(s), (std::vector<int>{24, 22, 24, 22}));
    EXPECT_TRUE(AvailableSystem::StartRound(s));  // 5 never reaches the top
    s.next_hide_pokers = {22, 5, 23, 24};         // draws leave 5 on top after 24
    EXPECT_FALSE(AvailableSystem::StartRound(s));
}

TEST(AvailableSystemTest, DrawThreeSecondPassAddsTheWasteOnlyWhenItHoldsMore) {
    SolitaireStart s = Layout({});
    s.three_hand_mode_setting = true;
    s.next_hide_pokers = {1, 2};
    s.next_open_pokers = {9};
    EXPECT_EQ(AvailableSystem::NextHandPokers(s), (std::vector<int>{1, 1}));
    s.next_open_pokers = {9, 8, 7, 6};
    EXPECT_EQ(AvailableSystem::NextHandPokers(s), (std::vector<int>{1, 7, 1}));
    s.three_hand_mode_setting = false;
    EXPECT_EQ(AvailableSystem::NextHandPokers(s), (std::vector<int>{1, 2, 9, 8, 7, 6}));
}

}  // namespace
}  // namespace cardeloom
