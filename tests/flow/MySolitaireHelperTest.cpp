// The play flow's rules: when an interstitial may show, when the fast-mode suggestion comes, where a daily
// win is recorded, how saved games come back, and what happens to a saved board that cannot be rebuilt.
#include <algorithm>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "flow/FlowFixture.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "rewards/ChallengesScene.h"
#include "table/SolitaireStart.h"

namespace {

using cardeloom::GameData;
using cardeloom::MySolitaireHelper;

bool Has(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Each test gets its own FlowRules object, so the fake provider starts fresh with its counts at
// zero. The pointer is shared because the fake's callbacks and the helper may both outlast a
// single statement of the test.
class FlowRules : public FlowFixture {
protected:
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    // Sets the count that the interstitial rule reads. UpdateStatistics goes first because
    // indexing does not add rows: row 1 has to be there before it is written.
    void GiveWins(int n) {
        cardeloom::StatisticsHelper::UpdateStatistics();
        GameData::Get().statistics_datas[1].win_number_logic = n;
    }
};

TEST_F(FlowRules, NoInterstitialBeforeTheSecondWin) {
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    ads->Ready(*harness);
    // earlier_wins is the count before the win that the round itself adds. With 0 the rule sees 1
    // and shows nothing; with 1 it sees 2 and shows one.
    struct Case {
        int earlier_wins;
        bool shown;
    } cases[] = {{0, false}, {1, true}, {4, true}};
    for (const Case& c : cases) {
        GiveWins(c.earlier_wins);
        // The same fake serves all three rounds and its count keeps growing, so each round
        // compares against its own starting value.
        int before = ads->interstitials();
        // The test never closes an advertisement it has shown, so the flag is cleared by hand.
        // Left set, it could carry over from one round into the next.
        cardeloom::GoogleAdHelper::Get()->interstitial_showing = false;
        // An earlier round may have used up the loaded advertisement. A new one is requested and
        // gets two frames to arrive, so that a refusal can come only from the win count.
        cardeloom::GoogleAdHelper::Get()->admobInterstitialAd->RequestAd();
        harness->RunFrames(2);
        bool continued = false;
        cardeloom::SolitaireResult won;
        won.level_completed = true;
        // The win is counted when it happens, before the rule is asked, so one earlier win already allows
        // the advertisement.
        MySolitaireHelper::NormalWinCall(won);
        MySolitaireHelper::NormalGameCall(nullptr, won);
        EXPECT_EQ(ads->interstitials() - before, c.shown ? 1 : 0) << c.earlier_wins << " earlier wins";
        // In the rounds that showed something this check holds whatever the callback does. It
        // bites in the round with 0 earlier wins, where continued has to be true without a single
        // frame being run.
        MySolitaireHelper::ShowInterstitialAd([&] { continued = true; });
        EXPECT_TRUE(continued || c.shown) << "the continuation must run at once when nothing is shown";
    }
}

TEST_F(FlowRules, AnInterstitialLetsTheFlowGoOnASecondAfterItShowsAndBlocksTheNextForFifteenSeconds) {
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    ads->Ready(*harness);
    // Three wins are above the limit of two, so the win count plays no part in the refusals below.
    GiveWins(3);
    int continued = 0;
    MySolitaireHelper::ShowInterstitialAd([&] { ++continued; });
    EXPECT_EQ(continued, 0) << "the flow waits while the advertisement comes up";
    // A little over one second, so that rounding to whole frames cannot leave the callback just
    // short of its time.
    harness->RunSeconds(1.05);
    EXPECT_EQ(continued, 1) << "and goes on a second later, under the advertisement";
    // The flow has already gone on by now. If the callback were kept after its first run, this
    // close would raise the count to 2.
    ads->provider->Close(cardeloom::AdFormat::Interstitial);
    harness->RunSeconds(0.5);
    EXPECT_EQ(continued, 1) << "the real close finds no callback left";
    // About 1.55 seconds have passed since the first showing, well inside the fifteen. The count
    // has to go from 1 to 2 inside this call, as no frame runs before it is checked.
    MySolitaireHelper::ShowInterstitialAd([&] { ++continued; });
    EXPECT_EQ(ads->interstitials(), 1) << "refused within the gap";
    EXPECT_EQ(continued, 2) << "a refused advertisement lets the flow go on at once";
    // This brings the time since the first showing to about 16.55 seconds, and the same wait gives
    // the next advertisement time to load.
    harness->RunSeconds(15);
    MySolitaireHelper::ShowInterstitialAd([&] { ++continued; });
    EXPECT_EQ(ads->interstitials(), 2) << "the reload after the impression and the end of the gap";
}

TEST_F(FlowRules, WithoutAdvertisingTheRewardVideoSaysSoAndAnswersFalse) {
    Launch();
    int answers = 0;
    // Starts as true, so the false expected at the end can only have been written by the callback.
    bool watched = true;
    // The return value and the callback are two separate answers: false comes back at once, while
    // the callback waits for the player to close the message.
    EXPECT_FALSE(MySolitaireHelper::ShowRewardVideoWithLoading([&](bool w) { ++answers, watched = w; }));
    ASSERT_TRUE(RunUntilShowing("message_scene"));
    EXPECT_EQ(answers, 0) << "the caller hears back only after the message is closed";
    ASSERT_TRUE(harness->Tap(Path("message_scene", "main_canvas/root/sure_button")));
    harness->RunSeconds(1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(Play()->Available()) << "the play screen is back on top";
}

TEST_F(FlowRules, FastModeSuggestionOnlyAfterTheFirstWin) {
    Launch();
    WinNow();
    CollectPlainly();
    ASSERT_TRUE(RunUntilShowing("fast_mode_scene", 20)) << "first win with fast mode off";
    ASSERT_TRUE(harness->Tap(Path("fast_mode_scene", "main_canvas/root/sure_button")));
    ASSERT_TRUE(RunUntilPlayable()) << "closing the suggestion deals the next game";
    // Launch dealt game 1 and closing the suggestion dealt game 2. The count goes up with each new
    // deal, not with each win.
    EXPECT_EQ(GameData::Get().play_number, 2);

    WinNow();
    CollectPlainly();
    // Proving that something does not appear takes a full wait: RunUntil gives false only when the
    // 8 seconds are used up.
    bool suggested = harness->RunUntil([&] { return Showing("fast_mode_scene"); }, 8);
    EXPECT_FALSE(suggested) << "never after the second win";
    EXPECT_TRUE(RunUntilPlayable());
    EXPECT_EQ(GameData::Get().play_number, 3);
}

TEST_F(FlowRules, DailyChallengeWonADayLateGoesToTheExpiredListAndNeverSuggestsFastMode) {
    Launch();
    engine::DateTime yesterday = Corvinel::Helpers::MySystemHelper::Now().AddDays(-1);
    MySolitaireHelper::PlayDailyLevel(yesterday);
    ASSERT_TRUE(RunUntilPlayable());
    // Checked before winning, because a win on an ordinary board would take the other handler and
    // make the checks on the lists below meaningless.
    ASSERT_TRUE(Board()->solitaire_start.daily_challenges);
    WinNow();
    // One key serves twice: as the entry in the record's list and as the name of the day's node on
    // the calendar.
    std::string key = MySolitaireHelper::DateKey(yesterday);
    EXPECT_TRUE(Has(GameData::Get().daily_challenges_expired, key));
    EXPECT_FALSE(Has(GameData::Get().daily_challenges, key));
    EXPECT_EQ(Wins(0), 1) << "a daily win counts as a daily challenge";
    CollectPlainly();
    ASSERT_TRUE(RunUntilShowing("challenges_scene", 20))
        << "a daily challenge ends on the calendar, not the fast-mode suggestion";
    // The cast gives null when the top scene is of another type, so the assertion has to come
    // before the first use of calendar.
    auto* calendar =
        dynamic_cast<cardeloom::ChallengesScene*>(Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene());
    ASSERT_NE(calendar, nullptr);
    // Yesterday can lie in another month than today. Run on the first of a month, the calendar
    // must open on the month before, or the stamp looked up below would not be there.
    EXPECT_EQ(calendar->shown_month().Month(), yesterday.Month()) << "at the challenge's month";
    engine::Node* stamp =
        harness->Find(Path("challenges_scene", "main_canvas/root/daily_contents/" + key + "/completed"));
    ASSERT_NE(stamp, nullptr) << "the day is stamped";
    EXPECT_NE(stamp->GetComponent<engine::Image>()->sprite->name.find("late"), std::string::npos) << "as won late";
    harness->RunSeconds(6);  // the stamp lands and the bar fills
    ASSERT_TRUE(harness->Tap(Path("challenges_scene", "main_canvas/root/title_background/close_button")));
    ASSERT_TRUE(RunUntilPlayable()) << "closing the calendar deals the next game";
    // The daily flag must not stick to the board: the deal that follows a challenge is an ordinary
    // one.
    EXPECT_FALSE(Board()->solitaire_start.daily_challenges);

    // Winning the same challenge again records nothing new.
    MySolitaireHelper::PlayDailyLevel(yesterday);
    ASSERT_TRUE(RunUntilPlayable());
    WinNow();
    // Has would be satisfied by two entries as well, so the entries are counted.
    EXPECT_EQ(std::count(GameData::Get().daily_challenges_expired.begin(),
                         GameData::Get().daily_challenges_expired.end(), key),
              1);
}

TEST_F(FlowRules, TodaysChallengeGoesToTheDailyList) {
    Launch();
    engine::DateTime today = Corvinel::Helpers::MySystemHelper::Now();
    MySolitaireHelper::PlayDailyLevel(today);
    ASSERT_TRUE(RunUntilPlayable());
    WinNow();
    EXPECT_TRUE(Has(GameData::Get().daily_challenges, MySolitaireHelper::DateKey(today)));
    EXPECT_TRUE(GameData::Get().daily_challenges_expired.empty());
}

TEST_F(FlowRules, ASavedDailyChallengeResumesAsDaily) {
    engine::DateTime today = Corvinel::Helpers::MySystemHelper::Now();
    // Cards are numbered 1 to 52 and each appears once, which is what makes this board one that
    // can be rebuilt.
    std::vector<int> deck;
    for (int n = 1; n <= 52; ++n) deck.push_back(n);
    cardeloom::SolitaireStart saved(deck);
    saved.daily_challenges = true;
    saved.daily_challenge_date = today;
    // The saved boards in these tests carry this flag, while a fresh deal has it false. The last
    // test uses that difference to tell which of the two is on the table.
    saved.reverse_clone_data = true;
    // Has to be in the record before Launch, since the choice between resuming and dealing is made
    // while the game starts.
    GameData::Get().string_play_data = saved.ToJsonString();
    Launch();
    ASSERT_TRUE(Board()->solitaire_start.daily_challenges);
    EXPECT_EQ(GameData::Get().play_number, 0) << "a resumed game is not a new deal";
    WinNow();
    EXPECT_TRUE(Has(GameData::Get().daily_challenges, MySolitaireHelper::DateKey(today)))
        << "won through the daily handler";
}

TEST_F(FlowRules, ASavedBoardThatCannotBeRebuiltIsKeptAsideAndANewGameStarts) {
    struct Case {
        const char* why;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"normal_pokers\": [[1, 2"},
        {"a card twice",
         [] {
             std::vector<int> deck;
             for (int n = 1; n <= 52; ++n) deck.push_back(n);
             cardeloom::SolitaireStart s(deck);
             // The first card of one column is overwritten with the first of the next. One card is
             // now there twice and another is missing, yet the text stays well-formed JSON, so
             // only a check of the cards themselves can reject it.
             s.normal_pokers[0][0] = s.normal_pokers[1][0];
             s.reverse_clone_data = true;
             return s.ToJsonString();
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Gives each case a new fixture. The calls still pair up: the framework's SetUp is matched
        // by the first TearDown here, and its final TearDown matches the last SetUp.
        TearDown();
        SetUp();
        GameData::Get().string_play_data = c.text;
        Launch();
        // The text must come back character for character, including the one that does not parse,
        // so it has to be stored as it was read and not written out again from a half-built board.
        EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(MySolitaireHelper::kUnreadableBoardKey) + "_1"), c.text);
        EXPECT_FALSE(Board()->solitaire_start.reverse_clone_data) << "a fresh deal replaced it";
        // A resumed game would leave this at 0, so 1 confirms a real new deal.
        EXPECT_EQ(GameData::Get().play_number, 1);
    }
}

}  // namespace
