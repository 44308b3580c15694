// The magic wand: which card it picks, and the move that lifts even a face-down card to its foundation
// and leaves nothing to undo.
#include "AssistFixture.h"

#include "assist/ResurrectionSystem.h"

namespace cardeloom {
namespace {

using ResurrectionSystemTest = AssistTest;

int Picked(const SolitaireBoard& board) {
    auto found = ResurrectionSystem::FindResult(board);
    return found ? found->normal_poker->poker_number : 0;
}

TEST_F(ResurrectionSystemTest, PicksFaceDownColumnCardsFirstForTheEmptiestFoundation) {
    // Foundations holding 3, 0, 5 and 1 cards: the empty one is served first, then the one with one card.
    const std::vector<std::vector<int>> foundations = {{S(1), S(2), S(3)}, {}, {C(1), C(2), C(3), C(4), C(5)}, {D(1)}};
    struct Case {
        const char* name;
        std::vector<std::vector<int>> columns;
        std::vector<int> waste;
        int picked;
    };
    const std::vector<Case> cases = {
        {"a face-down ace deep in a column is found first", {{-H(1), -C(9), C(13)}}, {}, H(1)},
        {"with no ace below, the card for the one-card foundation", {{-S(4), -D(2), S(13)}}, {H(1)}, D(2)},
        {"the three-card foundation comes before the five-card one", {{-C(6), -S(4), S(13)}}, {H(1)}, S(4)},
        {"face-down column cards before any stock card", {{-C(6), S(13)}}, {H(1)}, C(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(SavedLayout(c.columns, foundations, c.waste));
        EXPECT_EQ(Picked(*board), c.picked);
    }
    // No face-down column card: the stock's two of diamonds wins over the waste's ace, although the ace's
    // foundation comes first.
    Start(SavedLayout({{S(13)}}, foundations, {H(1)}));
    EXPECT_EQ(Picked(*board), D(2));
}

TEST_F(ResurrectionSystemTest, TheWandLiftsAFaceDownCardHomeAndClearsTheHistory) {
    Start(SavedLayout({{-C(9), -S(1), -H(7), D(12)}, {-C(10), S(6)}, {-C(11), H(5)}}));
    Tap(Card(H(5)));  // a move the player could undo
    Settle();
    ASSERT_TRUE(board->step_buffer_system->HasBuffer());
    TableRecord::Get().level_easy = false;
    board->Resurrection();
    EXPECT_TRUE(TableRecord::Get().level_easy);
    EXPECT_TRUE(board->resurrection_system->resurrection_running);
    EXPECT_NE(board->node()->Find("super_magic_ui"), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return !board->resurrection_system->resurrection_running; }, 5));
    TableSound::ClearPlayed();
    Settle();
    ASSERT_EQ(Foundation(0)->current_pokers.size(), 1u);
    EXPECT_EQ(Foundation(0)->current_pokers[0]->poker_number, S(1));
    EXPECT_TRUE(Foundation(0)->current_pokers[0]->poker_opening);
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-C(9), -H(7), D(12)}));
    EXPECT_EQ(board->node()->Find("super_magic_ui"), nullptr);
    EXPECT_FALSE(board->step_buffer_system->HasBuffer());
    board->PlayerUndo();
    Settle();
    EXPECT_EQ(Foundation(0)->current_pokers.size(), 1u);  // nothing to take back
    EXPECT_EQ(Numbers(Column(2)), (std::vector<int>{C(11)}));
    // The table takes input again, and a new move is recorded.
    Tap(Card(C(11)));
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-C(9), -H(7), D(12), C(11)}));
    EXPECT_TRUE(board->step_buffer_system->HasBuffer());
}

TEST_F(ResurrectionSystemTest, ANewGameCutsAWandMoveShortWithoutLeavingTheTableBlocked) {
    Start(SavedLayout({{-C(9), -S(1), D(12)}}));
    board->Resurrection();
    h.RunSeconds(1.35);  // the card is on its way to the foundation
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}));
    EXPECT_FALSE(board->resurrection_system->resurrection_running);
    EXPECT_EQ(scene->Find("resurrection_blocker"), nullptr);
    Tap(Card(H(5)));
    Settle();
    EXPECT_EQ(Numbers(Column(0)), (std::vector<int>{-C(9), S(6), H(5)}));
}

}  // namespace
}  // namespace cardeloom
