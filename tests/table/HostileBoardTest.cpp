// Saved boards a hostile environment wrote: histories that do not match their board, values nested past
// any real board, and counters at the top of their range.
#include <climits>

#include "TableFixture.h"
#include "engine/core/Log.h"

namespace cardeloom {
namespace {

using HostileBoardTest = TableTest;

TEST_F(HostileBoardTest, AHistoryThatDoesNotMatchItsBoardEndsThereAndNeverDoublesACard) {
    // Card positions: column 0 holds 30 (0) and 7 (1), column 1 holds 31 (2) and 21 (3). Piles: 6 is column
    // 0, 7 column 1, 8 column 2, 2 the first foundation.
    struct Case {
        const char* why;
        const char* entry;
    };
    const Case cases[] = {
        {"a card said to lie on a foundation",
         R"({"buffer_type":"stack_buffer","normal_poker":1,"start_default_poker":7,"next_default_poker":2})"},
        {"a run said to lie on an empty column",
         R"({"buffer_type":"stacks_buffer","normal_pokers":"0,1","start_default_poker":7,"next_default_poker":8})"},
        {"a move from a pile onto itself",
         R"({"buffer_type":"stack_buffer","normal_poker":1,"start_default_poker":6,"next_default_poker":6})"},
        {"a card that is not the top one",
         R"({"buffer_type":"stack_buffer","normal_poker":0,"start_default_poker":7,"next_default_poker":6})"},
    };
    // Each entry contradicts the board in its own way. The first says card 7 (position 1) went
    // from column 1 to the first foundation, yet 7 lies on column 0 and that foundation is empty.
    // Obeying it would put the card in a second pile.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SolitaireStart s = SavedLayout({{-30, 7}, {-31, 21}});
        // The marker follows the entry, so the single undo below has exactly one recorded step to
        // try.
        s.string_buffer = nlohmann::ordered_json::array({nlohmann::ordered_json::parse(c.entry), "user_step"});
        Start(s);
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
        board->PlayerUndo();
        Settle();
        EXPECT_NE(engine::Log::Captured().find("does not match the board"), std::string::npos);
        engine::Log::SetCapture(false);
        // An empty text from DeckProblem means the deck adds up. It is asked of the live board
        // here and of the saved text, parsed again, at the end of the case.
        EXPECT_EQ(board->Layout().DeckProblem(), "");
        EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 7}));
        // The history is dropped once an entry does not fit, so no later undo can come back to it.
        EXPECT_FALSE(board->step_buffer_system->HasBuffer());
        board->SaveBoard();
        EXPECT_EQ(SolitaireStart(TableRecord::Get().string_play_data).DeckProblem(), "");
    }
}

TEST_F(HostileBoardTest, ABoardThatLostACardIsNeverSaved) {
    Start(SavedLayout({{-30, 7}, {-31, 21}}));
    board->SaveBoard();
    const std::string good = TableRecord::Get().string_play_data;
    ASSERT_FALSE(good.empty());
    // Pushing straight into the list goes around the pile's own methods, which leaves 7 listed in
    // both columns at the time of the save.
    Column(1)->current_pokers.push_back(Card(7));  // the same card in two piles
    board->SaveBoard();
    EXPECT_EQ(TableRecord::Get().string_play_data, good) << "the last good save stays";
    // The extra entry comes off again so that the board is torn down with each card in one pile.
    Column(1)->current_pokers.pop_back();
}

TEST_F(HostileBoardTest, ValuesNestedPastAnyBoardAreRefusedWithoutRecursing) {
    SolitaireStart s = SavedLayout({{-30, 7}});
    std::string text = s.ToJsonString();
    for (const char* key : {"\"string_start\":null", "\"string_buffer\":null"}) {
        std::string hostile = text;
        // The key and its colon stay, and only the null behind them gives way to 100000 nested
        // arrays. A reader that calls itself once for each level could run out of stack on such a
        // value, so the constructor has to throw instead.
        hostile.replace(
            hostile.find(key), std::string(key).size(),
            std::string(key, std::string(key).find(':') + 1) + std::string(100000, '[') + std::string(100000, ']'));
        EXPECT_THROW(SolitaireStart{hostile}, SolitaireStartError) << key;
    }
}

TEST_F(HostileBoardTest, CountersAtTheTopOfTheirRangeStayThere) {
    SolitaireStart s = SavedLayout({{-30, 7}, {-31, 21}, {-32, 14}});
    s.play_moves = INT_MAX;
    s.play_time = INT_MAX;
    s.play_scores = INT_MAX;
    s.player_start = true;
    // The layout goes through its text form, so the three counters must also survive being written
    // and read at INT_MAX.
    Start(SolitaireStart(s.ToJsonString()));
    Tap(Card(14));  // a scoring move
    Settle(1.5);
    EXPECT_EQ(board->moves_system->PlayMoves(), INT_MAX);
    // The clock starts far past ten seconds, so the two-point time penalty may fall after the
    // score has been capped. The clock and move counts must not wrap round to negative values.
    EXPECT_GE(board->score_system->TotalScore(), INT_MAX - 2);
    EXPECT_GE(board->timing_system->PlaySecond(), 0);
    board->SaveBoard();
    const SolitaireStart saved(TableRecord::Get().string_play_data);
    EXPECT_EQ(saved.play_moves, INT_MAX);
    EXPECT_GE(saved.play_time, 0);
}

}  // namespace
}  // namespace cardeloom
