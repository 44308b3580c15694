// The desktop's house promotions through the advertising service over the running game: a rewarded one pays
// only when its countdown ran out, an interstitial can be closed after a wait, the app-open splash goes by
// itself. Their events come from the provider's own thread.
#include "services/HousePromotionProvider.h"

#include <thread>

#include "flow/FlowFixture.h"
#include "services/HousePromotionView.h"

namespace {

using cardeloom::GoogleAdHelper;

class HousePromotionTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        GoogleAdHelper::SetProvider(std::make_shared<cardeloom::HousePromotionProvider>());
    }
    // Frames with a little real time each, so events from the provider's thread arrive between them.
    bool Until(const std::function<bool()>& pred, double seconds) {
        return harness->RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                return pred();
            },
            seconds);
    }
    std::string Promo(const std::string& inside) {
        return std::string(cardeloom::HousePromotionView::kNodeName) + "/" + inside;
    }
    bool PromoShowing() { return harness->Find(cardeloom::HousePromotionView::kNodeName) != nullptr; }
};

TEST_F(HousePromotionTest, ARewardedPromotionPaysOnlyWhenItsCountdownRanOut) {
    Launch();
    auto* ads = GoogleAdHelper::Get();
    struct Case {
        double watch;  // seconds before the close button (or the back key) is pressed
        bool earned;
        bool back;
    } cases[] = {{6, true, false}, {2, false, false}, {1, false, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Until([&] { return ads->IsVideoAdReady(); }, 40)) << "a video loads 30 s after start-up";
        std::vector<bool> answers;
        ASSERT_TRUE(ads->ShowRewardVideo([&](bool earned) { answers.push_back(earned); }));
        harness->RunFrames(2);
        ASSERT_TRUE(PromoShowing());
        harness->RunSeconds(c.watch);
        if (c.back) harness->PressBack();
        else ASSERT_TRUE(harness->Tap(Promo("panel/close_button")));
        ASSERT_TRUE(Until([&] { return !answers.empty(); }, 3));
        EXPECT_EQ(answers, std::vector<bool>{c.earned}) << "watched " << c.watch << " s";
        harness->RunSeconds(1);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_FALSE(PromoShowing());
        EXPECT_TRUE(Play()->Available()) << "the back key went to the promotion, not to the table";
    }
}

TEST_F(HousePromotionTest, AnInterstitialCanBeClosedAfterAShortWaitAndTheSplashGoesByItself) {
    Launch();
    auto* ads = GoogleAdHelper::Get();
    ASSERT_TRUE(Until([&] { return ads->IsInterstitialReady(); }, 40));
    int continued = 0;
    ASSERT_TRUE(ads->ShowInterstitialAdForce([&] { ++continued; }));
    harness->RunSeconds(1.5);
    EXPECT_EQ(continued, 1) << "the game goes on under the promotion";
    EXPECT_FALSE(harness->Find(Promo("panel/close_button"))->activeSelf()) << "no close button yet";
    harness->RunSeconds(2);
    ASSERT_TRUE(harness->Tap(Promo("panel/close_button")));
    harness->RunFrames(2);
    EXPECT_FALSE(PromoShowing());

    ASSERT_TRUE(Until([&] { return ads->admobOpenAppAd->IsReady(); }, 5));
    ads->ShowAppOpenAd();
    harness->RunFrames(2);
    EXPECT_TRUE(PromoShowing());
    harness->RunSeconds(cardeloom::HousePromotionProvider::kSplashSeconds + 0.2);
    EXPECT_FALSE(PromoShowing());
}

}  // namespace
