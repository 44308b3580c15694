// The undo history's stored form: written from a played board, read back on the reopened board, undone
// there; malformed histories fail when the board starts.
#include <functional>

#include "TableFixture.h"

namespace cardeloom {
namespace {

using StepBufferSystemTest = TableTest;

TEST_F(StepBufferSystemTest, SavedHistoryReopensAndUndoesTheLastAction) {
    // 7 fits on 21 (rank 7 on rank 8, other colour) and 14 is an ace, so both taps have a legal
    // target and each uncovers a face-down card.
    Start(SavedLayout({{-30, 7}, {-31, 21}, {-32, 14}}));
    Tap(Card(7));  // run to column 1, turns 30
    Settle();
    Tap(Card(14));  // ace home, turns 32, +10
    Settle();
    TapStock();  // a draw
    Settle();
    board->SaveBoard();
    std::string saved = TableRecord::Get().string_play_data;
    ASSERT_FALSE(saved.empty());
    SolitaireStart reopened(saved);
    ASSERT_TRUE(reopened.string_buffer.has_value());
    const auto& stored = *reopened.string_buffer;
    // The first entry belongs to the oldest action. The tap took 7 from column 0 to column 1, yet
    // the entry says start 1, next 0: it is stored in the direction the undo moves the card.
    EXPECT_EQ(stored.front(),
              nlohmann::ordered_json(nlohmann::ordered_json{{"buffer_type", "stack_buffer"},
                                                            {"normal_poker", stored.front()["normal_poker"]},
                                                            {"start_default_poker", 1},
                                                            {"next_default_poker", 0}}));
    // A user_step mark closes the entries of a player's action, so one press can undo several
    // entries together.
    EXPECT_EQ(stored.back(), "user_step");
    EXPECT_EQ(reopened.play_moves, 3);
    EXPECT_EQ(reopened.play_scores, 10);

    Start(reopened);
    // stored refers into reopened, which therefore has to stay alive and unchanged up to this
    // comparison.
    EXPECT_EQ(board->step_buffer_system->ToBufferString(board), stored);  // the same entries come back
    EXPECT_EQ(Numbers(Column(2)), std::vector<int>{32});
    board->PlayerUndo();  // the draw
    Settle();
    board->PlayerUndo();  // the ace: it comes back and 32 turns down again
    Settle();
    EXPECT_EQ(Numbers(Column(2)), (std::vector<int>{-32, 14}));
    EXPECT_EQ(board->score_system->TotalScore(), 0);
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 7}));
    // Three actions and three presses: the reloaded history is used up exactly.
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
}

// Every kind of player action, each undone by one press: the piles, faces and score come back exactly.
TEST_F(StepBufferSystemTest, OnePressUndoesEachKindOfAction) {
    // act receives the fixture, so each case can tap cards on the board that was just started from
    // its layout; name labels failures.
    struct Case {
        const char* name;
        SolitaireStart layout;
        std::function<void(StepBufferSystemTest&)> act;
    };
    // One board serves both waste cases: a waste top of 2 goes on the foundation's ace 1, and a
    // waste top of 5 goes on 19, rank 6 of the other colour.
    auto waste_layout = [](std::vector<int> waste) { return SavedLayout({{-30, 19}, {-31, 21}}, {{1}}, waste); };
    std::vector<Case> cases = {
        {"column card to foundation, turning", SavedLayout({{-30, 14}}), [](auto& t) { t.Tap(t.Card(14)); }},
        {"run between columns, turning", SavedLayout({{-30, 7, 19}, {-31, 21}}), [](auto& t) { t.Tap(t.Card(7)); }},
        {"waste to foundation", waste_layout({9, 2}), [](auto& t) { t.Tap(t.Card(2)); }},
        {"waste to column", waste_layout({9, 5}), [](auto& t) { t.Tap(t.Card(5)); }},
        {"foundation to column", SavedLayout({{-30, 21}}, {{1, 2, 3, 4, 5, 6, 7}}), [](auto& t) { t.Tap(t.Card(7)); }},
        {"foundation to foundation", SavedLayout({{-30, 5}}, {{1}}), [](auto& t) { t.Tap(t.Card(1)); }},
        {"draw", SavedLayout({{-30, 13}}), [](auto& t) { t.TapStock(); }},
        {"recycle",
         [] {
             // Moves the whole stock to the waste, so that the tap on the empty stock recycles
             // instead of drawing.
             auto s = SavedLayout({{-30, 13}});
             s.next_open_pokers = s.next_hide_pokers;
             s.next_hide_pokers.clear();
             return s;
         }(),
         [](auto& t) { t.TapStock(); }},
    };
    for (auto& c : cases) {
        // A starting score other than 0 tells a restored score apart from one that was merely
        // reset.
        c.layout.play_scores = 30;
        Start(c.layout);
        std::string before = board->Layout().ToJsonString();
        c.act(*this);
        Settle();
        // Without this, a tap that hit nothing would leave the board equal to before and the case
        // would pass without testing an undo. ASSERT ends the whole test, so later cases do not
        // run after a failure here.
        ASSERT_NE(board->Layout().ToJsonString(), before) << c.name << ": the action did nothing";
        board->PlayerUndo();
        Settle();
        EXPECT_EQ(board->Layout().ToJsonString(), before) << c.name;
        EXPECT_EQ(board->score_system->TotalScore(), 30) << c.name;
        EXPECT_FALSE(board->step_buffer_system->HasBuffer()) << c.name;
    }
}

