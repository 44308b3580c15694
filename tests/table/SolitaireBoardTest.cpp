// The board controller: the fresh deal and its order, the restored opening, saving, drop candidates,
// the right-hand layout and the end of the game (finish panel, win by collecting, loss, developer win).
#include "TableFixture.h"
#include "engine/ui/Button.h"

namespace cardeloom {
namespace {

using SolitaireBoardTest = TableTest;

// Gives card numbers 1 to 52 once each in ascending order, with no random source. The tests take
// the cards they expect from the SolitaireStart built from this list, so they don't depend on how
// it spreads the numbers over the piles.
std::vector<int> Deal() {
    std::vector<int> list(52);
    std::iota(list.begin(), list.end(), 1);
    return list;
}

TEST_F(SolitaireBoardTest, FreshDealFliesTheTableauRowByRowThenTurnsTheTopCards) {
    auto list = Deal();
    SolitaireStart deal(list);
    // StartBoard is called directly because the fixture's Start waits until the board takes input
    // and then settles, by which time the flights to be watched would be over.
    board->StartBoard(scene, deal);
    EXPECT_FALSE(board->Available());
    // Watch which card leaves the stock first, frame by frame.
    std::vector<int> order;
    h.RunFrames(2);
    // Stops once all 28 tableau cards (1 + 2 + ... + 7) have left, or after 200 frames if some
    // never do. A card is recorded in the first frame it is more than one unit from the stock;
    // cards that leave in the same frame are recorded in column order.
    for (int f = 0; f < 200 && order.size() < 28; ++f) {
        engine::Vec3 stock = Stock()->node()->position();
        for (auto* c : board->normal_stacks)
            for (auto* p : c->current_pokers)
                if (engine::Vec3::Distance(p->node()->position(), stock) > 1 &&
                    std::find(order.begin(), order.end(), p->poker_number) == order.end())
                    order.push_back(p->poker_number);
        h.RunFrames(1);
    }
    // Guards the reads below, whose highest index is 7. Row 0 takes seven cards, entries 0 to 6.
    // Column 0 is then full with its single card, so entry 7 is the first card of row 1 and lands
    // on column 1.
    ASSERT_GE(order.size(), 8u);
    EXPECT_EQ(order[0], deal.normal_pokers[0][0]);  // bottom card of column 0
    EXPECT_EQ(order[7], deal.normal_pokers[1][1]);  // second card of column 1
    EXPECT_EQ(TableSound::Played().front(), "send_card");
    ASSERT_TRUE(h.RunUntil([&] { return board->Available(); }, 5));
    Settle();
    for (int k = 0; k < 7; ++k) {
        auto n = Numbers(Column(k));
        ASSERT_EQ(n.size(), size_t(k + 1));
        EXPECT_GT(n.back(), 0);
        for (int i = 0; i < k; ++i) EXPECT_LT(n[size_t(i)], 0);
        // Each face-down card under the top one shifts it down by 30, so column 0 ends at 0 and
        // column 6 at -180.
        EXPECT_FLOAT_EQ(Column(k)->current_pokers.back()->node()->localPosition().y, -30.f * k);
    }
    EXPECT_EQ(Stock()->current_pokers.size(), 24u);
}

TEST_F(SolitaireBoardTest, ASecondDealOnTheSameBoardHoldsInputBackWithItsBlocker) {
    Start(SavedLayout({{-30, 13}}));
    auto list = Deal();
    board->StartBoard(scene, SolitaireStart(list));
    h.RunFrames(3);
    EXPECT_TRUE(board->Available());  // the flags stay set on this board object
    // This tap comes three frames into the deal and must be dropped, not queued. If it were only
    // delayed, the count after the second tap would be 2 instead of 1. The move counter is the
    // test here because Available() already says true.
    TapStock();
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    h.RunSeconds(2);
    TapStock();
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
}

TEST_F(SolitaireBoardTest, ARestoredBoardTakesInputAfterATenthOfASecond) {
    bool restored = false;
    // The listener is added before StartBoard so that it can't miss the event. The variable starts
    // as false, so finding it true at the end proves both that the event fired and that it carried
    // true for a restored game.
    board->start_play_event.AddListener([&](bool r) { restored = r; });
    board->StartBoard(scene, SavedLayout({{-30, 13}}));
    h.RunSeconds(0.05);
    EXPECT_FALSE(board->Available());
    h.RunSeconds(0.1);
    EXPECT_TRUE(board->Available());
    EXPECT_FLOAT_EQ(Card(13)->Alpha(), 1.f);
    h.RunSeconds(0.6);
    EXPECT_TRUE(restored);
}

TEST_F(SolitaireBoardTest, SavingDuringTheFirstDealLeavesTheSavedTextAlone) {
    // Stands for an earlier save. Five frames into the deal the cards are still on their way, and
    // saving now must not replace that text with a half-dealt table.
    TableRecord::Get().string_play_data = "previous";
    auto list = Deal();
    board->StartBoard(scene, SolitaireStart(list));
    h.RunFrames(5);
    board->SaveBoard();
    EXPECT_EQ(TableRecord::Get().string_play_data, "previous");
}

TEST_F(SolitaireBoardTest, SavedGameReopensWithFaceDownCardsFannedWasteAndCounters) {
    auto s = SavedLayout({{-30, -31, 13}, {-32, 7}}, {{14}}, {2, 3, 4});
    s.play_moves = 12;
    s.play_scores = 77;
    s.daily_challenges = true;
    Start(s);
    board->SaveBoard();
    // Reads the saved text back through the string constructor. Face-down cards must keep their
    // minus sign, and all four foundations must be present although the layout named only one.
    SolitaireStart back(TableRecord::Get().string_play_data);
    EXPECT_TRUE(back.reverse_clone_data);
    EXPECT_EQ(back.normal_pokers[0], (std::vector<int>{-30, -31, 13}));
    EXPECT_EQ(back.collect_pokers.size(), 4u);
    EXPECT_EQ(back.next_open_pokers, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(back.play_moves, 12);
    EXPECT_EQ(back.play_scores, 77);
    EXPECT_TRUE(back.daily_challenges);
    Start(back);
    // The waste is listed bottom first, so 4 is the top card and lies rightmost at 50, with 3 at 0
    // and 2 at -50.
    EXPECT_FLOAT_EQ(Card(4)->node()->localPosition().x, 50.f);
    EXPECT_FLOAT_EQ(Card(3)->node()->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(Card(2)->node()->localPosition().x, -50.f);
}

TEST_F(SolitaireBoardTest, DropCandidatesLieWithinACardsSizeNearestFirst) {
    Start(SavedLayout({{-30, 7}, {-31, 21}}));
    auto* card = Card(7);
    engine::Node* b = board->node();
    engine::Vec3 anchor = b->InverseTransformPoint(Card(21)->node()->position());
    // Puts the dragged card at an offset from card 21, the anchor of column 1. Both are measured
    // in the board's local space, which is why the card is first made a child of the board. Only
    // the node moves; card 7 still belongs to column 0.
    auto place = [&](float dx, float dy) {
        card->node()->SetParent(b, true);
        card->node()->SetLocalPosition({anchor.x + dx, anchor.y + dy, 0});
    };
    // Column 0 is a candidate too (its anchor is the dragged card itself); the drop skips it.
    place(-100, 0);
    auto c = board->GetNormalStacks(card);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], Column(0));
    EXPECT_EQ(c[1], Column(1));
    place(170, 0);  // 170 to the right of column 1: outside it
    c = board->GetNormalStacks(card);
    EXPECT_EQ(std::count(c.begin(), c.end(), Column(1)), 0);
    // The vertical limit lies between 228, which still counts, and 230, which does not. Sideways,
    // 100 was accepted and 170 refused.
    place(0, 228);
    c = board->GetNormalStacks(card);
    EXPECT_EQ(std::count(c.begin(), c.end(), Column(1)), 1);
    place(0, 230);
    c = board->GetNormalStacks(card);
    EXPECT_EQ(std::count(c.begin(), c.end(), Column(1)), 0);
    Column(0)->RevokePokers();
}

TEST_F(SolitaireBoardTest, LeftHandLayoutSwapsTheRowsAndButtons) {
    TableRecord::Get().right_hand_mode_setting = false;
    Start(SavedLayout({{-30, 13}}, {}, {20, 21, 22}));
    // The waste's fan of three keeps clear of the foundation row and of the stock, in either hand.
    auto edge = [](const engine::Node* n, float side) { return n->TransformPoint({side * 82.5f, 0, 0}).x; };
    auto expect_clear = [&](const char* hand) {
        auto& fan = Waste()->current_pokers;
        float fan_left = edge(fan.front()->node(), -1), fan_right = edge(fan.back()->node(), 1);
        // A foundation passes if it lies wholly on one side of the fan, whichever side that is,
        // with more than 5 units between. That lets the same check serve both hands.
        for (auto* f : board->collect_stacks)
            EXPECT_TRUE(edge(f->node(), 1) < fan_left - 5 || edge(f->node(), -1) > fan_right + 5) << hand;
        EXPECT_TRUE(edge(Stock()->node(), 1) < fan_left - 5 || edge(Stock()->node(), -1) > fan_right + 5) << hand;
    };
    expect_clear("left hand");
    auto* buttons = board->node()->Find("layout_buttons");
    EXPECT_EQ(buttons->GetChild(0)->name(), "btn_undo");
    EXPECT_EQ(buttons->GetChild(4)->name(), "btn_theme");
    auto* next = board->node()->Find("collect_next_layouts/next_layouts");
    EXPECT_EQ(next->GetChild(next->childCount() - 1)->name(), "next_open_pokers");
    EXPECT_EQ(next->anchorMin(), (engine::Vec2{0, 0.5f}));
    // Changes the setting while the board is running; UpdateRightHand must then reorder the rows
    // and buttons without another StartBoard.
    TableRecord::Get().right_hand_mode_setting = true;
    board->UpdateRightHand();
    EXPECT_EQ(buttons->GetChild(0)->name(), "btn_theme");
    EXPECT_EQ(next->GetChild(0)->name(), "next_open_pokers");
    expect_clear("right hand");
}

// The last king waits on column 0; everything else is home.
SolitaireStart OneCardFromTheWin() {
    // Card numbers are 13 * suit + rank with suits from 0, so suit 3 stops at rank 12 (number 51)
    // and leaves 52, its king, for the column. The flag is the one a start read back from saved
    // text also carries.
    SolitaireStart s;
    s.reverse_clone_data = true;
    s.normal_pokers = {{52}, {}, {}, {}, {}, {}, {}};
    for (int k = 0; k < 4; ++k) {
        std::vector<int> f;
        for (int r = 1; r <= (k == 3 ? 12 : 13); ++r) f.push_back(13 * k + r);
        s.collect_pokers.push_back(f);
    }
    return s;
}

TEST_F(SolitaireBoardTest, TheFiftySecondCardWinsOnceWithTheTimeBonus) {
    Start(OneCardFromTheWin());
    // Set after the start so that the win itself has to clear it. One frame after the tap it must
    // be empty, long before the animation ends, so a finished game does not stay in the save.
    TableRecord::Get().string_play_data = "saved";
    Tap(Card(52));
    h.RunFrames(1);
    EXPECT_FALSE(board->solitaire_playing);
    EXPECT_TRUE(TableRecord::Get().string_play_data.empty());
    ASSERT_TRUE(h.RunUntil([&] { return !results.empty(); }, 20));
    // Keeps running after the first report, so that a second one would show up in the count.
    h.RunSeconds(2);
    ASSERT_EQ(results.size(), 1u);
    const auto& r = results[0];
    EXPECT_TRUE(r.level_completed);
    EXPECT_FALSE(r.level_debug);
    EXPECT_EQ(r.play_moves, 1);
    EXPECT_GE(r.play_second, 1);
    // 10 points for the move to the foundation plus the bonus, which is 700000 for a clock of 0 or
    // 1 second.
    EXPECT_EQ(r.play_score, 10 + 700000);  // the bonus counts the clock as it stood when the win began
    EXPECT_EQ(Played("level_complete"), 1);
    EXPECT_EQ(Played("victory_animation"), 1);
    EXPECT_FALSE(board->skip_background->activeSelf());
    // Tapping the skip button again reports nothing more.
    board->skip_animation_background->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(SolitaireBoardTest, AScriptedFinishWinsByCollectingOnce) {
    // Suits 0 to 2 are home, suit 3 up to its 10; the jack waits in the waste, the queen on the face-down
    // king.
    SolitaireStart s;
    s.reverse_clone_data = true;
    // The face-down king keeps the board from being all face up until the queen has left.
    // Foundations hold 39 + 10 cards, and 50, 51 and 52 make up the rest.
    s.normal_pokers = {{-52, 51}, {}, {}, {}, {}, {}, {}};
    for (int k = 0; k < 4; ++k) {
        std::vector<int> f;
        for (int r = 1; r <= (k == 3 ? 10 : 13); ++r) f.push_back(13 * k + r);
        s.collect_pokers.push_back(f);
    }
    s.next_open_pokers = {50};
    Start(s);
    Tap(Card(50));
    Settle();
    Tap(Card(51));  // turns the king: every tableau card is face up
    Settle();
    EXPECT_TRUE(board->visable_level_completed);
    // Having every card face up only offers the finish; the win comes from the tap on the king
    // below.
    EXPECT_TRUE(results.empty());
    Tap(Card(52));
    h.RunFrames(1);
    EXPECT_FALSE(board->solitaire_playing);
    EXPECT_FALSE(board->visable_level_completed);
    ASSERT_TRUE(h.RunUntil([&] { return !results.empty(); }, 20));
    h.RunSeconds(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].level_completed);
    EXPECT_EQ(results[0].play_moves, 3);
    // The bonus is added once, from the clock as it stood when the victory began (it runs on for 0.7 s).
    int moves_score = 15 + 10 + 10;
    int seconds = results[0].play_second;
    EXPECT_GE(results[0].play_score, moves_score + ScoreSystem::TimeBonus(seconds));
    // The reported second may be one later than the one the bonus was taken from. With 3 reported,
    // the bonus may be that of second 3 or of second 2, and a shorter time pays more, so this is
    // the upper bound.
    EXPECT_LE(results[0].play_score, moves_score + ScoreSystem::TimeBonus(std::max(seconds - 1, 1)));
    EXPECT_EQ(Played("level_complete"), 1);
    EXPECT_EQ(Played("victory_animation"), 1);
}

TEST_F(SolitaireBoardTest, TheSkipTapWorksOnlyAfterTheFirstSecondOfTheAnimation) {
    Start(OneCardFromTheWin());
    Tap(Card(52));
    ASSERT_TRUE(h.RunUntil([&] { return TableSound::Played().back() == "victory_animation"; }, 5));
    h.RunSeconds(0.5);
    EXPECT_FALSE(board->skip_animation_background->activeSelf());
    h.RunSeconds(0.6);
    ASSERT_TRUE(board->skip_animation_background->activeSelf());
    // A tap through the pointer dispatcher must bring the report within its own two frames. The 8
    // seconds after it show that the animation's own end does not report again.
    TapAt({540, 400});
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(board->solitaire_completed);
    h.RunSeconds(8);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(SolitaireBoardTest, AllFaceUpShowsTheFinishPanelAndAnUndoHidesIt) {
    // Turning 30 leaves every tableau card face up.
    Start(SavedLayout({{-30, 7}, {21}}));
    EXPECT_FALSE(board->visable_level_completed);
    Tap(Card(7));
    Settle();
    EXPECT_TRUE(board->visable_level_completed);
    EXPECT_TRUE(board->skip_background->activeSelf());
    // Card 7 had gone onto 21, the 8 of suit 1. Undoing that move covers 30 and turns it face down
    // again, so the condition for the panel no longer holds.
    board->PlayerUndo();
    Settle();
    EXPECT_FALSE(board->visable_level_completed);
    EXPECT_FALSE(board->skip_background->activeSelf());
}

TEST_F(SolitaireBoardTest, TheFinishPanelCollectsEverythingAndWins) {
    Start(SavedLayout({{-30, 7}, {21}}));
    Tap(Card(7));
    Settle();
    ASSERT_TRUE(board->visable_level_completed);
    board->skip_background->Find("btn_skip")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(board->solitaire_playing);
    EXPECT_FALSE(board->disable_system->Available());  // "running_completed"
    // Only three cards lie in the tableau; the other 49 start in the stock, so the finish has to
    // bring those home too, which explains the long limit.
    ASSERT_TRUE(h.RunUntil([&] { return !results.empty(); }, 30));
    EXPECT_TRUE(results[0].level_completed);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(SolitaireBoardTest, TheFinishButtonTakesTheTapWhileACardFliesUnderIt) {
    Start(SavedLayout({{-30, 7}, {21}}));
    Tap(Card(7));
    Settle();
    ASSERT_TRUE(board->visable_level_completed);
    // A card still raised from its flight, lying where the button is, as a long column's last card can.
    engine::Node* button = board->skip_background->Find("btn_skip");
    Card(21)->node()->SetPosition(button->position());
    Card(21)->RaiseLayer(5.f, board->GetLayer() + 60);
    h.RunFrames(1);
    // Goes through the dispatcher, where the raised card competes for the hit. Invoking onClick
    // directly would pass even if the card covered the button.
    TapAt({button->position().x, button->position().y});
    EXPECT_FALSE(board->solitaire_playing);
    ASSERT_TRUE(h.RunUntil([&] { return !results.empty(); }, 30));
    EXPECT_TRUE(results[0].level_completed);
}

TEST_F(SolitaireBoardTest, ARestoredAllFaceUpBoardShowsThePanelRightAfterTheOpening) {
    Start(SavedLayout({{30, 7}, {21}}));
    EXPECT_TRUE(board->visable_level_completed);
    EXPECT_TRUE(board->skip_background->activeSelf());
    EXPECT_TRUE(board->solitaire_playing);
    EXPECT_TRUE(results.empty());
}

TEST_F(SolitaireBoardTest, FastModeFinishesAtOnceOnARestoredAllFaceUpBoard) {
    TableRecord::Get().fast_mode_setting = true;
    // Not the fixture's Start, which would settle for another 0.6 seconds and could not show that
    // the finish begins right after the opening.
    board->StartBoard(scene, SavedLayout({{30, 7}, {21}}), [this](SolitaireResult r) { results.push_back(r); });
    h.RunSeconds(0.2);
    EXPECT_FALSE(board->solitaire_playing);
    ASSERT_TRUE(h.RunUntil([&] { return !results.empty(); }, 30));
    EXPECT_TRUE(results[0].level_completed);
}

TEST_F(SolitaireBoardTest, LevelFaildReportsALossAndLeavesTheBoardInPlay) {
    Start(SavedLayout({{-30, 13}}));
    board->LevelFaild();
    // No frame runs between the call and this check, so the loss must be reported from within
    // LevelFaild itself.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].level_completed);
    EXPECT_EQ(results[0].play_score, 0);
    EXPECT_TRUE(board->Available());
    TapStock();
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 1);
}

TEST_F(SolitaireBoardTest, DeveloperWinSortsEveryCardHomeAndReportsADebugWin) {
    Start(SavedLayout({{-30, 13}}));
    board->DebugLevelCompleted();
    h.RunFrames(2);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Foundation(k)->current_pokers.size(), 13u);
    // 27 is 13 * 2 + 1, the ace of suit 2: each suit goes to the foundation of its own index, ace
    // at the bottom.
    EXPECT_EQ(Foundation(2)->current_pokers.front()->poker_number, 27);
    ASSERT_TRUE(h.RunUntil([&] { return !results.empty(); }, 30));
    EXPECT_TRUE(results[0].level_debug);
}

}  // namespace
}  // namespace cardeloom
