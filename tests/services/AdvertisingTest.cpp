// The advertising rules through the scripted provider, whose events arrive on a thread of their own: the
// main-thread queue, load and reload timing, interstitial pacing, rewarded answers and the app-open guard.
#include "services/GoogleAdHelper.h"

#include <thread>

#include "engine/core/Time.h"
#include "framework/AudioHelper.h"
#include "framework/LoaderFixture.h"
#include "services/LoomHelper.h"
#include "services/ScriptedAdProvider.h"

using cardeloom::AdFormat;
using cardeloom::GoogleAdHelper;
using cardeloom::LoomHelper;

namespace {

class AdvertisingTest : public LoaderFixture {
protected:
    // Shared with GoogleAdHelper: the helper loads and shows through it, while the test scripts
    // its results and raises its events.
    std::shared_ptr<cardeloom::ScriptedAdProvider> provider = std::make_shared<cardeloom::ScriptedAdProvider>();
    GoogleAdHelper* ads = nullptr;

    // The order matters: the queue is reset before the provider can post to it, and the provider
    // is in place before Initialize asks for the first advertisement. The frame at the end gives
    // queued actions a chance to run.
    void SetUp() override {
        LoaderFixture::SetUp();
        LoomHelper::Reset();
        GoogleAdHelper::SetProvider(provider);
        ads = GoogleAdHelper::Get();
        ads->Initialize();
        harness->RunFrames(1);
    }
    // The provider is taken away before the queue is reset, and both before the world they run in
    // goes down.
    void TearDown() override {
        GoogleAdHelper::SetProvider(nullptr);
        LoomHelper::Reset();
        LoaderFixture::TearDown();
    }
    double Now() const { return engine::Time::time(); }
};

TEST_F(AdvertisingTest, TheQueueRunsOtherThreadsActionsInOrderAndTimedOnesWhenTheirGameTimeComes) {
    std::vector<std::string> ran;
    std::thread::id main = std::this_thread::get_id();
    bool on_main = true;
    // The delayed action is queued first on purpose. It still runs last, so due time comes before
    // queue order, and order counts among those due at once.
    std::thread worker([&] {
        LoomHelper::QueueOnMainThread(
            [&] {
                ran.push_back("later");
                on_main = on_main && std::this_thread::get_id() == main;
            },
            0.5f);
        LoomHelper::QueueOnMainThread([&] {
            ran.push_back("a");
            on_main = on_main && std::this_thread::get_id() == main;
        });
        LoomHelper::QueueOnMainThread([&] { ran.push_back("b"); });
    });
    // After the join the worker no longer touches anything, and the actions run on this thread, so
    // ran needs no lock.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs on the calling thread";
    harness->RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // Still short of the 0.5 s delay; the next 0.1 s goes past it.
    harness->RunSeconds(0.45);
    EXPECT_EQ(ran.size(), 2u);
    harness->RunSeconds(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "later"}));
    EXPECT_TRUE(on_main);
}

TEST_F(AdvertisingTest, EachFormatLoadsOnItsOwnScheduleAndRetriesAfterFailures) {
    EXPECT_EQ(provider->Count(AdFormat::AppOpen).loads, 1) << "the app-open advertisement is asked for at once";
    EXPECT_NE(provider->last_event_thread, std::this_thread::get_id());
    EXPECT_FALSE(ads->ShowRewardVideo([](bool) { ADD_FAILURE() << "never called"; })) << "no video before 30 s";
    EXPECT_FALSE(ads->IsVideoAdReady());
    // The single false makes the first load of each format fail; the loads after it succeed.
    provider->load_results[size_t(AdFormat::Interstitial)] = {false};
    provider->load_results[size_t(AdFormat::Rewarded)] = {false};

    // The checks fall at about 24.9, 30.1, 45.1 and 90.1 s. The interstitial loads at 25 s, fails
    // and is asked for again at 40 s; the video loads at 30 s, fails and is asked for again at 90
    // s.
    harness->RunSeconds(24.9);
    EXPECT_EQ(provider->Count(AdFormat::Interstitial).loads, 0) << "15 s to the request, 10 s more to the load";
    harness->RunSeconds(5.2);
    EXPECT_EQ(provider->Count(AdFormat::Interstitial).loads, 1);
    EXPECT_EQ(provider->Count(AdFormat::Rewarded).loads, 1);
    EXPECT_FALSE(ads->IsInterstitialReady());
    harness->RunSeconds(15);
    EXPECT_EQ(provider->Count(AdFormat::Interstitial).loads, 2) << "a failed load tries again 15 s later";
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->IsVideoAdReady());
    harness->RunSeconds(45);
    EXPECT_EQ(provider->Count(AdFormat::Rewarded).loads, 2) << "a failed video tries again after 60 s";
    EXPECT_TRUE(ads->IsVideoAdReady());
    EXPECT_EQ(ads->GetHeightInPixels(), 0) << "no banner";
}

