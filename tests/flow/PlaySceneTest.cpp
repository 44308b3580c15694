// The play screen through real taps: the undo button's state and its lock, saving when the game leaves the
// foreground, the timed video button, and the back key's quit confirmation.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "table/NextOpenStack.h"
#include "table/StepBufferSystem.h"

namespace {

using cardeloom::GameData;

class PlaySceneTest : public FlowFixture {
protected:
    // This hides the fixture's own Board, which gives the board object. Tests in this class that
    // need the object have to write FlowFixture::Board().
    std::string Board(const std::string& inside) {
        return Play()->node()->Path() + "/main_canvas/root/solitaire_board/" + inside;
    }
    engine::Node* Undo() { return harness->Find(Board("layout_buttons/btn_undo")); }
    // Cards drawn to the waste: each draw is one undoable action.
    size_t History() { return FlowFixture::Board()->next_open_stack->current_pokers.size(); }
    // The wait lets the drawn card settle, so the next tap or count does not fall into the middle
    // of the move.
    void Draw() {
        ASSERT_TRUE(harness->Tap(Board("collect_next_layouts/next_layouts/next_hide_pokers")));
        harness->RunSeconds(0.6);
    }
};

TEST_F(PlaySceneTest, UndoButtonFollowsTheHistoryAndTwoQuickPressesUndoOneStep) {
    Launch();
    // Both pointers are taken once and read again after several taps, so the button has to change
    // its state in place and not be built anew.
    auto* button = Undo()->GetComponent<engine::Button>();
    auto* group = Undo()->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Draw();
    Draw();
    ASSERT_EQ(History(), 2u);
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    ASSERT_TRUE(harness->Tap(Undo()));
    // From two cards in the waste the pair of taps leads to 1, not 0. The 0.6 seconds that follow
    // outlast the lock, so the third tap counts again.
    ASSERT_TRUE(harness->Tap(Undo()));  // well within the 0.25 s lock
    harness->RunSeconds(0.6);
    EXPECT_EQ(History(), 1u);
    ASSERT_TRUE(harness->Tap(Undo()));
    harness->RunSeconds(0.6);
    EXPECT_EQ(History(), 0u);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

TEST_F(PlaySceneTest, LeavingTheForegroundSavesOnlyOnceTheGreetingsAreOver) {
    // Starts the splash directly instead of calling Launch, so the test gets hold of the game
    // while the greetings are still running.
    harness->world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
    // The board becomes available before the greeting chain ends, and leaving the foreground in
    // that gap must save nothing.
    ASSERT_TRUE(harness->RunUntil([this] { return FlowFixture::Board() && FlowFixture::Board()->Available(); }, 30));
    harness->Background();
    EXPECT_TRUE(GameData::Get().string_play_data.empty()) << "the greeting chain was still running";
    harness->Foreground();
    ASSERT_TRUE(RunUntilShowing("tutorial_scene", 10)) << "a first game opens with the rules pages";
    CloseRulesPages();
    harness->RunSeconds(4);
    Draw();
    harness->Background();
    std::string saved = GameData::Get().string_play_data;
    ASSERT_FALSE(saved.empty());
    // The record reached the store, so a process killed now keeps the board.
    GameData::Unload();
    // Get after Unload has to load the record again, so equal text proves it came from the store
    // and not from memory.
    EXPECT_EQ(GameData::Get().string_play_data, saved);
    harness->Foreground();
    harness->RunSeconds(4);
    harness->Background();
    EXPECT_FALSE(GameData::Get().string_play_data.empty()) << "after a resume the greeting chain listens again";
}

TEST_F(PlaySceneTest, VideoButtonNeedsThreeWinsAndALoadedVideoAndCountsDown) {
    auto ads = std::make_shared<FakeAds>();
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    Launch();
    ads->Ready(*harness);
    engine::Node* video = harness->Find(Board("layout_buttons/watch_video_button"));
    ASSERT_NE(video, nullptr);
    // The video is loaded by now, which leaves the missing wins as the reason for the hidden
    // button.
    harness->RunSeconds(2);
    EXPECT_FALSE(video->activeSelf()) << "no button with fewer than three wins";

    cardeloom::StatisticsHelper::UpdateStatistics();
    GameData::Get().statistics_datas[1].win_number_logic = 3;
    // 170 seconds read as 2 minutes and 50 seconds on the label. The value is set before the new
    // deal, which is when the button is looked at again with the three wins in place.
    Play()->video_button_remain_seconds = 170;
    cardeloom::MySolitaireHelper::PlayNormalSoltaireLevel();
    harness->RunFrames(3);
    ASSERT_TRUE(video->activeSelf());
    auto* label = video->Find("remain_label")->GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "02:50");
    EXPECT_FALSE(video->GetComponent<engine::Button>()->interactable);
    // Ten whole seconds take 170 down to 160, shown as 02:40. The extra 0.05 keeps the tenth tick
    // from falling just after the wait.
    harness->RunSeconds(10.05);
    EXPECT_EQ(label->text, "02:40");
}

TEST_F(PlaySceneTest, BackKeyAsksBeforeQuittingAndCancelKeepsTheGame) {
    Launch();
    harness->RunSeconds(4);
    harness->PressBack();
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene", 5));
    ASSERT_TRUE(harness->Tap(Path("message_cancel_scene", "main_canvas/root/close_button")));
    harness->RunSeconds(1.5);
    EXPECT_TRUE(Play()->Available());
    // Showing the question must not request the quit by itself; only its confirm button may do
    // that, as the next test checks.
    EXPECT_FALSE(harness->app().quitRequested());
}

TEST_F(PlaySceneTest, QuitInTheLeaveDialogSavesAndEndsTheProgramOnTheDesktop) {
    Launch();
    harness->RunSeconds(6);
    Draw();
    harness->PressBack();
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene", 5));
    ASSERT_TRUE(harness->Tap(Path("message_cancel_scene", "main_canvas/root/sure_button")));
    harness->RunSeconds(1);
    EXPECT_TRUE(harness->app().quitRequested()) << "a desktop program ends; it has no background to go to";
    // quitRequested is only a flag. The test delivers the quit notice itself, and the save is
    // checked after that.
    harness->app().NotifyQuit();
    EXPECT_FALSE(GameData::Get().string_play_data.empty()) << "the game in progress is saved on the way out";
}

TEST_F(PlaySceneTest, AStuckGameOffersTheWandThenAReplayWhoseNewGameButtonDealsAgain) {
    Launch();
    harness->RunSeconds(4);
    // Reports the stuck game directly, so the test does not depend on a deal that really runs out
    // of moves.
    FlowFixture::Board()->LevelFaild();
    ASSERT_TRUE(RunUntilShowing("resurrection_scene", 5));
    EXPECT_TRUE(GameData::Get().booster_magic_available);
    EXPECT_TRUE(harness->Find(Board("layout_buttons/booster_magic"))->activeSelf());
    ASSERT_TRUE(harness->Tap(Path("resurrection_scene", "main_canvas/root/title_background/close_button")));
    ASSERT_TRUE(RunUntilShowing("replay_scene", 5)) << "declining the wand offers a replay";
    ASSERT_TRUE(harness->Tap(Path("replay_scene", "main_canvas/root/new_game_button")));
    ASSERT_TRUE(RunUntilPlayable());
    // The launch dealt game 1. Replaying the same cards is the other choice here, so a count of 2
    // shows that the button really led to a new deal.
    EXPECT_EQ(GameData::Get().play_number, 2) << "the new-game button goes through the result handler to a new deal";
}

}  // namespace
