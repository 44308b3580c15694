// The calendar and its history as a player taps them: today selected first, a won day offering a replay,
// months paged within the offered range, the play button dealing the picked day, and the history's rows
// clicked into the details panel.
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "rewards/ChallengesHelper.h"
#include "rewards/ChallengesHistoryScene.h"
#include "rewards/ChallengesScene.h"

namespace {

using cardeloom::ChallengesHelper;
using cardeloom::GameData;

class ChallengesScreens : public FlowFixture {
protected:
    // A missing node or label yields a marker text, so a wrong path shows up as a readable
    // mismatch instead of a crash.
    std::string Label(const std::string& scene, const std::string& path) {
        engine::Node* n = harness->Find(Path(scene, path));
        auto* l = n ? n->GetComponent<engine::Label>() : nullptr;
        return l ? l->text : "<none>";
    }
    // Null when the top scene is of another type, so callers check it before use.
    cardeloom::ChallengesScene* Calendar() {
        return dynamic_cast<cardeloom::ChallengesScene*>(
            Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene());
    }
};

TEST_F(ChallengesScreens, TodayFirstAWonDayOffersReplayMonthsPageAndPlayDealsThePickedDay) {
    Launch();
    engine::DateTime now = Corvinel::Helpers::MySystemHelper::Now();
    // Starting from the 1st avoids stepping back from a day the shorter month lacks, such as the
    // 31st. In January this lands in December of the year before.
    engine::DateTime last_month = engine::DateTime(now.Year(), now.Month(), 1).AddMonths(-1);
    // A win last month opens that month; a late win of its 3rd is stamped.
    GameData::Get().daily_challenges = {ChallengesHelper::DateKey(last_month.AddDays(1))};
    // Days are added to the 1st, so adding two gives the 3rd. This list holds the late wins, apart
    // from the one won on time on the 2nd.
    GameData::Get().daily_challenges_expired = {ChallengesHelper::DateKey(last_month.AddDays(2))};
    ASSERT_TRUE(ChallengesHelper::ShowChallenges(now, {}, false));
    ASSERT_TRUE(RunUntilShowing("challenges_scene", 5));
    auto* calendar = Calendar();
    ASSERT_NE(calendar, nullptr);
    // Dates are compared by their keys, which leaves the time of day in now out of it.
    EXPECT_EQ(ChallengesHelper::DateKey(calendar->selected_day()), ChallengesHelper::DateKey(now))
        << "today, not yet won";
    EXPECT_EQ(Label("challenges_scene", "main_canvas/root/month_result_bg/play_button/label"), "Play");
    EXPECT_EQ(Label("challenges_scene", "main_canvas/root/week_contents/1"), "SUN");
    // The calendar opens on the current month, the last one offered, so there is no way forward.
    EXPECT_FALSE(harness->Find(Path("challenges_scene", "main_canvas/root/btn_next_month"))->activeInHierarchy());

    ASSERT_TRUE(harness->Tap(Path("challenges_scene", "main_canvas/root/btn_previous_month")));
    harness->RunFrames(2);
    EXPECT_EQ(calendar->shown_month().Month(), last_month.Month());
    EXPECT_FALSE(harness->Find(Path("challenges_scene", "main_canvas/root/btn_previous_month"))->activeInHierarchy())
        << "nothing before the earliest win";
    // Paging also moves the selection. The whole of a past month is open, so the last open day is
    // its last day, whatever the month's length.
    int days = engine::DateTime::DaysInMonth(last_month.Year(), last_month.Month());
    EXPECT_EQ(calendar->selected_day().Day(), days) << "the month's last open day";
    // The late win counts along with the one on time.
    EXPECT_EQ(Label("challenges_scene", "main_canvas/root/month_result_bg/jiangbei_layouts/number"), "2");
    EXPECT_EQ(Label("challenges_scene", "main_canvas/root/month_result_bg/3/label"), std::to_string(days));
    // Day cells are named by their date key, which lets the test reach the 3rd without knowing
    // where it falls in the grid.
    const std::string late = "main_canvas/root/daily_contents/" + ChallengesHelper::DateKey(last_month.AddDays(2));
    ASSERT_NE(harness->Find(Path("challenges_scene", late + "/completed/late")), nullptr) << "the late stamp";
    // This moves the selection from the month's last day to a won one, which turns the button's
    // label from Play to Replay.
    ASSERT_TRUE(harness->Tap(Path("challenges_scene", late)));
    harness->RunFrames(2);
    EXPECT_EQ(Label("challenges_scene", "main_canvas/root/month_result_bg/play_button/label"), "Replay");

    ASSERT_TRUE(harness->Tap(Path("challenges_scene", "main_canvas/root/month_result_bg/play_button")));
    ASSERT_TRUE(RunUntilPlayable());
    // Checked first, since the date below means something only for a daily deal.
    ASSERT_TRUE(Board()->solitaire_start.daily_challenges);
    EXPECT_EQ(ChallengesHelper::DateKey(Board()->solitaire_start.daily_challenge_date),
              ChallengesHelper::DateKey(last_month.AddDays(2)));
}

TEST_F(ChallengesScreens, TheHistoryListsWonMonthsNewestFirstAndShowsTheSelectedCup) {
    Launch();
    engine::DateTime now = Corvinel::Helpers::MySystemHelper::Now();
    engine::DateTime month(now.Year(), now.Month(), 1);
    // Emptied so that the ten late wins below are the whole count.
    GameData::Get().daily_challenges.clear();
    // The 1st to the 10th are written whatever today's date is, so the expected count stays the
    // same on any day the test runs.
    for (int d = 0; d < 10; ++d)
        GameData::Get().daily_challenges_expired.push_back(ChallengesHelper::DateKey(month.AddDays(d)));
    auto* history = Corvinel::ScenesManager::MySceneManager::GetDefault()->Popup<cardeloom::ChallengesHistoryScene>(
        "challenges_history_scene");
    ASSERT_NE(history, nullptr);
    // The popup is opened directly, without the calendar, so the test itself must hand it the
    // current date before the rows are checked.
    history->StartChallengesHistory(now);
    harness->RunFrames(30);
    engine::Node* content =
        harness->Find(Path("challenges_history_scene", "main_canvas/root/scroll_view/viewport/content"));
    ASSERT_NE(content, nullptr);
    // An assertion, because the lines below read the first child without checking that it exists.
    ASSERT_EQ(content->childCount(), 1u) << "only the current month has wins this year";
    int n = engine::DateTime::DaysInMonth(now.Year(), now.Month());
    // Wins over the length of the month, such as 10/30 in a month of thirty days.
    EXPECT_EQ(content->GetChild(0)->Find("number")->GetComponent<engine::Label>()->text, "10/" + std::to_string(n));
    // The newest month is selected without a tap, and the message below belongs to that selection.
    EXPECT_TRUE(content->GetChild(0)->Find("select")->activeSelf());
    EXPECT_EQ(Label("challenges_history_scene", "main_canvas/root/challenges_history_background/message_label"),
              "Win 10 more challenges this month for the gold cup.")
        << "ten wins: the silver cup";
}

}  // namespace
