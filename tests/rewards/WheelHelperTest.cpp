// The prize wheel's day and table rules on a set game clock: a new local day gives one free spin and the
// day's video spins, a second visit or a clock set back gives nothing; short, empty or weightless tables hide
// the wheel instead of reaching the screen.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "rewards/WheelHelper.h"

using cardeloom::WheelConfig;
using cardeloom::WheelHelper;
using engine::DateTime;

namespace {

class Wheel : public RewardsFixture {
protected:
    void Visit(DateTime t) {
        SetClock(t);
        WheelHelper::NewDaily();
    }
    std::pair<int, int> Spins() { return {Record().remian_free_wheel_number, Record().remian_video_wheel_number}; }
};

TEST_F(Wheel, EachLocalDayGivesOneFreeSpinAndThreeVideoSpinsOnce) {
    EXPECT_EQ(WheelHelper::SpinsLeft(), 0) << "a new record has no spins until its first day";
    Visit(DateTime(2024, 5, 1, 9, 0, 0));
    EXPECT_EQ(Spins(), std::make_pair(1, 3));
    EXPECT_EQ(WheelHelper::SpinsLeft(), 4);

    Record().remian_free_wheel_number = 0;
    Record().remian_video_wheel_number = 1;
    Visit(DateTime(2024, 5, 1, 23, 59, 0));
    EXPECT_EQ(Spins(), std::make_pair(0, 1)) << "the same day gives nothing more";
    EXPECT_FALSE(WheelHelper::HasFreeSpin());

    Visit(DateTime(2024, 4, 30, 12, 0, 0));
    EXPECT_EQ(Spins(), std::make_pair(0, 1)) << "a clock set back a day gives no new spins";
    Visit(DateTime(2024, 5, 1, 12, 0, 0));
    EXPECT_EQ(Spins(), std::make_pair(0, 1)) << "nor does coming back to the date already counted";

    Visit(DateTime(2024, 5, 2, 0, 0, 1));
    EXPECT_EQ(Spins(), std::make_pair(1, 3)) << "just past midnight is a new day";
    EXPECT_EQ(Record().daily_wheel_ticks, DateTime(2024, 5, 2).Ticks());

    Record().remian_free_wheel_number = 0;
    Record().remian_video_wheel_number = 0;
    EXPECT_EQ(WheelHelper::SpinsLeft(), 0);
    EXPECT_FALSE(WheelHelper::Available()) << "no spin left today: the wheel is not offered";
}

TEST_F(Wheel, TheTableGivesEachSegmentItsWeightAndPrizeAndAnUnusableOneHidesTheWheel) {
    auto rows = WheelHelper::ReadConfigs("probability,coins,magic\n\n20,100,2\n10,0,1\nx,50,\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].probability, 20);
    EXPECT_EQ(rows[0].boosters[0].booster, "booster_coins");
    EXPECT_EQ(rows[0].boosters[0].number, 100);
    EXPECT_EQ(rows[0].boosters[1].booster, "booster_magic");
    EXPECT_EQ(rows[0].boosters[1].number, 2);
    EXPECT_EQ(rows[2].probability, 0) << "an unparsable weight is 0";
    EXPECT_EQ(rows[2].boosters[1].number, 0);

    struct Case {
        const char* text;
        bool usable;
    } cases[] = {
        {"", false},
        {"probability,coins,magic\n", false},
        {"p,c,m\n10,50,0\n10,50,0\n10,50,0\n", false},                                        // short
        {"p,c,m\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n-3,50,0\n", false},  // no weight
        {"p,c,m\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n0,50,0\n1,50,0\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelHelper::Unusable(WheelHelper::ReadConfigs(c.text)).empty(), c.usable) << c.text;

    // No package holds a table here: with spins left the wheel is still not offered, and opening it answers
    // at once without a screen.
    WheelHelper::ResetConfigs();
    WheelHelper::NewDaily();
    ASSERT_EQ(WheelHelper::SpinsLeft(), 4);
    EXPECT_TRUE(WheelHelper::normal_wheel_configs().empty());
    EXPECT_FALSE(WheelHelper::Available());
    int answers = 0;
    WheelHelper::ShowWheel([&](bool paid) { answers += paid ? 100 : 1; });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(WheelHelper::wheel_viewing);
    WheelHelper::ResetConfigs();
}

}  // namespace
