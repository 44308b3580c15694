// The game clock: one device reading per process, real elapsed time after it, the development
// date as a floor, adjustments, and the tick values the record keeps.
#include <gtest/gtest.h>

#include "framework/MySystemHelper.h"

using Corvinel::Helpers::MySystemHelper;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

class GameClock : public ::testing::Test {
protected:
    void SetUp() override {
        MySystemHelper::SetDeviceClock([this] {
            ++device_reads_;
            return device_;
        });
        MySystemHelper::SetRealtimeSource([this] { return realtime_; });
        MySystemHelper::SetTextAssetSource(nullptr);
        MySystemHelper::Reset();
    }
    void TearDown() override {
        MySystemHelper::SetDeviceClock(nullptr);
        MySystemHelper::SetRealtimeSource(nullptr);
        MySystemHelper::SetTextAssetSource(nullptr);
        MySystemHelper::Reset();
    }
    void DevelopmentDate(std::optional<std::string> text) {
        MySystemHelper::SetTextAssetSource(
            [text](const std::string& name) { return name == "development_date.txt" ? text : std::nullopt; });
    }
    DateTime device_{2024, 3, 5, 23, 59, 0, 0, DateTimeKind::Local};
    double realtime_ = 12.5;  // the engine has run a while before the clock's first use
    int device_reads_ = 0;
};

}  // namespace

TEST_F(GameClock, MovesWithRealTimeNotWithTheDeviceClock) {
    EXPECT_EQ(MySystemHelper::Now(), device_);
    realtime_ += 30;
    EXPECT_EQ(MySystemHelper::Now(), DateTime(2024, 3, 5, 23, 59, 30));
    // The player sets the device clock a year back and then forward: the game clock ignores it.
    device_ = DateTime(2023, 1, 1);
    realtime_ += 30;
    EXPECT_EQ(MySystemHelper::Now(), DateTime(2024, 3, 6, 0, 0, 0));
    device_ = DateTime(2030, 1, 1);
    EXPECT_EQ(MySystemHelper::Now(), DateTime(2024, 3, 6, 0, 0, 0));
    EXPECT_EQ(device_reads_, 1);

    // Crossing midnight moves the date ticks by one day.
    EXPECT_EQ(MySystemHelper::TodayTicks(), DateTime(2024, 3, 6).Ticks());
    realtime_ -= 0.5;
    EXPECT_EQ(MySystemHelper::TodayTicks(), DateTime(2024, 3, 5).Ticks());
    EXPECT_EQ(MySystemHelper::NowTicks(), DateTime(2024, 3, 5, 23, 59, 59).Ticks() + 5'000'000);
}

TEST_F(GameClock, AdjustmentsAddUp) {
    MySystemHelper::AdjustServerTime(engine::TimeSpan::FromDays(1));
    MySystemHelper::AdjustServerTime(engine::TimeSpan(0, -30, 0));
    EXPECT_DOUBLE_EQ(MySystemHelper::offset(), 86400 - 1800);
    EXPECT_EQ(MySystemHelper::Now(), DateTime(2024, 3, 6, 23, 29, 0));
    realtime_ += 60;
    EXPECT_EQ(MySystemHelper::Now(), DateTime(2024, 3, 6, 23, 30, 0));
}

TEST_F(GameClock, DevelopmentDateIsAFloorReadLeniently) {
    struct Case {
        std::optional<std::string> text;
        DateTime expect_now;
        DateTime expect_development;
    };
    const DateTime none;
    const Case cases[] = {
        {std::nullopt, device_, none},
        {"2025-06-01", DateTime(2025, 6, 1), DateTime(2025, 6, 1)},
        {"\xEF\xBB\xBF"
         "2025/6/1 8:00:00\r\n",
         DateTime(2025, 6, 1, 8, 0, 0), DateTime(2025, 6, 1, 8, 0, 0)},
        {"2020-01-01", device_, DateTime(2020, 1, 1)},  // earlier than the device: no effect
        {"not a date", device_, none},
        {"", device_, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(no asset)"));
        DevelopmentDate(c.text);
        MySystemHelper::Reset();
        EXPECT_EQ(MySystemHelper::Now(), c.expect_now);
        EXPECT_EQ(MySystemHelper::DevelopmentDate(), c.expect_development);
    }
    // After the floor, time still runs on from it.
    DevelopmentDate("2025-06-01");
    MySystemHelper::Reset();
    EXPECT_EQ(MySystemHelper::Now(), DateTime(2025, 6, 1));
    realtime_ += 90;
    EXPECT_EQ(MySystemHelper::Now(), DateTime(2025, 6, 1, 0, 1, 30));
}
