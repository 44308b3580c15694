// The prize wheel as a player meets it: the play screen's wheel button with its count of spins, the free spin
// tapped on the wheel screen, the screen held while the wheel turns, the prize of the segment it stops on
// paid through the collect animation; then the video spins, counted down to none.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "rewards/BoosterHelper.h"
#include "rewards/WheelHelper.h"
#include "rewards/WheelScene.h"

namespace {

using cardeloom::BoosterHelper;
using cardeloom::GameData;
using cardeloom::WheelHelper;

// Plays the wheel from end to end with fake ads, which each test installs before launching so that
// the game never sees another provider. One test follows the free spin from the play screen's
// button to the paid prize, the other sets the day's counters by hand and follows the video spins
// down to zero. Both read the wheel's state from the top scene and the player's state from
// GameData or the booster counts. Spins, videos and payments take time, so most steps wait for a
// condition with a time limit before the next one is checked.
class WheelScreen : public FlowFixture {
protected:
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();

    std::string InWheel(const std::string& inside) { return Path("wheel_scene", "normal_canvas/root/" + inside); }
    // Null whenever another scene is on top, for instance while a video shows, so code that waits
    // for the wheel has to test the result first.
    cardeloom::WheelScene* Scene() {
        auto* top = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
        return dynamic_cast<cardeloom::WheelScene*>(top);
    }
    std::string Text(const std::string& path) {
        engine::Node* n = harness->Find(path);
        auto* l = n ? n->GetComponent<engine::Label>() : nullptr;
        return l ? l->text : "<none>";
    }
    static int Coins() { return BoosterHelper::GetBoosterNumber("booster_coins"); }
    static int Magic() { return BoosterHelper::GetBoosterNumber("booster_magic"); }
};

TEST_F(WheelScreen, TheFreeSpinLandsOnItsSegmentHoldsTheScreenAndPaysThatPrize) {
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    Launch();
    ads->Ready(*harness);
    cardeloom::StatisticsHelper::UpdateStatistics();
    // The wins are written straight into the statistics before the level starts, which saves
    // playing three games to earn the offer.
    GameData::Get().statistics_datas[1].win_number_logic = 3;
    cardeloom::MySolitaireHelper::PlayNormalSoltaireLevel();
    ASSERT_TRUE(RunUntilPlayable());
    const std::string button_path =
        Play()->node()->Path() + "/main_canvas/root/solitaire_board/layout_buttons/wheel_button";
    ASSERT_TRUE(harness->RunUntil([&] { return harness->Find(button_path)->activeInHierarchy(); }, 8))
        << "three wins and a loaded video offer the wheel after five seconds";
    EXPECT_EQ(Text(button_path + "/badge/number"), "4") << "one free spin and three video spins today";

    ASSERT_TRUE(harness->Tap(button_path));
    ASSERT_TRUE(RunUntilShowing("wheel_scene", 5));
    // activeSelf shows that the button itself was switched off; activeInHierarchy would also be
    // false if only a parent were hidden.
    EXPECT_FALSE(harness->Find(button_path)->activeSelf());
    engine::PrizeWheel* wheel = Scene()->Wheel();
    ASSERT_NE(wheel, nullptr);
    // The loop below uses one index for both the segments and the config rows, so the counts have
    // to agree first.
    ASSERT_EQ(wheel->SegmentCount(), WheelHelper::kSegments);
    const auto& rows = WheelHelper::normal_wheel_configs();
    for (int i = 0; i < wheel->SegmentCount(); ++i) {
        EXPECT_EQ(wheel->Weight(i), static_cast<float>(rows[size_t(i)].probability));
        ASSERT_EQ(wheel->Content(i)->childCount(), 1u) << "segment " << i << " shows its prize";
        const bool coins = rows[size_t(i)].boosters[0].number > 0;
        // rfind with position 0 can match only at the start, so this is a prefix test that allows
        // for a suffix on the instantiated node's name.
        EXPECT_EQ(wheel->Content(i)->GetChild(0)->name().rfind(
                      coins ? "reward_wheel_booster_coins_ui" : "reward_wheel_booster_magic_ui", 0),
                  0u)
            << "the coins when there are any, else the magic";
    }
    EXPECT_TRUE(harness->Find(InWheel("button_spin"))->activeInHierarchy());
    EXPECT_FALSE(harness->Find(InWheel("button_video_spin"))->activeInHierarchy());
    EXPECT_EQ(Text(InWheel("spins_label")), "Your free spin of the day! Then 3 more with a video.");

    // The winning segment is not known in advance, so the balances are noted before the spin and
    // the prize is checked as a difference.
    const int coins = Coins(), magic = Magic(), interstitials = ads->interstitials();
    int starts = 0;
    // The listener is added before the first tap, so that spin counts as 1 and an unwanted second
    // one would make it 2.
    wheel->onSpinStart.AddListener([&] { ++starts; });
    ASSERT_TRUE(harness->Tap(InWheel("button_spin")));
    ASSERT_TRUE(wheel->spinning());
    // The free spin is used up as soon as the wheel starts, not when the prize is paid.
    EXPECT_EQ(GameData::Get().remian_free_wheel_number, 0);
    harness->RunSeconds(1);
    // These taps must land, as their ASSERTs demand, and yet change nothing: the checks below find
    // the screen still open and one spin started.
    ASSERT_TRUE(harness->Tap(InWheel("title_background/close_button")));
    ASSERT_TRUE(harness->Tap(InWheel("button_spin")));
    harness->PressBack();
    harness->RunFrames(2);
    EXPECT_TRUE(Showing("wheel_scene")) << "no closing while the wheel turns";
    EXPECT_EQ(starts, 1) << "and no second spin";

    ASSERT_TRUE(harness->RunUntil([&] { return !wheel->spinning(); }, 6));
    // The winner is read only after the wheel has stopped. The row belongs to the configs and not
    // to the scene, so it stays valid when the screen closes during the payment.
    const auto& won = rows[size_t(wheel->winner())];
    EXPECT_GT(won.probability, 0);
    EXPECT_EQ(Coins(), coins) << "paid only after the wheel has stopped and the screen gone";
    // Both balances have to match at the same moment. With 200 coins held and a prize of 50 coins
    // and no magic, this waits for 250 coins while the magic stays as it was.
    ASSERT_TRUE(harness->RunUntil(
        [&] { return Coins() == coins + won.boosters[0].number && Magic() == magic + won.boosters[1].number; }, 8))
        << "the winning segment's coins and magic";
    ASSERT_TRUE(harness->RunUntil([] { return !WheelHelper::wheel_viewing; }, 5));
    EXPECT_FALSE(Showing("wheel_scene"));
    EXPECT_EQ(Play()->wheel_button_remain_seconds, cardeloom::PlayScene::kWheelCooldown);
    EXPECT_EQ(ads->interstitials(), interstitials + 1) << "the free spin is followed by an interstitial";
}

TEST_F(WheelScreen, VideoSpinsNeedAWatchedVideoAndStopWhenTheDaysAreUsed) {
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    Launch();
    ads->Ready(*harness);
    WheelHelper::NewDaily();
    // The counters are written after NewDaily so that they have the last word: no free spin and
    // one video spin.
    GameData::Get().remian_free_wheel_number = 0;
    GameData::Get().remian_video_wheel_number = 1;
    // Two flags are needed because answer alone cannot tell a callback that reported false from
    // one that has not run.
    bool answer = false, answered = false;
    WheelHelper::ShowWheel([&](bool paid) { answer = paid, answered = true; });
    ASSERT_TRUE(RunUntilShowing("wheel_scene", 5));
    EXPECT_FALSE(harness->Find(InWheel("button_spin"))->activeInHierarchy()) << "the free spin is used";
    ASSERT_TRUE(harness->Find(InWheel("button_video_spin"))->activeInHierarchy());
    EXPECT_EQ(Text(InWheel("spins_label")), "Spins left today: 1");

    ASSERT_TRUE(harness->Tap(InWheel("button_video_spin")));
    harness->RunFrames(2);
    ASSERT_EQ(ads->videos(), 1);
    // The video ends without its reward, so the wheel must return with the spin still available
    // and not turning.
    ads->close_video(false);
    ASSERT_TRUE(RunUntilShowing("wheel_scene", 5));
    EXPECT_EQ(GameData::Get().remian_video_wheel_number, 1) << "a video closed early changes nothing";
    EXPECT_FALSE(Scene()->Wheel()->spinning());

    // Another video is made ready, since the first has already been shown, and the screen gets
    // half a second to take it in.
    ads->Ready(*harness);
    harness->RunSeconds(0.5);
    ASSERT_TRUE(harness->Tap(InWheel("button_video_spin")));
    harness->RunFrames(2);
    ASSERT_EQ(ads->videos(), 2);
    ads->close_video(true);
    // The scene is tested for null on each pass because the wheel may not be on top again until
    // the video has closed.
    ASSERT_TRUE(harness->RunUntil([&] { return Scene() && Scene()->Wheel()->spinning(); }, 5));
    EXPECT_EQ(GameData::Get().remian_video_wheel_number, 0);
    EXPECT_EQ(Text(InWheel("spins_label")), "Good luck!");
    EXPECT_FALSE(harness->Find(InWheel("title_background/close_button"))->GetComponent<engine::Button>()->interactable)
        << "nothing looks pressable while the wheel turns";
    ASSERT_TRUE(harness->RunUntil([&] { return answered; }, 15));
    EXPECT_TRUE(answer);

    // The day's video spins are gone: the wheel is no longer offered, and a screen opened anyway spins no more.
    EXPECT_FALSE(WheelHelper::Available());
    answered = false;
    WheelHelper::ShowWheel([&](bool paid) { answer = paid, answered = true; });
    // No frame runs between the call and this check, so with no spins left the refusal has to come
    // from within ShowWheel itself.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer);
    answered = false;
    // Opening the scene directly goes round the refusal just seen in ShowWheel, which is the only
    // way here to reach the screen with no spins left.
    ASSERT_NE(cardeloom::WheelScene::Open(WheelHelper::normal_wheel_configs(),
                                          [&](bool paid) { answer = paid, answered = true; }),
              nullptr);
    ASSERT_TRUE(RunUntilShowing("wheel_scene", 5));
    EXPECT_EQ(Text(InWheel("spins_label")), "No spins left today. Come back tomorrow!");
    EXPECT_FALSE(harness->Find(InWheel("button_video_spin"))->GetComponent<engine::Button>()->interactable);
    // The tap's result is left unchecked because the button is disabled; what counts is that the
    // number of videos stays at 2.
    harness->Tap(InWheel("button_video_spin"));
    harness->RunFrames(2);
    EXPECT_EQ(ads->videos(), 2) << "no video is asked for";
    ASSERT_TRUE(harness->Tap(InWheel("title_background/close_button")));
    ASSERT_TRUE(harness->RunUntil([&] { return answered; }, 3));
    EXPECT_FALSE(answer) << "closed without a spin";
}

}  // namespace