TEST_F(AdvertisingTest, ARewardedVideoAnswersOnceOnTheMainThreadAfterItClosesAndTheNextIsRequested) {
    // The first video is loaded 30 s after the start.
    harness->RunSeconds(30.5);
    ASSERT_TRUE(ads->IsVideoAdReady());
    // The second round uses the video that the first round's closing asked for, so it also shows
    // that a reloaded one can be shown.
    struct Case {
        bool earned;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        std::vector<bool> answers;
        bool on_main = true;
        std::thread::id main = std::this_thread::get_id();
        ASSERT_TRUE(ads->ShowRewardVideo([&](bool earned) {
            answers.push_back(earned);
            on_main = on_main && std::this_thread::get_id() == main;
        }));
        int created = provider->Count(AdFormat::Rewarded).created;
        harness->RunSeconds(1);
        // The reward event only marks the video as earned. The answer is given after the close,
        // which is why the case without the event gets false instead of no answer.
        if (c.earned) provider->EarnReward();
        provider->Close(AdFormat::Rewarded);  // closing early: no reward event came
        harness->RunFrames(2);
        EXPECT_TRUE(answers.empty()) << "the answer waits 0.2 s";
        EXPECT_EQ(provider->Count(AdFormat::Rewarded).created, created + 1) << "the next video is asked for at once";
        harness->RunSeconds(0.25);
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        EXPECT_TRUE(on_main);
        // Long enough for a second answer to show up, and for the next video to finish loading
        // before the loop comes round.
        harness->RunSeconds(2);
        EXPECT_EQ(answers.size(), 1u) << "exactly once";
        EXPECT_TRUE(ads->IsVideoAdReady());
    }
}

TEST_F(AdvertisingTest, InterstitialsArePacedAndARefusedOneNeverCallsBack) {
    harness->RunSeconds(25.5);
    ASSERT_TRUE(ads->IsInterstitialReady());
    int continued = 0;
    ASSERT_TRUE(ads->ShowInterstitialAd([&] { ++continued; }));
    harness->RunSeconds(5);
    // The advertisement has not been closed yet, so going on does not depend on the close event.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ads->ShowInterstitialAd([&] { ADD_FAILURE() << "a refused show never calls back"; }));
    provider->Close(AdFormat::Interstitial);
    // With the 5 s above this makes 16.5 s since the first one was shown, enough for the pacing
    // and for the next one to load.
    harness->RunSeconds(11.5);
    EXPECT_TRUE(ads->ShowInterstitialAd([&] { ++continued; })) << "about 16 s after the first one appeared";
    // The show just above used up the loaded one. Being forced does not replace having something
    // to show.
    EXPECT_TRUE(ads->ShowInterstitialAdForce([] {}) == false) << "the forced form still needs a loaded one";
}

TEST_F(AdvertisingTest, AppOpenShowsOnceAtATimeAndReloadsAfterItCloses) {
    harness->RunFrames(2);
    // The second call comes while the first advertisement is open and must not show another.
    ads->ShowAppOpenAd();
    ads->ShowAppOpenAd();
    EXPECT_EQ(provider->Count(AdFormat::AppOpen).shows, 1);
    provider->Close(AdFormat::AppOpen);
    // The new load comes 30 s after the close: not yet at 29.5 s, done at 30.5 s.
    harness->RunSeconds(29.5);
    EXPECT_EQ(provider->Count(AdFormat::AppOpen).loads, 1);
    harness->RunSeconds(1);
    EXPECT_EQ(provider->Count(AdFormat::AppOpen).loads, 2);
    ads->ShowAppOpenAd();
    EXPECT_EQ(provider->Count(AdFormat::AppOpen).shows, 2);
}

TEST_F(AdvertisingTest, TheMuteFlagStartsFromTheSoundSettingAndReachesALaterProvider) {
    EXPECT_EQ(provider->muted, Corvinel::Helpers::AudioHelper::GetSound()->IsMuteVolume());
    GoogleAdHelper::SetApplicationMuted(true);
    EXPECT_TRUE(provider->muted);
    // The flag is kept by the helper and not just by the provider, so one installed later gets the
    // current value at once.
    auto later = std::make_shared<cardeloom::ScriptedAdProvider>();
    GoogleAdHelper::SetProvider(later);
    EXPECT_TRUE(later->muted);
    GoogleAdHelper::SetApplicationMuted(false);
    EXPECT_FALSE(later->muted);
}

TEST(AdmobBannerAd, HeightIsInReferenceUnitsOfTheLimitingSide) {
    // The reference screen is 1080 by 1920 and the smaller of the two scales counts. At 2000 by
    // 1000 that is 1000/1920, so 100 pixels become 192 units; at 540 by 1920 it is 540/1080, which
    // gives 200.
    EXPECT_FLOAT_EQ(cardeloom::AdmobBannerAd::ReferenceHeight(100, 1080, 1920), 100);
    EXPECT_FLOAT_EQ(cardeloom::AdmobBannerAd::ReferenceHeight(100, 2000, 1000), 192);  // wide: the height limits
    EXPECT_FLOAT_EQ(cardeloom::AdmobBannerAd::ReferenceHeight(100, 540, 1920), 200);   // narrow: the width limits
}

}  // namespace
