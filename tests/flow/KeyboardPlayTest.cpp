// Playing by keys through the whole game: the robot's moves turned into key presses win a deal, the focus is
// drawn where it is, the shortcuts reach their buttons, and the mouse conventions do what a desktop player
// expects.
#include "assist/RobotPlayer.h"
#include "engine/input/EventSystem.h"
#include "flow/DesktopPlay.h"
#include "flow/FlowFixture.h"
#include "table/CollectStack.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalPoker.h"
#include "table/NormalStack.h"
#include "table/TableFixture.h"
#include "table/TableRecord.h"

namespace {

using cardeloom::DefaultStack;
using cardeloom::DesktopPlay;
using engine::Key;
using engine::Node;

// Plays the running game through simulated keys and mouse events and checks the board's piles, the
// focus and the scenes on top. The fixture turns intentions into input: a card is reached by
// tabbing to its pile and then climbing the column, and the focus is read back from the
// DesktopPlay component after each press. Each test launches the game and lets several seconds
// pass before its first input. Moves are animated, so a test lets the table settle before it reads
// the piles. The long test feeds the robot's choices through this path until the deal is won; the
// others check single keys, clicks and hovers.
class KeyboardPlayTest : public FlowFixture {
protected:
    // The base set-up comes first because it provides the harness. The landscape size is set
    // before a test calls Launch, so the game starts up at 1280 by 720.
    void SetUp() override {
        FlowFixture::SetUp();
        harness->Resize(1280, 720);
    }
    // Looked up afresh on each call, so no pointer is held across a change of the play scene.
    DesktopPlay* Keys() { return Play()->GetComponent<DesktopPlay>(); }
    // The harness takes ctrl before shift, the reverse of this method's own order. Two frames then
    // pass, so the focus can be read right after the call.
    void Press(Key k, bool shift = false, bool ctrl = false) {
        harness->PressKey(k, ctrl, shift);
        harness->RunFrames(2);
    }
    DefaultStack* FocusPile() { return DesktopPlay::PileOf(Keys()->focus()); }
    // Presses nothing when the focus is already on the pile. Sixteen presses cover the seven
    // columns, four foundations, stock and waste, 13 piles in all, with some to spare. The result
    // is compared again at the end, so a match on the last press counts.
    bool TabTo(DefaultStack* pile) {
        for (int i = 0; i < 16 && FocusPile() != pile; ++i) Press(Key::Tab);
        return FocusPile() == pile;
    }
    // Tab to the card's pile, then up the column to the card.
    bool FocusOn(Node* card) {
        if (!TabTo(DesktopPlay::PileOf(card))) return false;
        for (int i = 0; i < 20 && Keys()->focus() != card; ++i) Press(Key::Up);
        return Keys()->focus() == card;
    }
    // The wait ends as soon as the keys are no longer busy, or after 5 seconds. A timeout is not
    // reported here; it shows in the caller's next check. The further 0.6 seconds run in either
    // case.
    void Settle() {
        harness->RunUntil([&] { return !Keys()->busy(); }, 5);
        harness->RunSeconds(0.6);
    }
    // Text for a failure message: the scenes of both managers, then whether the board and the play
    // scene accept input.
    std::string FrontScenes() {
        std::string out;
        for (auto* sc : Corvinel::ScenesManager::MySceneManager::GetFront()->GetScenes())
            out += " front:" + sc->node()->name();
        for (auto* sc : Corvinel::ScenesManager::MySceneManager::GetDefault()->GetScenes())
            out += " default:" + sc->node()->name();
        return out + (Board()->Available() ? " available" : " unavailable") +
               (Play()->Available() ? " play-ok" : " play-busy");
    }
    // Looks at the default manager's top scene alone; scenes of the front manager do not affect
    // the result.
    bool TableOnTop() { return Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene() == Play(); }
};

TEST_F(KeyboardPlayTest, TheRobotsMovesPlayedAsKeyPressesWinTheGame) {
    Launch();
    harness->RunSeconds(6);  // past the greetings
    auto* board = Board();
    int moves = 0;
    // The 800 passes bound the whole loop, so a deal that never finishes fails instead of hanging.
    // Waits, stock presses and the finish panel use up passes too, while moves counts completed
    // put-downs.
    for (int action = 0; action < 800 && !board->solitaire_completed; ++action) {
        ASSERT_TRUE(TableOnTop()) << "a dialog covers the table after " << moves << " moves";
        if (!board->Available()) {
            harness->RunSeconds(0.5);  // the table finishing itself
            continue;
        }
        if (board->skip_background && board->skip_background->activeInHierarchy()) {
            Press(Key::Enter);  // the finish panel
            Settle();
            continue;
        }
        // The robot is asked again on each pass, so its choice fits the board as it now stands. An
        // empty answer means no move to play, and the stock is pressed instead.
        auto choice = cardeloom::RobotPlayer::ChooseMove(*board);
        if (!choice) {
            ASSERT_TRUE(TabTo(board->next_hide_stack));
            Press(Key::Space);
            Settle();
            continue;
        }
        // The front card is the one to pick up; any others in the list travel with it. For a run
        // of three the focus must climb to the first of them, not stop at the column's end.
        Node* card = choice->move.drag_pokers.front()->node();
        ASSERT_TRUE(FocusOn(card)) << "no key reaches card " << choice->move.drag_pokers.front()->poker_number << " on "
                                   << card->parent()->name() << "; the focus is on " << Keys()->focus()->name()
                                   << " of " << Keys()->focus()->parent()->name() << FrontScenes();
        Press(Key::Enter);
        // The first Enter picks up and the second puts down. Checking in between tells a failed
        // pick-up from a refused put-down.
        ASSERT_EQ(Keys()->picked(), card);
        ASSERT_TRUE(TabTo(choice->move.default_stack));
        Press(Key::Enter);
        Settle();
        ASSERT_EQ(DesktopPlay::PileOf(card), choice->move.default_stack) << "the put-down did not move the cards";
        ++moves;
    }
    EXPECT_TRUE(board->solitaire_completed) << "not won after " << moves << " moves";
    // Goes into the test report as a property, whether or not the game was won.
    RecordProperty("moves_by_keys", moves);
    EXPECT_TRUE(RunUntilShowing("level_completed_scene")) << "no result screen after the win";
}

TEST_F(KeyboardPlayTest, TheFocusIsDrawnAndTheShortcutsReachTheirButtons) {
    Launch();
    harness->RunSeconds(6);
    // The first arrow gives the keys a focus to start from; the second must move it to the right.
    Press(Key::Right);
    ASSERT_TRUE(Keys()->focus());
    Node* frame = Keys()->FocusFrame();
    ASSERT_TRUE(frame && frame->activeInHierarchy());
    EXPECT_NEAR(frame->position().x, Keys()->focus()->position().x, 2) << "the frame is drawn on the focus";
    Node* before = Keys()->focus();
    Press(Key::Right);
    EXPECT_NE(Keys()->focus(), before);
    EXPECT_GT(Keys()->focus()->position().x, before->position().x);

    // Space on the stock draws; Ctrl+Z takes it back, a plain Z does nothing, U undoes too.
    ASSERT_TRUE(TabTo(Board()->next_hide_stack));
    Press(Key::Space);
    Settle();
    ASSERT_EQ(Board()->next_open_stack->current_pokers.size(), 1u);
    Press(Key::Z);
    Settle();
    EXPECT_EQ(Board()->next_open_stack->current_pokers.size(), 1u);
    // The third argument is ctrl, so this is Ctrl+Z.
    Press(Key::Z, false, true);
    Settle();
    EXPECT_EQ(Board()->next_open_stack->current_pokers.size(), 0u);
    // The undo emptied the waste, so another card is drawn to give U something to take back.
    Press(Key::Space);
    Settle();
    Press(Key::U);
    Settle();
    EXPECT_EQ(Board()->next_open_stack->current_pokers.size(), 0u);

    // N asks first once the game is under way, and the answer's no leaves the game as it is.
    Press(Key::Space);
    Settle();
    Press(Key::N);
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene")) << "no question before dropping a game in progress";
    // Back stands for the answer no; the drawn card must still lie on the waste afterwards.
    harness->PressBack();
    harness->RunSeconds(1);
    EXPECT_TRUE(TableOnTop());
    EXPECT_EQ(Board()->next_open_stack->current_pokers.size(), 1u);

    Press(Key::F1);
    ASSERT_TRUE(RunUntilShowing("message_scene")) << "F1 shows the keys";
    Press(Key::Enter);
    harness->RunSeconds(1);
    EXPECT_TRUE(TableOnTop()) << "Enter closes the help";

    // Enter answers yes: the game in progress gives way to a new deal.
    int played = cardeloom::GameData::Get().play_number;
    // Read before the key, the play number must rise by exactly one. The waste held one card until
    // now, so finding it empty also shows that the old game is gone.
    Press(Key::F2);
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene"));
    Press(Key::Enter);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(cardeloom::GameData::Get().play_number, played + 1);
    EXPECT_TRUE(Board()->next_open_stack->current_pokers.empty()) << "a fresh deal";
}

TEST_F(KeyboardPlayTest, ADoubleClickSendsToAFoundationOnlyAndARightClickCollectsSafeCards) {
    Launch();
    harness->RunSeconds(6);
    // An ace and a two on the columns, a king that a double click must leave where it is.
    Play()->StartPlay(cardeloom::SavedLayout({{-20, 1}, {-21, 2}, {13}, {-22, 26}, {3}, {}, {}}), {});
    ASSERT_TRUE(RunUntilPlayable());
    harness->RunSeconds(6);
    auto* events = engine::EventSystem::current();
    auto visible = [](const cardeloom::NormalPoker* p) { return p->node()->TransformPoint({0, 100, 0}).xy(); };
    // Card numbers run 13 to a suit, so 13 is the king of the suit whose ace is 1. Two columns are
    // empty and could take a king, so its staying put shows that a double click does not send
    // cards to columns.
    auto* king = Board()->normal_stacks[2]->Top();
    events->DoubleClick(visible(king));
    harness->RunSeconds(0.6);
    EXPECT_EQ(DesktopPlay::PileOf(king->node()), Board()->normal_stacks[2]) << "a king has no foundation to go to";
    auto* ace = Board()->normal_stacks[0]->Top();
    events->DoubleClick(visible(ace));
    harness->RunSeconds(0.6);
    EXPECT_TRUE(dynamic_cast<cardeloom::CollectStack*>(DesktopPlay::PileOf(ace->node())));

    // The two and three of the ace's suit are safe: one right click takes them both home.
    events->SecondaryClick({10, 10});
    harness->RunSeconds(2);
    // The sum covers all four foundations, so the test does not depend on which one the ace chose:
    // one card from the double click plus two from the right click makes three.
    EXPECT_EQ(Board()->collect_stacks[0]->current_pokers.size() + Board()->collect_stacks[1]->current_pokers.size() +
                  Board()->collect_stacks[2]->current_pokers.size() + Board()->collect_stacks[3]->current_pokers.size(),
              3u);
    EXPECT_FALSE(cardeloom::TableRecord::Get().fast_mode_setting) << "collecting by hand needs no fast mode";
}

TEST_F(KeyboardPlayTest, HoverMarksACardThatCanMoveAndLightsTheButtonUnderThePointer) {
    Launch();
    // All seven columns hold a card, which leaves the king without an empty column, while the ace
    // can start a foundation.
    Play()->StartPlay(cardeloom::SavedLayout({{-20, 1}, {13}, {-21, 22}, {-23, 24}, {-25, 30}, {-31, 32}, {-33, 34}}),
                      {});
    ASSERT_TRUE(RunUntilPlayable());
    harness->RunSeconds(6);
    auto* events = engine::EventSystem::current();
    auto* ace = Board()->normal_stacks[0]->Top();
    auto* king = Board()->normal_stacks[1]->Top();
    Node* hover = Play()->node()->Find("main_canvas/root/solitaire_board/pointer_hover");
    events->Hover(ace->node()->position().xy());
    harness->RunFrames(2);
    // The pointer is kept for the king's check below, so the marker is expected to be switched off
    // there, not destroyed.
    hover = Play()->node()->Find("main_canvas/root/solitaire_board/pointer_hover");
    ASSERT_TRUE(hover && hover->activeInHierarchy()) << "the ace can go to a foundation";
    events->Hover(king->node()->position().xy());
    harness->RunFrames(2);
    EXPECT_FALSE(hover->activeInHierarchy()) << "a king has nowhere to go with no column empty";

    Node* hint = Play()->node()->Find("main_canvas/root/solitaire_board/layout_buttons/btn_hint");
    float before = hint->localScale().x;
    events->Hover(hint->position().xy());
    harness->RunFrames(2);
    EXPECT_GT(hint->localScale().x, before);
    // A point near the left edge, off the button, must bring the scale back to its earlier value,
    // so hovering leaves no lasting growth.
    events->Hover({5, 400});
    harness->RunFrames(2);
    EXPECT_FLOAT_EQ(hint->localScale().x, before);
}

}  // namespace