TEST_F(StepBufferSystemTest, MalformedPositionsFailAtStartAndLeaveTheBoardAsItWas) {
    Start(SavedLayout({{-30, 7}}));
    // The first two cases use numbers outside the allowed positions, the next two a card list with
    // a non-number and an empty one, then a negative position and a score that is text.
    const char* broken[] = {
        R"([{"buffer_type":"stack_buffer","normal_poker":52,"start_default_poker":1,"next_default_poker":0}])",
        R"([{"buffer_type":"stack_buffer","normal_poker":3,"start_default_poker":13,"next_default_poker":0}])",
        R"([{"buffer_type":"stacks_buffer","normal_pokers":"1,x","start_default_poker":6,"next_default_poker":7}])",
        R"([{"buffer_type":"stacks_buffer","normal_pokers":"","start_default_poker":6,"next_default_poker":7}])",
        R"([{"buffer_type":"open_poker_buffer","normal_poker":-1}])",
        R"([{"buffer_type":"append_score_buffer","play_score":"ten"}])",
    };
    for (const char* text : broken) {
        auto s = SavedLayout({{-31, 21}});
        s.string_buffer = nlohmann::ordered_json::parse(text);
        // Calls StartBoard directly, because the exception has to reach EXPECT_THROW and the
        // fixture's Start would go on to wait for the board.
        EXPECT_THROW(board->StartBoard(scene, s), StepBufferError) << text;
        // The refused layout has 21 on -31 in column 0, so finding -30 and 7 shows that the
        // history is checked before any pile is replaced.
        EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 7})) << text;
    }
    // Unknown elements are skipped; an empty array is an empty history.
    auto s = SavedLayout({{-31, 21}});
    // The number 7 and the object of unknown type are dropped, leaving only the user_step mark,
    // hence a size of 1.
    s.string_buffer = nlohmann::ordered_json::parse(R"([7, {"buffer_type":"other"}, "user_step"])");
    Start(s);
    EXPECT_EQ(board->step_buffer_system->step_buffers.size(), 1u);
    s.string_buffer = nlohmann::ordered_json::array();
    Start(s);
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
}

TEST_F(StepBufferSystemTest, BoardsThatDoNotHoldTheFiftyTwoCardsAreRefused) {
    Start(SavedLayout({{-30, 7}}));
    auto twice = SavedLayout({{-30, 7}});
    // The layout already holds all 52 cards, so this makes 53, with 7 both in a column and in the
    // stock.
    twice.next_hide_pokers.push_back(7);
    EXPECT_THROW(board->StartBoard(scene, twice), BoardLayoutError);
    auto short_board = SavedLayout({{-30, 7}});
    // Drops only an empty column: the cards are still complete, and the number of columns alone
    // causes the refusal.
    short_board.normal_pokers.resize(6);
    EXPECT_THROW(board->StartBoard(scene, short_board), BoardLayoutError);
    auto foreign = SavedLayout({{-30, 7}});
    // The count stays at 52, but 77 is not a card and the one it replaces is now missing.
    foreign.next_hide_pokers[0] = 77;
    EXPECT_THROW(board->StartBoard(scene, foreign), BoardLayoutError);
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-30, 7}));
}

TEST_F(StepBufferSystemTest, PushesAreIgnoredWhileRecordingIsOff) {
    Start(SavedLayout({{-30, 7}, {-31, 21}}));
    // Only recording stops. The tap below still plays its move, but that move cannot be undone
    // later.
    board->step_buffer_system->DisableBuffer();
    Tap(Card(7));
    Settle();
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
    board->step_buffer_system->RunningBuffer();
    // A draw made after recording resumes is stored again, so the switch does not need a new
    // board.
    TapStock();
    Settle();
    EXPECT_TRUE(board->step_buffer_system->HasBuffer());
}

}  // namespace
}  // namespace cardeloom
