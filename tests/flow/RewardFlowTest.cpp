// The reward shell after real wins on the real screens: the top bar, the star, the coin burst, the
// experience bar and its level-up dialog, the first treasure box opening, the titles panel, the free-coins
// collect animation and the last box repeating.
#include "engine/input/EventSystem.h"
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "rewards/BoosterHelper.h"
#include "rewards/LevelHelper.h"
#include "rewards/MainMenuHelper.h"
#include "rewards/MyEffectHelper.h"
#include "rewards/StoreHelper.h"
#include "rewards/TreasureBoxHelper.h"

namespace {

using cardeloom::BoosterHelper;
using cardeloom::GameData;
using cardeloom::MainMenuHelper;

// The tests play through taps and then compare two sides: the record, read from GameData and
// BoosterHelper, and the text on the live top bar. The two may differ for a while, since a payment
// can be booked before the counter shows it, so many checks poll with RunUntil instead of reading
// once. The helpers look up the scene, the bar and its labels afresh on each call, because the bar
// comes and goes during a test.
class RewardFlowTest : public FlowFixture {
protected:
    int Coins() { return BoosterHelper::GetBoosterNumber("booster_coins"); }
    // Gives an empty string when no scene is open, so it can be polled or streamed into a failure
    // message at any moment. Callers compare with rfind(name, 0) == 0, which tests for a prefix
    // and accepts whatever follows the scene's name.
    std::string Top() {
        auto* top = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
        return top ? top->node()->name() : "";
    }
    // Each missing step, be it the bar, the node or its label, gives an empty string. A poll may
    // therefore start before the bar exists, and a check for real text fails with a readable
    // mismatch instead of a null access.
    std::string MenuText(const std::string& path) {
        engine::Node* menu = MainMenuHelper::main_menu_transform.get();
        engine::Node* n = menu ? menu->Find(path) : nullptr;
        auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "";
    }
    // A tap on the dimmed background beside the titles list, low on the right of the screen.
    void TapOutside() {
        auto* events = engine::EventSystem::current();
        // Press and release each get a frame of their own, so the game sees a finger go down and
        // then come up. The point is given directly because harness->Tap aims at a node, and this
        // tap must land beside the panel.
        events->PointerDown(0, {1000, 100});
        harness->RunFrames(1);
        events->PointerUp(0, {1000, 100});
        harness->RunFrames(1);
    }
    // Wins, collects plainly and waits for the top bar to show.
    void WinAndCollect() {
        // The order matters: the win brings up the collect step, and the bar is awaited after
        // collecting. The helper returns void because gtest's ASSERT macros need a function
        // without a return value.
        WinNow();
        CollectPlainly();
        ASSERT_TRUE(harness->RunUntil([] { return MainMenuHelper::main_menu_transform.get() != nullptr; }, 5))
            << "no top bar after collecting";
    }
};

TEST_F(RewardFlowTest, AWinPaysStarCoinsAndExperienceOnTheTopBarAndTheFirstLevelUpShowsItsDialog) {
    Launch();
    const int coins = Coins();
    EXPECT_EQ(coins, 100) << "a new player starts with the table's 100 coins";
    EXPECT_EQ(BoosterHelper::GetBoosterNumber("booster_magic"), 2) << "and two uses of the wand";
    WinAndCollect();
    // A short wait, so that the bar is read in its starting state: shown level 1 and no star out
    // of three. A longer one could run into the star's arrival, which the next waits look for.
    harness->RunSeconds(0.3);
    EXPECT_EQ(MenuText("player_level/level_bg/level_label"), "1");
    EXPECT_EQ(MenuText("player_title_bg/player_title"), "Beginner");
    EXPECT_EQ(MenuText("level_reward_box_progress_ui/progress_bg/progress_label"), "0/3");
    // The star is awaited twice, first in the record and then on the label, because the label may
    // follow the record by some frames.
    ASSERT_TRUE(harness->RunUntil([] { return GameData::Get().treasure_box_level_star == 1; }, 3));
    ASSERT_TRUE(harness->RunUntil(
        [&] { return MenuText("level_reward_box_progress_ui/progress_bg/progress_label") == "1/3"; }, 3));
    ASSERT_TRUE(harness->RunUntil(
        [&] { return Top().rfind("level_upgrade_scene", 0) == 0 && Showing("level_upgrade_scene"); }, 15))
        << "the first win raises the level; top is " << Top();
    EXPECT_GT(Coins(), coins) << "the coins were paid during the burst";
    // The record counts levels from 0 and the bar from 1, so a stored 1 is shown as "2". The win's
    // 10 experience exactly fills the first level, which leaves 0 towards the next.
    EXPECT_EQ(GameData::Get().player_level, 1);
    EXPECT_EQ(GameData::Get().total_experience, 0);
    EXPECT_EQ(MenuText("player_level/level_bg/level_label"), "2");
    // Compares the label with the current balance, not with a fixed sum, so the check holds
    // whatever the win pays.
    EXPECT_EQ(MenuText("booster_coins/number"), std::to_string(Coins())) << "the counter ends on the balance";
    auto* message =
        harness->Find(Path("level_upgrade_scene", "main_canvas/root/message_background/level_upgrade_message_2"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<engine::Label>()->text, "You reached level 2!");
    ASSERT_TRUE(harness->Tap(Path("level_upgrade_scene", "main_canvas/root/sure_button")));
    ASSERT_TRUE(RunUntilShowing("fast_mode_scene", 10)) << "the queue goes on after the dialog";
    // A null transform is how the tests recognise that the bar is gone; MenuText would give empty
    // strings from here on.
    EXPECT_EQ(MainMenuHelper::main_menu_transform.get(), nullptr) << "the top bar left";
}

// Two wins bring the star count to 2 of 3, and the third fills the box. The balance is noted just
// before that third win, so that the box's payment can be told from the earlier ones.
TEST_F(RewardFlowTest, TheThirdWinOpensTheFirstBoxAndItsCoinsCountUpAfterTheTap) {
    Launch();
    for (int win = 0; win < 2; ++win) {
        WinAndCollect();
        // The fast-mode suggestion follows the first win and has to be answered before the table
        // can be played again. The second win has no such step.
        if (win == 0) {
            ASSERT_TRUE(RunUntilShowing("fast_mode_scene", 20));
            ASSERT_TRUE(harness->Tap(Path("fast_mode_scene", "main_canvas/root/sure_button")));
        }
        ASSERT_TRUE(RunUntilPlayable());
    }
    EXPECT_EQ(GameData::Get().treasure_box_level_star, 2);
    const int before = Coins();
    WinAndCollect();
    // The scene alone is not enough: its tap message must be active too, as it marks the point
    // where the box waits for the player. The null checks let the poll run while scenes are still
    // changing.
    ASSERT_TRUE(harness->RunUntil(
        [] {
            auto* top = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
            engine::Node* tap = top ? top->node()->Find("normal_canvas/bg/message_label") : nullptr;
            return top && top->node()->name().rfind("treasure_box_reward_scene", 0) == 0 && tap &&
                   tap->activeInHierarchy();
        },
        20))
        << "the full box opens; top is " << Top();
    // Opening the box takes back its three stars and moves the index from 0 to 1, the next row of
    // the table.
    EXPECT_EQ(GameData::Get().treasure_box_level_star, 0);
    EXPECT_EQ(GameData::Get().treasure_box_reward_index, 1);
    // The box pays 30 + 15 + 15 = 60. With 160 coins before, the record must already hold 220 here
    // while the counter still shows 160; the tap then lets the counter run up to 220.
    EXPECT_EQ(Coins(), before + 30 + 15 + 15) << "the first box: 30 coins and two fillers, paid before the tap";
    EXPECT_EQ(MenuText("booster_coins/number"), std::to_string(before)) << "the counter waits for the tap";
    ASSERT_TRUE(harness->Tap(Path("treasure_box_reward_scene", "normal_canvas/bg")));
    ASSERT_TRUE(harness->RunUntil([&] { return MenuText("booster_coins/number") == std::to_string(Coins()); }, 10));
    ASSERT_TRUE(RunUntilPlayable());
    // Three wins give 30 experience. The first level takes 10 and the second 20, so the stored
    // level is 2 and nothing is left over.
    EXPECT_EQ(GameData::Get().player_level, 2) << "three wins of 10: 10 then 20 filled";
    EXPECT_EQ(GameData::Get().total_experience, 0);
}

TEST_F(RewardFlowTest, ARecordWhoseExperienceOverfillsItsLevelIsCarriedOverAtStart) {
    // The record is filled in before Launch because the carry-over happens while the game starts.
    // Of the 30, the first level takes 10 and the second the remaining 20, giving level 2 with 0
    // left: more than one level can rise in a single start.
    GameData::Get().player_level = 0;
    GameData::Get().total_experience = 30;  // three wins of the build before levels rose
    Launch();
    EXPECT_EQ(GameData::Get().player_level, 2);
    EXPECT_EQ(GameData::Get().total_experience, 0);
}

TEST_F(RewardFlowTest, TheLastBoxRepeatsOnceTheSequenceIsThrough) {
    Launch();
    const auto& boxes = cardeloom::TreasureBoxHelper::treasure_box_configs();
    // With a single row the last box would also be the first, and repeating the last could not be
    // told from starting over.
    ASSERT_GE(boxes.size(), 2u);
    GameData& g = GameData::Get();
    g.fast_mode_setting = true;        // no fast-mode suggestion after this first win
    g.treasure_box_reward_index = 40;  // past the end: the last box is in play
    // One star short of full, so a single win opens the box. A box of 3 stars, for example, starts
    // here with 2.
    g.treasure_box_level_star = boxes.back().level_star - 1;
    const int before = Coins();
    WinAndCollect();
    // The count falling back to 0 is the sign that the box was opened; the index and the coins are
    // checked after that.
    ASSERT_TRUE(harness->RunUntil([&] { return g.treasure_box_level_star == 0; }, 10));
    EXPECT_EQ(g.treasure_box_reward_index, int(boxes.size()) - 1) << "the index stops at the last row";
    const auto& last = boxes.back();
    // The expected sum is read from the table's last row, so changing the amounts there does not
    // break the test.
    EXPECT_EQ(Coins(), before + last.booster_coins_1 + last.booster_coins_2 + last.booster_coins_3);
    ASSERT_TRUE(RunUntilPlayable());
}

TEST_F(RewardFlowTest, TheTitlesPanelListsReachedTitlesAndTheNextLockedOneAndWearsTheChosenOne) {
    Launch();
    // Set before the bar is created, so that the bar and the panel opened from it start out from
    // this level.
    GameData::Get().player_level = 8;  // shown level 9: titles at 1, 3, 5 and 8 reached, 12 next
    auto* play = Play();
    // The bar is put on the play screen directly, which spares the test a win and its reward
    // steps. The titles panel is later looked up under the same parent as the bar.
    MainMenuHelper::CreateMenu(play->node()->Find("main_canvas"), true);
    harness->RunSeconds(0.5);
    engine::Node* canvas = MainMenuHelper::main_menu_transform->parent();
    ASSERT_TRUE(harness->Tap(MainMenuHelper::main_menu_transform->Find("player_title_bg")));
    harness->RunSeconds(0.5);
    engine::Node* content = canvas->Find("player_titles_ui/titles_background/viewport/content");
    ASSERT_NE(content, nullptr);
    std::vector<engine::Node*> rows;
    // Rows are picked by name prefix, so other children of the list would not shift the indexes
    // used below. Five are expected: the four reached titles and the next locked one at index 4.
    for (auto* child : content->children())
        if (child->name().rfind("player_title_item_ui", 0) == 0) rows.push_back(child);
    ASSERT_EQ(rows.size(), 5u);
    auto text = [](engine::Node* row, const char* path) {
        return row->Find(path)->GetComponent<engine::Label>()->text;
    };
    EXPECT_EQ(text(rows[4], "title"), "??????????");
    EXPECT_EQ(text(rows[4], "level"), "Lv.12");
    EXPECT_TRUE(rows[0]->Find("select_object")->activeSelf());
    ASSERT_TRUE(harness->Tap(rows[3]));
    // The stored title is the row's index: the fourth row, reached at level 8, is stored as 3.
    EXPECT_EQ(GameData::Get().player_title, 3);
    EXPECT_EQ(MenuText("player_title_bg/player_title"), "Patient Player");
    EXPECT_TRUE(rows[3]->Find("select_object")->activeSelf());
    EXPECT_FALSE(rows[0]->Find("select_object")->activeSelf());
    // The tap itself succeeds, as the locked row can be touched; the refusal shows in the title
    // staying at 3.
    ASSERT_TRUE(harness->Tap(rows[4]));
    EXPECT_EQ(GameData::Get().player_title, 3) << "a locked title cannot be worn";
    // Shown level 101 lists every title, more than the panel holds: the list scrolls with the finger.
    engine::Node* viewport = canvas->Find("player_titles_ui/titles_background/viewport");
    EXPECT_EQ(content->anchoredPosition().y, 0.f);
    // The open panel was built for shown level 9, so it is closed and opened again to list the
    // titles for the new level.
    GameData::Get().player_level = 100;
    TapOutside();
    harness->RunSeconds(0.5);
    ASSERT_TRUE(harness->Tap(MainMenuHelper::main_menu_transform->Find("player_title_bg")));
    harness->RunSeconds(0.5);
    // Closing removed the old panel from the canvas, and the earlier content and viewport pointers
    // belong to it. Both must be looked up again before use.
    content = canvas->Find("player_titles_ui/titles_background/viewport/content");
    viewport = canvas->Find("player_titles_ui/titles_background/viewport");
    ASSERT_NE(content, nullptr);
    // Without content taller than the viewport there would be nothing to scroll, and the drag
    // below would prove nothing.
    ASSERT_GT(content->sizeDelta().y, viewport->sizeDelta().y);
    const float before = content->anchoredPosition().y;
    // Screen y grows upwards, so adding 200 moves the finger up, and the content's anchored y must
    // grow with it.
    ASSERT_TRUE(harness->Drag(viewport, harness->ScreenPoint(viewport) + engine::Vec2{0, 200}, 10));
    harness->RunFrames(2);
    EXPECT_GT(content->anchoredPosition().y, before) << "dragging up shows later titles";
    TapOutside();
    harness->RunSeconds(0.5);
    EXPECT_EQ(canvas->Find("player_titles_ui"), nullptr) << "the panel closes on the dimmed background";
}

TEST_F(RewardFlowTest, RewardLinesFlyToTheCounterThroughTheQueue) {
    Launch();
    const int before = Coins();
    // The three lines cover a normal payment, an amount of 0 and a second kind of booster. The
    // line of 0 stands between the other two, so skipping it must not stop the line that follows.
    cardeloom::BoosterHelper::CollectBoostersByStack(
        {{"booster_coins", 200}, {"booster_magic", 0}, {"booster_magic", 1}}, {});
    ASSERT_TRUE(harness->RunUntil([] { return MainMenuHelper::main_menu_transform.get() != nullptr; }, 2));
    // This collect has no box star to show, and the bar appears with its box progress hidden.
    EXPECT_FALSE(MainMenuHelper::main_menu_transform->Find("level_reward_box_progress_ui")->activeSelf());
    harness->RunSeconds(0.6);
    // Coins are booked when they arrive, not when the collect starts: after 0.6 seconds the
    // balance is unchanged, and the following wait sees it rise by 200.
    EXPECT_EQ(Coins(), before) << "the coins are still in the air";
    ASSERT_TRUE(harness->RunUntil([&] { return Coins() == before + 200; }, 3));
    // A new player has 2 uses of the wand, and the line of 1 makes 3.
    ASSERT_TRUE(harness->RunUntil([] { return BoosterHelper::GetBoosterNumber("booster_magic") == 3; }, 5))
        << "the magic line of 0 is skipped, the one of 1 flies to the wand";
    ASSERT_TRUE(harness->RunUntil([] { return MainMenuHelper::main_menu_transform.get() == nullptr; }, 5))
        << "the top bar leaves after the collect";
    EXPECT_TRUE(Corvinel::Helpers::MyStackHelper::stack_strings.empty()) << "the collect released the queue";
}

TEST_F(RewardFlowTest, TheFreeCoinsDialogPaysOnlyForAWatchedVideo) {
    auto ads = std::make_shared<FakeAds>();
    // The fake provider is put in place before Launch, so the game starts up with it.
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    Launch();
    ads->Ready(*harness);
    const int before = Coins();
    int done = 0;
    cardeloom::StoreHelper::ShowFreeCoins([&] { ++done; });
    ASSERT_TRUE(RunUntilShowing("free_coins_scene", 3));
    ASSERT_TRUE(harness->Tap(Path("free_coins_scene", "main_canvas/root/button_watch")));
    harness->RunFrames(2);
    ASSERT_EQ(ads->videos(), 1);
    // The argument tells whether the video was watched to its end: false is an early close, true
    // further down earns the reward.
    ads->close_video(false);
    ASSERT_TRUE(RunUntilShowing("free_coins_scene", 3)) << "a video closed early pays nothing and the dialog stays";
    EXPECT_EQ(Coins(), before);
    ads->Ready(*harness);
    // Both conditions are needed before the second tap: without a loaded video there is nothing to
    // show, and a scene left in the front manager would still lie over the dialog.
    ASSERT_TRUE(harness->RunUntil(
        [] {
            return cardeloom::GoogleAdHelper::Get()->IsVideoAdReady() &&
                   Corvinel::ScenesManager::MySceneManager::GetFront()->SceneCount() == 0;
        },
        30))
        << "the waiting cover is gone and a new video is loaded";
    harness->RunSeconds(0.5);
    ASSERT_TRUE(harness->Tap(Path("free_coins_scene", "main_canvas/root/button_watch")));
    harness->RunFrames(2);
    ASSERT_EQ(ads->videos(), 2);
    ads->close_video(true);
    // The callback and the payment are awaited separately, as the coins may reach the balance
    // after the callback has run. The counter must be exactly 1: the first, unpaid video did not
    // call back either.
    ASSERT_TRUE(harness->RunUntil([&] { return done == 1; }, 3));
    ASSERT_TRUE(harness->RunUntil([&] { return Coins() == before + 200; }, 5));
    EXPECT_FALSE(Showing("free_coins_scene"));
}

TEST_F(RewardFlowTest, BadgesAreSingleAndAToastTappedAtOnceLeavesAndCallsBack) {
    Launch();
    engine::Node* button = Play()->node()->Find("main_canvas/root/solitaire_board/layout_buttons/btn_theme");
    ASSERT_NE(button, nullptr);
    // The same badge is asked for twice on the same button. Counting children by name then shows
    // whether the second call added another one.
    cardeloom::MyEffectHelper::CreateRedDot(button, {45, 60}, 0.8f);
    cardeloom::MyEffectHelper::CreateRedDot(button, {45, 60}, 0.8f);
    int dots = 0;
    for (auto* child : button->children()) dots += child->name() == cardeloom::MyEffectHelper::kRedDot;
    EXPECT_EQ(dots, 1);
    cardeloom::MyEffectHelper::DestoryRedDot(button);
    // The removal is checked a frame later, which gives the destroyed badge time to leave the
    // button.
    harness->RunFrames(1);
    EXPECT_FALSE(cardeloom::MyEffectHelper::HasRedDot(button));

    harness->RunSeconds(8);  // the game's own greeting toast is over
    int called = 0;
    cardeloom::MyEffectHelper::CreateMessage(Play(), nullptr, "Hello", "", 0, 0, [&] { ++called; });
    harness->RunFrames(2);
    ASSERT_TRUE(harness->Tap(Play()->node()->Find("background_canvas/background")));
    // 0.7 seconds is well short of the toast's two-second stay, so a callback by now can have come
    // from the tap but not from the stay running out.
    harness->RunSeconds(0.7);
    EXPECT_EQ(called, 1) << "the tap skipped the two-second stay";
}

}  // namespace
