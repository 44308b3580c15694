// The calendar's rules against a set game clock: which months and years are offered, how cells and trophies
// follow the key lists, and that a replay is never counted as a second win.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "rewards/ChallengesHelper.h"

using cardeloom::ChallengesHelper;
using engine::DateTime;

namespace {

// Sets the install time, the two key lists and the game clock, then reads back the months, cells,
// counts and trophies that follow from them. Keys are written year-month-day without leading
// zeros. RecordWin puts an on-time win in daily_challenges and a late one in
// daily_challenges_expired, and looks in both before it counts a win. Tests assign whole lists to
// replace the state between steps, and set the clock before asking, since today and the future are
// judged by it.
class Challenges : public RewardsFixture {};

TEST_F(Challenges, MonthsRunFromTheInstallMonthOrAnEarlierWinToTheCurrentMonth) {
    Record().play_install_ticks = DateTime(2024, 3, 20, 9, 0, 0).Ticks();
    // The last minute of March; the next clock setting is two minutes later, just inside April.
    SetClock(DateTime(2024, 3, 31, 23, 59, 0));
    auto months = ChallengesHelper::PlayMonths();
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months[0], DateTime(2024, 3, 1));
    EXPECT_EQ(ChallengesHelper::CellOf(DateTime(2024, 3, 1)), ChallengesHelper::CellKind::Default)
        << "days before the install date are playable too";

    SetClock(DateTime(2024, 4, 1, 0, 1, 0));
    months = ChallengesHelper::PlayMonths();
    ASSERT_EQ(months.size(), 2u) << "April comes with the clock";
    EXPECT_EQ(months[1], DateTime(2024, 4, 1));
    EXPECT_EQ(ChallengesHelper::CellOf(DateTime(2024, 4, 1)), ChallengesHelper::CellKind::Default) << "today has begun";
    EXPECT_EQ(ChallengesHelper::CellOf(DateTime(2024, 4, 2)), ChallengesHelper::CellKind::Disable);

    Record().daily_challenges = {"2023-11-5", "not-a-date", "2024-13-1"};
    months = ChallengesHelper::PlayMonths();
    // November 2023 to April 2024 is six months. The two broken keys add none, and they do not
    // stop the valid one from counting.
    ASSERT_EQ(months.size(), 6u) << "an earlier on-time win opens its month; broken keys are skipped";
    EXPECT_EQ(months.front(), DateTime(2023, 11, 1));
    EXPECT_EQ(ChallengesHelper::PlayYears(), (std::vector<int>{2023, 2024}));

    // With the November win replaced, the range starts at the install month again, and the clock
    // still ends it in 2024.
    Record().daily_challenges = {"2031-1-1"};
    EXPECT_EQ(ChallengesHelper::PlayYears(), (std::vector<int>{2024}))
        << "a win in the future does not stretch the years";
}

TEST_F(Challenges, CountsKeepToTheirMonthAndTheBarAndTrophyFollowTheTable) {
    // "2024-1" is also the beginning of the October and November keys, so a plain prefix match
    // would count five wins for January.
    Record().daily_challenges = {"2024-1-3", "2024-10-3", "2024-10-4", "2024-11-1"};
    Record().daily_challenges_expired = {"2024-1-4", "2024-1-3"};
    EXPECT_EQ(ChallengesHelper::CompletedInMonth(DateTime(2024, 1, 15)), 2)
        << "October keys are not January's, and a key in both lists counts once";
    EXPECT_EQ(ChallengesHelper::CompletedInMonth(DateTime(2024, 10, 1)), 2);

    // c is the number of days won in a month of n days; missing is how many more reach the next
    // trophy level.
    struct Case {
        int c, n;
        float fraction;
        int level, missing;
    } cases[] = {
        {0, 31, 0, 1, 10},     {1, 31, 0.057f, 1, 9},   {9, 31, 0.273f, 1, 1},   {10, 31, 0.35f, 2, 10},
        {19, 31, 0.62f, 2, 1}, {20, 31, 0.70f, 3, 11},  {30, 31, 0.9727f, 3, 1}, {31, 31, 1, 4, 0},
        {28, 28, 1, 4, 0},     {27, 28, 0.9625f, 3, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.c) + " of " + std::to_string(k.n));
        // From 20 wins on, the last 0.30 of the bar is shared among the remaining days: 30 of 31
        // gives 0.70 + 10 * 0.30 / 11 = 0.9727, and 27 of 28 gives 0.70 + 7 * 0.30 / 8 = 0.9625.
        EXPECT_NEAR(ChallengesHelper::MonthProgress(k.c, k.n), k.fraction, 1e-3);
        // Levels change at 10 and 20 wins, and the top one needs the whole month. So 20 of 31
        // lacks 11 days, while 28 of 28 is complete.
        EXPECT_EQ(ChallengesHelper::TrophyLevel(k.c, k.n), k.level);
        EXPECT_EQ(ChallengesHelper::MissingCount(k.c, k.n), k.missing);
    }
    EXPECT_EQ(ChallengesHelper::TrophySprite(4), "Assets/Builds/common/textures/daily_challenges_view/jiangbei4.png");
    EXPECT_EQ(ChallengesHelper::TrophyMessageKey(2), "string_cup_silver");
}

TEST_F(Challenges, ALateWinIsShownLateAndAReplayIsNeverCountedAgain) {
    SetClock(DateTime(2024, 3, 20, 12, 0, 0));
    // The second argument marks the win as late, which decides the list it goes to.
    EXPECT_TRUE(ChallengesHelper::RecordWin(DateTime(2024, 3, 19), true));
    EXPECT_EQ(ChallengesHelper::CellOf(DateTime(2024, 3, 19)), ChallengesHelper::CellKind::ExpiredCompleted);
    EXPECT_FALSE(ChallengesHelper::RecordWin(DateTime(2024, 3, 19), true)) << "a replay";

    EXPECT_TRUE(ChallengesHelper::RecordWin(DateTime(2024, 3, 20), false));
    SetClock(DateTime(2024, 3, 22, 8, 0, 0));
    // The replay is late but the first win was on time, so the on-time list must be searched too;
    // otherwise the day would end up in both.
    EXPECT_FALSE(ChallengesHelper::RecordWin(DateTime(2024, 3, 20), true)) << "won on time, replayed later";
    EXPECT_EQ(Record().daily_challenges, (std::vector<std::string>{"2024-3-20"}));
    EXPECT_EQ(Record().daily_challenges_expired, (std::vector<std::string>{"2024-3-19"}));
    EXPECT_EQ(ChallengesHelper::CellOf(DateTime(2024, 3, 20)), ChallengesHelper::CellKind::Completed);
    // One win from each list, 19 and 20 March.
    EXPECT_EQ(ChallengesHelper::CompletedInMonth(DateTime(2024, 3, 1)), 2);
}

}  // namespace
