// The screens around a game: the result screen's rows, multiples and first-time free multiple, the pause
// menu's calendar dot, the video cover's two-tap escape, and the start-up rules of the application shell.
#include "app/SolitaireApp.h"
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "flow/LevelCompletedScene.h"
#include "flow/PlayStartScene.h"
#include "rewards/BoosterHelper.h"

namespace {

using cardeloom::GameData;

// Both formatters are static, so the table runs without launching the game. Minutes are not
// carried into hours: 6000 seconds stay 100:00, and 1234567 is 20576 times 60 plus 7. Scores get a
// comma between groups of three digits, so 754 has none.
TEST(ScreenText, TimesAndScoresAreWrittenAsPlayersReadThem) {
    struct Case {
        int value;
        const char *time, *score;
    } cases[] = {
        {0, "00:00", "0"}, {754, "12:34", "754"}, {6000, "100:00", "6,000"}, {1234567, "20576:07", "1,234,567"}};
    for (const Case& c : cases) {
        EXPECT_EQ(cardeloom::PlayScene::ToTimeString(c.value), c.time);
        EXPECT_EQ(cardeloom::LevelCompletedScene::ToLongString(c.value), c.score);
    }
}

TEST(AppShell, StartUpAndComebackRules) {
    // The result is not the argument itself: 60 and 144 both give 120, while 50 drops to 30. The
    // pinned points leave the switch somewhere above 50 and no higher than 60.
    EXPECT_EQ(cardeloom::SolitaireSplash::FrameRateFor(60), 120);
    EXPECT_EQ(cardeloom::SolitaireSplash::FrameRateFor(144), 120);
    EXPECT_EQ(cardeloom::SolitaireSplash::FrameRateFor(50), 30);
    // What counts is the longer side over the shorter one. 1920 / 1080 is about 1.78 and locks,
    // 2048 / 1536 is about 1.33 and rotates, and swapping the sides in the last case changes
    // nothing. 1.5 itself locks, so the comparison has to stay strict.
    EXPECT_FALSE(cardeloom::SolitaireSplash::RotatesFreely(1080, 1920));
    EXPECT_TRUE(cardeloom::SolitaireSplash::RotatesFreely(1536, 2048));
    EXPECT_FALSE(cardeloom::SolitaireSplash::RotatesFreely(1200, 1800)) << "exactly 1.5 locks to portrait";
    EXPECT_TRUE(cardeloom::SolitaireSplash::RotatesFreely(2048, 1536));
}

class ScreensTest : public FlowFixture {
protected:
    // Looks the node up afresh on each call, so after a second win it finds the new result screen
    // and not a node of the closed one. An empty argument stops at the root, from which a test
    // climbs to the scene component.
    engine::Node* Result(const std::string& inside) {
        return harness->Find(Path("level_completed_scene", "main_canvas/root/" + inside));
    }
};

TEST_F(ScreensTest, ResultRowsFollowTheSettings) {
    struct Case {
        bool time, score;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    Launch();
    // c has to be a reference: the test for the first win further down compares its address with
    // that of the first case. A copy would never match, and the fast mode dialog would stay
    // unanswered.
    for (const Case& c : cases) {
        GameData::Get().time_mode_setting = c.time;
        GameData::Get().score_mode_setting = c.score;
        WinNow();
        EXPECT_EQ(Result("default_layouts/play_time")->activeSelf(), c.time);
        EXPECT_EQ(Result("default_layouts/play_score")->activeSelf(), c.score);
        EXPECT_TRUE(Result("default_layouts/play_moves")->activeSelf());
        CollectPlainly();
        // Only the first win suggests fast mode, once its rewards are paid.
        if (&c == &cases[0]) {
            ASSERT_TRUE(RunUntilShowing("fast_mode_scene", 20));
            ASSERT_TRUE(harness->Tap(Path("fast_mode_scene", "main_canvas/root/sure_button")));
        }
        ASSERT_TRUE(RunUntilPlayable());
    }
}

TEST_F(ScreensTest, FirstResultScreenPaysTheMultipleWithoutAVideoThenTheVideoButtonTakesOver) {
    auto ads = std::make_shared<FakeAds>();
    ads->interstitial_ready = false;
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    Launch();
    ads->Ready(*harness);
    const int coins_before = cardeloom::BoosterHelper::GetBoosterNumber("booster_coins");
    WinNow();
    auto* scene = Result("")->GetComponentInParent<cardeloom::LevelCompletedScene>();
    // Copied out while the screen is open, because collecting closes it. The multiple varies from
    // 5 to 7, so the label and the payout are checked against the value read here and not against
    // a constant.
    int multiple = scene->reward_multiple;
    EXPECT_GE(multiple, 5);
    EXPECT_LE(multiple, 7);
    EXPECT_TRUE(Result("button_layouts/fake_video_button")->activeSelf());
    EXPECT_FALSE(Result("button_layouts/watch_video_button")->activeSelf());
    EXPECT_EQ(Result("button_layouts/fake_video_button/label")->GetComponent<engine::Label>()->text,
              "x" + std::to_string(multiple));
    harness->RunSeconds(2.5);
    ASSERT_TRUE(harness->Tap(Result("button_layouts/fake_video_button")));
    // The fast mode dialog follows the payout, so waiting for it makes sure the coins have arrived
    // before the balance is compared. With a multiple of 6 the difference has to be 300.
    ASSERT_TRUE(RunUntilShowing("fast_mode_scene", 20));
    EXPECT_EQ(ads->videos(), 0) << "the first multiple needs no video";
    EXPECT_EQ(cardeloom::BoosterHelper::GetBoosterNumber("booster_coins") - coins_before, 50 * multiple);
    ASSERT_TRUE(harness->Tap(Path("fast_mode_scene", "main_canvas/root/sure_button")));
    ASSERT_TRUE(RunUntilPlayable());

    WinNow();
    EXPECT_FALSE(Result("button_layouts/fake_video_button")->activeSelf());
    ASSERT_TRUE(Result("button_layouts/watch_video_button")->activeSelf());
    harness->RunSeconds(1);
    ASSERT_TRUE(harness->Tap(Result("button_layouts/watch_video_button")));
    ASSERT_EQ(ads->videos(), 1);
    harness->RunSeconds(0.5);
    ads->close_video(false);
    harness->RunSeconds(1);
    EXPECT_TRUE(Showing("level_completed_scene")) << "a video closed early leaves the result screen open";
    EXPECT_TRUE(Result("button_layouts/quit_game_button")->activeInHierarchy());
}

TEST_F(ScreensTest, PauseMenuDotsTheCalendarUntilTodaysChallengeIsWon) {
    Launch();
    cardeloom::SolitaireStart normal, daily;
    daily.daily_challenges = true;
    EXPECT_TRUE(cardeloom::PlayStartScene::ChallengeRedDot(normal));
    EXPECT_FALSE(cardeloom::PlayStartScene::ChallengeRedDot(daily)) << "never while a daily challenge is played";
    GameData::Get().daily_challenges.push_back(
        cardeloom::MySolitaireHelper::DateKey(Corvinel::Helpers::MySystemHelper::Now()));
    EXPECT_FALSE(cardeloom::PlayStartScene::ChallengeRedDot(normal));

    harness->RunSeconds(4);
    ASSERT_TRUE(harness->Tap(Play()->node()->Path() + "/main_canvas/root/solitaire_board/layout_buttons/btn_pause"));
    ASSERT_TRUE(RunUntilShowing("play_start_scene", 5));
    EXPECT_FALSE(cardeloom::PlayScene::HasRedDot(harness->Find(
        Path("play_start_scene", "main_canvas/root/background/button_layouts_1/challenges_button/icon"))));
    ASSERT_TRUE(harness->Tap(Path("play_start_scene", "main_canvas/root/background/button_layouts_2/close_button")));
    harness->RunSeconds(1.5);
    EXPECT_TRUE(Play()->Available());
}

TEST_F(ScreensTest, VideoCoverClosesOnTwoTapsOnlyAfterTwoSeconds) {
    auto ads = std::make_shared<FakeAds>();
    ads->interstitial_ready = false;
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    Launch();
    ads->Ready(*harness);
    bool watched = false;
    ASSERT_TRUE(cardeloom::MySolitaireHelper::ShowRewardVideoWithLoading([&](bool w) { watched = w; }));
    auto* front = Corvinel::ScenesManager::MySceneManager::GetFront();
    // Returns the top scene when its name begins with waiting_video_scene, whatever follows, and
    // null otherwise. It asks anew each time, so a closed cover is not held on to.
    auto cover = [&] {
        auto* top = front->GetTopScene();
        return top && top->node()->name().rfind("waiting_video_scene", 0) == 0 ? top : nullptr;
    };
    harness->RunSeconds(0.5);
    ASSERT_NE(cover(), nullptr);
    std::string button = cover()->node()->Path() + "/main_canvas/background_button";
    // These taps come about half a second after the cover was requested. By the next tap about 2.5
    // seconds have passed: 0.5, another 0.5 and 1.5. That single tap must leave the cover up,
    // which shows that the early ones were not counted towards the pair.
    harness->Tap(button);
    harness->Tap(button);
    harness->RunSeconds(0.5);
    EXPECT_NE(cover(), nullptr) << "taps in the first two seconds do nothing";
    harness->RunSeconds(1.5);
    harness->Tap(button);
    EXPECT_NE(cover(), nullptr);
    harness->Tap(button);
    harness->RunSeconds(0.5);
    EXPECT_EQ(cover(), nullptr);
    ads->close_video(false);  // the video under the cover ends; the next one loads at once
    harness->RunSeconds(0.5);

    // The first video ended with false, so a true flag below has to come from this second run, in
    // which no tap touches the cover.
    ASSERT_TRUE(cardeloom::MySolitaireHelper::ShowRewardVideoWithLoading([&](bool w) { watched = w; }));
    harness->RunSeconds(0.5);
    ads->close_video(true);
    harness->RunSeconds(0.5);
    EXPECT_TRUE(watched);
    EXPECT_EQ(cover(), nullptr) << "the end of the video closes the cover";
}

TEST_F(ScreensTest, AppOpenAdvertisementOnlyAfterMoreThanFiveMinutesForARegularPlayer) {
    // Run first because the test writes to entry 1 of the statistics below, which has to exist by
    // then.
    cardeloom::StatisticsHelper::UpdateStatistics();
    EXPECT_FALSE(cardeloom::SolitaireApp::ShowsAppOpen(301)) << "a new player";
    // Five wins turn the same 301 seconds from no to yes. Exactly 300, five minutes, is still
    // refused, so the limit is strict.
    GameData::Get().statistics_datas[1].win_number_logic = 5;
    EXPECT_FALSE(cardeloom::SolitaireApp::ShowsAppOpen(300));
    EXPECT_TRUE(cardeloom::SolitaireApp::ShowsAppOpen(301));
}

}  // namespace
