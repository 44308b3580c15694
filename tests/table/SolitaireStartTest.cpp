// The deal record: the fresh deal from a list, the JSON text form and reading it back.
#include <gtest/gtest.h>

#include <numeric>

#include "table/PokerRules.h"
#include "table/SolitaireStart.h"
#include "table/TableRecord.h"

namespace cardeloom {
namespace {

// Returns 52 consecutive ints starting at first: Numbers(1) is 1 to 52 and Numbers(0) is 0 to 51.
// The ascending order makes a reversed deal easy to recognise in the expected values.
std::vector<int> Numbers(int first) {
    std::vector<int> v(52);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Cards count from 1, thirteen to a suit: suit is (n - 1) / 13 and rank is (n - 1) % 13 + 1. For
// 14 that gives suit 1, rank 1; for 52 it gives suit 3, rank 13.
TEST(PokerRulesTest, NumbersSuitsAndLinks) {
    EXPECT_EQ(PokerSuit(1), 0);
    EXPECT_EQ(PokerRank(1), 1);
    EXPECT_EQ(PokerRank(13), 13);
    EXPECT_EQ(PokerSuit(14), 1);
    EXPECT_EQ(PokerRank(14), 1);
    EXPECT_EQ(PokerSuit(52), 3);
    EXPECT_EQ(PokerRank(52), 13);
    EXPECT_EQ(PokerRank(-12), 12);  // a face-down saved card keeps its rank
    // The first argument is the card underneath, one rank higher and of the other colour. 21 is
    // rank 8 of suit 1 and takes 7, rank 7 of suit 0. 34 is also rank 8, but suit 2 shares its
    // colour with suit 0.
    EXPECT_TRUE(PokerLinks(21, 7));
    EXPECT_FALSE(PokerLinks(34, 7));  // same colour
    EXPECT_TRUE(PokerLinks(7, 19));
    EXPECT_FALSE(PokerLinks(19, 7));  // wrong direction
    // A 0 as the first argument stands for an empty pile. An empty column takes only rank 13,
    // while an empty foundation takes only rank 1.
    for (int king : {13, 26, 39, 52}) EXPECT_TRUE(ColumnAccepts(0, king));
    EXPECT_FALSE(ColumnAccepts(0, 12));
    EXPECT_TRUE(ColumnAccepts(26, 12));
    EXPECT_FALSE(ColumnAccepts(39, 12));
    for (int ace : {1, 14, 27, 40}) EXPECT_TRUE(FoundationAccepts(0, ace));
    // Foundations build upward within one suit. 14 and 15 are ranks 1 and 2 of suit 1; 40 is also
    // an ace, but of suit 3, so 15 is refused.
    EXPECT_TRUE(FoundationAccepts(14, 15));
    EXPECT_FALSE(FoundationAccepts(40, 15));
    EXPECT_FALSE(FoundationAccepts(0, 2));
}

TEST(SolitaireStartTest, DealReversesTheListAndFillsColumnsThenStock) {
    TableRecord::Reset();
    // Must be set before the deal is built, because the constructor copies the draw mode from this
    // shared record.
    TableRecord::Get().three_hand_mode_setting = true;
    auto list = Numbers(1);
    // Reversed, the list runs 52 down to 1. The columns take 1 + 2 + ... + 7 = 28 cards, 52 to 25,
    // and the other 24 form the stock. Column 6 starts after 21 cards, hence at 31.
    SolitaireStart deal(list);
    EXPECT_EQ(list.front(), 52);  // the caller's list is reversed in place
    ASSERT_EQ(deal.normal_pokers.size(), 7u);
    EXPECT_EQ(deal.normal_pokers[0], std::vector<int>{52});
    EXPECT_EQ(deal.normal_pokers[1], (std::vector<int>{51, 50}));
    EXPECT_EQ(deal.normal_pokers[6], (std::vector<int>{31, 30, 29, 28, 27, 26, 25}));
    ASSERT_EQ(deal.next_hide_pokers.size(), 24u);
    EXPECT_EQ(deal.next_hide_pokers.front(), 24);
    EXPECT_EQ(deal.next_hide_pokers.back(), 1);  // the first card drawn
    EXPECT_TRUE(deal.next_open_pokers.empty());
    EXPECT_TRUE(deal.collect_pokers.empty());
    EXPECT_TRUE(deal.three_hand_mode_setting);
    EXPECT_FALSE(deal.reverse_clone_data);
    EXPECT_FALSE(deal.string_buffer.has_value());
    // The record is shared between tests, so the draw mode set above must not stay behind.
    TableRecord::Reset();
}

TEST(SolitaireStartTest, ZeroBasedListGivesTheSameBoard) {
    TableRecord::Reset();  // the deal reads the draw mode; keep the player's stored record out of it
    // Two separate lists are needed, since each constructor reverses the one it is given. Equal
    // boards mean 0 to 51 is shifted to the 1 to 52 numbering.
    auto one = Numbers(1), zero = Numbers(0);
    SolitaireStart a(one), b(zero);
    EXPECT_EQ(a.normal_pokers, b.normal_pokers);
    EXPECT_EQ(a.next_hide_pokers, b.next_hide_pokers);
}

TEST(SolitaireStartTest, DealListOfWrongLengthIsRefused) {
    std::vector<int> short_list{1, 2, 3};
    // The braces matter: SolitaireStart(short_list); as a statement would declare a new
    // default-built variable named short_list, and nothing would throw.
    EXPECT_THROW(SolitaireStart{short_list}, SolitaireStartError);
}

TEST(SolitaireStartTest, JsonRoundTripKeepsEveryStoredField) {
    SolitaireStart s;
    s.three_hand_mode_setting = true;
    s.reverse_clone_data = true;
    s.next_open_pokers = {3, 4};
    s.next_hide_pokers = {5};
    s.collect_pokers = {{1, 2}};
    // Covers a face-down card, whose sign must survive, and an empty column, which must stay in
    // place so that later columns keep their index.
    s.normal_pokers = {{-12, 25}, {}, {13}};
    s.string_buffer = nlohmann::ordered_json::array({"user_step", "shuffle"});
    s.string_start = nlohmann::ordered_json{{"a", 1}};
    s.daily_challenges = true;
    s.daily_challenge_date = engine::DateTime(2024, 3, 9);
    s.play_time = 61;
    s.play_moves = 7;
    s.play_scores = 115;
    s.player_start = true;
    s.disable_btn_setting = true;  // never stored

    std::string text = s.ToJsonString();
    // rfind with position 0 can match only at the start of the text, so this fixes the order of
    // the first keys as well as their values.
    EXPECT_EQ(text.rfind("{\"three_hand_mode_setting\":true,\"reverse_clone_data\":true,\"next_open_pokers\":[3,4]", 0),
              0u);
    EXPECT_NE(text.find("\"daily_challenge_date\":\"2024-03-09T00:00:00.0000000\""), std::string::npos);
    EXPECT_EQ(text.find("disable_btn"), std::string::npos);

    SolitaireStart r(text);
    // Comparing the two texts covers every stored field at once, including those with no check of
    // their own below.
    EXPECT_EQ(r.ToJsonString(), text);
    EXPECT_EQ(r.normal_pokers, s.normal_pokers);
    EXPECT_EQ(r.daily_challenge_date.Ticks(), s.daily_challenge_date.Ticks());
    // It was true in s, so false here shows that reading falls back to the default for a field the
    // text lacks.
    EXPECT_FALSE(r.disable_btn_setting);
}

TEST(SolitaireStartTest, DefaultRecordWritesNullsAndTheMinimumDate) {
    auto j = SolitaireStart().ToJson();
    EXPECT_TRUE(j["string_buffer"].is_null());
    EXPECT_TRUE(j["string_start"].is_null());
    EXPECT_EQ(j["daily_challenge_date"], "0001-01-01T00:00:00.0000000");
}

TEST(SolitaireStartTest, ReadingIsLenientAboutFlagsAndCounters) {
    // The four card lists are present and well formed because a load fails without them. The odd
    // values sit only in the optional fields.
    SolitaireStart r(R"({"next_open_pokers":[],"next_hide_pokers":[],"collect_pokers":[],
        "normal_pokers":[[-12,25]],"three_hand_mode_setting":1,"daily_challenges":"true",
        "play_scores":12.9,"play_moves":1e12,"string_buffer":{},"string_start":[],
        "daily_challenge_date":"not a date"})");
    EXPECT_FALSE(r.player_start);             // missing
    EXPECT_FALSE(r.three_hand_mode_setting);  // not the JSON value true
    EXPECT_FALSE(r.daily_challenges);
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    EXPECT_EQ(r.play_scores, 12);
    EXPECT_EQ(r.play_moves, 2147483647);  // clamped
    EXPECT_EQ(r.play_time, 0);
    EXPECT_FALSE(r.string_buffer.has_value());  // not an array
    EXPECT_FALSE(r.string_start.has_value());   // not an object
    EXPECT_EQ(r.daily_challenge_date.Ticks(), 0);
    EXPECT_EQ(r.normal_pokers[0], (std::vector<int>{-12, 25}));
}

TEST(SolitaireStartTest, MissingOrBrokenCardListsFailTheWholeLoad) {
    // In order: text that is not JSON, a missing normal_pokers, an object in place of a list, a
    // string in place of a card, a number in place of a pile, and an array at the root.
    const char* broken[] = {
        "not json",
        R"({"next_open_pokers":[],"next_hide_pokers":[],"collect_pokers":[]})",
        R"({"next_open_pokers":[],"next_hide_pokers":{},"collect_pokers":[],"normal_pokers":[]})",
        R"({"next_open_pokers":["x"],"next_hide_pokers":[],"collect_pokers":[],"normal_pokers":[]})",
        R"({"next_open_pokers":[],"next_hide_pokers":[],"collect_pokers":[3],"normal_pokers":[]})",
        "[1,2]",
    };
    for (const char* text : broken) EXPECT_THROW(SolitaireStart{std::string(text)}, SolitaireStartError) << text;
}

}  // namespace
}  // namespace cardeloom
