// The daily missions on a set game clock: renewal at local midnight and never on a clock set back, progress
// capped at the target, the video mission, the bar's boxes, and tables too short to make missions.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "engine/random/Random.h"
#include "rewards/DailyMissionHelper.h"

using cardeloom::DailyMissionHelper;
using engine::DateTime;

namespace {

// Each kind is left with one usable target: 3 for the random game, 2 for the daily challenge,
// whose cells "x" and "0" are dropped, and 1 for the video mission.
const char* kTable =
    "mission_reward_number,1\nboxes\n1,60\n2,120\n3,250\nkinds\nwin_random_game,3\nwin_daily_challenge,2,x,0\n"
    "win_game_or_watch_video,1\n";

class DailyMissions : public RewardsFixture {
protected:
    // The base SetUp goes first because it opens the store and unloads the old record. The fixed
    // seed makes whatever is drawn at random repeatable.
    void SetUp() override {
        RewardsFixture::SetUp();
        DailyMissionHelper::UseTable(DailyMissionHelper::ReadTable(kTable));
        engine::Random::SeedGlobal(7);
    }
    // The table in use is static state of the helper, so it is put back before the next test,
    // while the world still stands.
    void TearDown() override {
        DailyMissionHelper::ResetTable();
        RewardsFixture::TearDown();
    }
};

TEST_F(DailyMissions, RenewedAtLocalMidnightKeptOnAClockSetBackAndCappedAtTheTarget) {
    auto table = DailyMissionHelper::ReadTable(kTable);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->missions[1].mission_numbers, std::vector<int>{2}) << "only positive targets are candidates";
    ASSERT_TRUE(DailyMissionHelper::Table());

    SetClock(DateTime(2024, 5, 1, 23, 59, 0));
    DailyMissionHelper::NewDailyMission();
    // A reference into the live record, not a copy: the checks after each clock change read what
    // the renewal left there.
    auto& missions = Record().daily_mission_datas;
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(missions[0].mission_type, "win_random_game");
    // Ten wins against targets of 3 and 1 stop at 3 and 1. One random win counts for the first and
    // the third mission alike.
    for (int i = 0; i < 10; ++i) DailyMissionHelper::MissionWinRandomGame();
    EXPECT_EQ(missions[0].current_number, missions[0].mission_number) << "never above the target";
    EXPECT_EQ(missions[2].current_number, missions[2].mission_number);
    EXPECT_EQ(missions[1].current_number, 0) << "a random win is not a daily challenge";

    SetClock(DateTime(2024, 4, 30, 12, 0, 0));
    DailyMissionHelper::NewDailyMission();
    EXPECT_EQ(missions[0].current_number, missions[0].mission_number) << "the clock set back keeps today's missions";
    SetClock(DateTime(2024, 5, 1, 23, 59, 59));
    DailyMissionHelper::NewDailyMission();
    EXPECT_GT(missions[0].current_number, 0);
    // Only two game seconds after the last visit, but on the next date: the date decides, not the
    // time elapsed.
    SetClock(DateTime(2024, 5, 2, 0, 0, 1));
    DailyMissionHelper::NewDailyMission();
    EXPECT_EQ(missions[0].current_number, 0) << "a new day, new missions";
    EXPECT_FALSE(Record().daily_mission_view);

    DailyMissionHelper::MissionWatchVideo();
    EXPECT_EQ(missions[2].current_number, missions[2].mission_number) << "a watched video completes its mission";
}

TEST_F(DailyMissions, TheBarOpensABoxAtEachThreshold) {
    // The thresholds 1, 2 and 3 of kTable sit at 0.4, 0.65 and 1 on the bar. A fourth point moves
    // nothing.
    struct Case {
        int points;
        float at;
        int open;
    } cases[] = {{0, 0, 0}, {1, 0.4f, 1}, {2, 0.65f, 2}, {3, 1, 3}, {4, 1, 3}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that leaves it unwritten fails.
        int open = -1;
        EXPECT_NEAR(DailyMissionHelper::ProgressPosition(c.points, &open), c.at, 1e-4) << c.points;
        EXPECT_EQ(open, c.open) << c.points;
    }
}

TEST_F(DailyMissions, ShortOrBrokenTablesMakeNoMissions) {
    EXPECT_FALSE(DailyMissionHelper::ReadTable("mission_reward_number,1\n1,60\n"));
    EXPECT_FALSE(DailyMissionHelper::ReadTable("m,1\nb\n2,60\n2,120\n3,250\nk\nwin_random_game,3\nx,1\ny,1\n"))
        << "two boxes on one threshold";
    // The three kinds offer a zero, no cell at all and two empty cells, so no target is left to
    // choose.
    auto no_targets =
        DailyMissionHelper::ReadTable("m,1\nb\n1,60\n2,120\n3,250\nk\nwin_random_game,0\nwin_daily_challenge\n,\n");
    EXPECT_FALSE(no_targets) << "no kind with a positive target";
}

}  // namespace
