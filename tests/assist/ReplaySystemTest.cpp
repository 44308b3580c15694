// Replay: the opening snapshot and putting every card back in it, with the counters started afresh.
#include "AssistFixture.h"

#include "table/TimingSystem.h"

namespace cardeloom {
namespace {

using ReplaySystemTest = AssistTest;

// Copies the table into one list per pile in a fixed order: foundations, columns, next_open_stack,
// next_hide_stack. A face-down card becomes its negative number, so comparing two results checks
// place, order and facing at once.
std::vector<std::vector<int>> Piles(SolitaireBoard* board) {
    std::vector<std::vector<int>> out;
    auto add = [&](const DefaultStack* pile) {
        std::vector<int> numbers;
        for (auto* p : pile->current_pokers) numbers.push_back(p->poker_opening ? p->poker_number : -p->poker_number);
        out.push_back(numbers);
    };
    for (auto* f : board->collect_stacks) add(f);
    for (auto* c : board->normal_stacks) add(c);
    add(board->next_open_stack);
    add(board->next_hide_stack);
    return out;
}

TEST_F(ReplaySystemTest, AFreshDealIsSnapshotAndRestoredExactlyWithCountersReset) {
    std::vector<int> list(52);
    std::iota(list.begin(), list.end(), 1);
    board->StartBoard(scene, SolitaireStart(list), [this](SolitaireResult r) { results.push_back(r); });
    // The snapshot is an optional that is dereferenced just below, so the wait covers it as well
    // as the board.
    ASSERT_TRUE(h.RunUntil([&] { return board->Available() && board->solitaire_start.string_start.has_value(); }, 10));
    Settle();
    const auto opening = Piles(board);
    const auto& snapshot = *board->solitaire_start.string_start;
    ASSERT_EQ(snapshot.size(), 4u);
    EXPECT_EQ(snapshot.begin().key(), "collect_stacks");
    // The seven columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52. The signs
    // checked next carry the facing: of column 6's seven cards only the last, index 6, is
    // positive.
    EXPECT_EQ(snapshot["next_hide_stack"].size(), 24u);
    EXPECT_LT(snapshot["next_hide_stack"][0].get<int>(), 0);
    EXPECT_GT(snapshot["normal_stacks"][6][6].get<int>(), 0);
    EXPECT_LT(snapshot["normal_stacks"][6][5].get<int>(), 0);

    // Play: draw until an ace shows and send it home, move columns where the deal allows.
    for (int i = 0; i < 24 && CollectedCount() == 0; ++i) {
        TapStock();
        Settle(0.4);
        // The pile may have no top card, hence the null test before its rank is read.
        if (auto* top = Waste()->Top(); top && PokerRank(top->poker_number) == 1) {
            Tap(top);
            Settle(0.4);
        }
    }
    h.RunSeconds(12);  // the clock runs and costs points
    ASSERT_GT(CollectedCount(), 0);
    ASSERT_GT(board->moves_system->PlayMoves(), 0);
    // Proves that play changed the layout; otherwise a replay that did nothing would pass the
    // comparison below.
    ASSERT_NE(Piles(board), opening);

    board->LevelReplay();
    Settle();
    EXPECT_EQ(Piles(board), opening);
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    EXPECT_EQ(board->score_system->TotalScore(), 0);
    EXPECT_EQ(board->timing_system->PlaySecond(), 0);
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
    EXPECT_TRUE(board->solitaire_playing);
    // The cards are the same objects in new places: none was made or lost.
    EXPECT_EQ(board->node()->GetComponentsInChildren<NormalPoker>(true).size(), 52u);
}

TEST_F(ReplaySystemTest, ARestoredGameReplaysToItsFirstLayoutNotToTheSavedOne) {
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}, {}, {S(1)}));
    const auto first = Piles(board);
    Tap(Card(H(5)));
    Settle();
    Tap(Card(S(1)));
    Settle();
    board->SaveBoard();
    SolitaireStart saved(TableRecord::Get().string_play_data);
    ASSERT_TRUE(saved.string_start.has_value());

    Start(saved);
    // The saved record opens on the table after both moves, so the match with the first layout
    // further down can only come from the snapshot carried inside the record.
    ASSERT_NE(Piles(board), first);
    board->LevelReplay();
    Settle();
    EXPECT_EQ(Piles(board), first);
}

TEST_F(ReplaySystemTest, ASnapshotThatDoesNotHoldTheTableIsRefusedAndTheGameKept) {
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}));
    Tap(Card(H(5)));
    Settle();
    const auto now = Piles(board);
    auto broken = *board->solitaire_start.string_start;
    broken["next_hide_stack"].erase(0);  // one card missing
    board->solitaire_start.string_start = broken;
    board->LevelReplay();
    Settle();
    EXPECT_EQ(Piles(board), now);
    // The one move is still counted, so the refusal has to come before any counter is reset.
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
}

}  // namespace
}  // namespace cardeloom
