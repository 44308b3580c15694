// The day rules of the daily bonus on a set game clock: consecutive days advance and wrap after day 7, a gap
// starts again at day 1, midnight separates days, a clock set back pays nothing twice; and the week table.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "rewards/DailyBonusHelper.h"
#include "rewards/DailyBonusScene.h"

using cardeloom::BoosterConfig;
using cardeloom::DailyBonusHelper;
using engine::DateTime;

namespace {

class DailyBonus : public RewardsFixture {
protected:
    // Visits on the given local times; the day row after each.
    std::vector<int> Visit(std::initializer_list<DateTime> times) {
        std::vector<int> rows;
        for (DateTime t : times) {
            SetClock(t);
            DailyBonusHelper::NewDailyBonus();
            rows.push_back(Record().play_daily_row);
        }
        return rows;
    }
};

TEST_F(DailyBonus, ConsecutiveDaysAdvanceAndWrapAndAGapStartsAgain) {
    EXPECT_TRUE(DailyBonusHelper::HasDailyBonus());
    EXPECT_FALSE(DailyBonusHelper::HasDailyAppStart()) << "the very first day is not an app start";
    std::vector<int> rows =
        Visit({DateTime(2024, 5, 1, 9, 0, 0), DateTime(2024, 5, 1, 18, 0, 0), DateTime(2024, 5, 2, 0, 1, 0),
               DateTime(2024, 5, 3, 12, 0, 0), DateTime(2024, 5, 4, 12, 0, 0), DateTime(2024, 5, 5, 12, 0, 0),
               DateTime(2024, 5, 6, 12, 0, 0), DateTime(2024, 5, 7, 23, 59, 0), DateTime(2024, 5, 8, 0, 1, 0)});
    EXPECT_EQ(rows, (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 7, 1}))
        << "a second visit on a day counts nothing; day 7 wraps";
    EXPECT_EQ(Record().statistics_play_daily, 8);

    rows = Visit({DateTime(2024, 5, 9, 8, 0, 0), DateTime(2024, 5, 11, 8, 0, 0)});
    EXPECT_EQ(rows, (std::vector<int>{2, 1})) << "a missed day starts again at day 1";
    EXPECT_TRUE(Record().level_easy);
    EXPECT_FALSE(Record().daily_reward_collect);
}

TEST_F(DailyBonus, ANewDayClearsTodaysFlagsAndAClockSetBackPaysNothingTwice) {
    Visit({DateTime(2024, 5, 1, 9, 0, 0)});
    Record().daily_reward_collect = Record().daily_video_reward_collect = true;
    Record().level_easy = false;
    EXPECT_FALSE(DailyBonusHelper::HasDailyBonus());

    Visit({DateTime(2024, 4, 30, 9, 0, 0)});
    EXPECT_FALSE(DailyBonusHelper::HasDailyBonus()) << "yesterday was not counted before today; it is not offered now";
    EXPECT_TRUE(Record().daily_reward_collect);
    EXPECT_EQ(Record().statistics_play_daily, 1);

    Visit({DateTime(2024, 5, 1, 20, 0, 0)});
    EXPECT_FALSE(DailyBonusHelper::HasDailyBonus()) << "back on the date already counted: no second bonus";
    Visit({DateTime(2024, 5, 2, 7, 0, 0)});
    EXPECT_FALSE(Record().daily_reward_collect);
    EXPECT_FALSE(Record().daily_video_reward_collect);
    EXPECT_TRUE(Record().level_easy);
    EXPECT_EQ(Record().play_daily_row, 2);
}

TEST_F(DailyBonus, TheWeekTableKeepsSevenDaysAndAShortOneHidesTheBonus) {
    auto week = DailyBonusHelper::ReadConfigs("coins,magic\n\n50,0\n80,x\n100,1\n120,0\n150,1\n200,-3\n300,2\n999,9\n");
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(week[0][0].booster, "booster_coins");
    EXPECT_EQ(week[0][0].number, 50);
    EXPECT_EQ(week[1][1].number, 0) << "unparsable magic";
    EXPECT_EQ(week[5][1].number, 0) << "no negative rewards";
    EXPECT_EQ(week[6][1].number, 2);
    EXPECT_TRUE(DailyBonusHelper::ReadConfigs("coins,magic\n50,0\n80,0\n").empty());
    EXPECT_TRUE(DailyBonusHelper::ReadConfigs("").empty());

    // The video on the reward screen pays five times the coins and the magic once.
    auto video = cardeloom::DailyBonusScene::VideoLines({{"booster_coins", 100}, {"booster_magic", 1}}, 5);
    EXPECT_EQ(video[0].number, 500);
    EXPECT_EQ(video[1].number, 1);
}

}  // namespace
