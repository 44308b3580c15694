// DateTime and TimeSpan: ticks and calendar fields, the round-trip text form of each kind, the
// lenient reader, and span arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/time/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// Pins the local zone to UTC+08:00 (a POSIX rule, so no zone database is needed).
class DateTimeTest : public ::testing::Test {
protected:
    // POSIX counts the offset westward, so "-08:00" means eight hours ahead of UTC. The old value
    // is copied into a string because setenv may invalidate the pointer from getenv, and had_
    // tells an unset variable from an empty one. tzset makes the C library take up the change.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? tz : "";
        had_ = tz != nullptr;
        setenv("TZ", "XST-08:00", 1);
        tzset();
    }
    void TearDown() override {
        // An unset variable is removed again rather than restored as empty, because an empty TZ is
        // a setting of its own.
        if (had_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string saved_;
    bool had_ = false;
};

}  // namespace

TEST_F(DateTimeTest, TicksMatchTheCommonCalendar) {
    // Ticks of well-known instants, counted in 100 ns steps from 0001-01-01.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    // The count is 63845222829 seconds since 0001-01-01 times 10,000,000 ticks.
    EXPECT_EQ(DateTime(2024, 3, 5, 8, 7, 9).Ticks(), 638452228290000000);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // Midnight of the last day plus one day less a tick is the largest value allowed.
    EXPECT_EQ(DateTime(9999, 12, 31).AddTicks(TimeSpan::TicksPerDay - 1).Ticks(), DateTime::MaxTicks);

    // The last seven digits are 1234567 ticks past the second, or 123.4567 ms, which Millisecond
    // cuts to 123. The day of the year is 31 + 29 + 5 = 65.
    const DateTime d(638452228291234567);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 3);
    EXPECT_EQ(d.Day(), 5);
    EXPECT_EQ(d.Hour(), 8);
    EXPECT_EQ(d.Minute(), 7);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfWeek(), engine::DayOfWeek::Tuesday);
    EXPECT_EQ(d.DayOfYear(), 65);
    EXPECT_EQ(d.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), engine::DayOfWeek::Monday);
}

TEST_F(DateTimeTest, LeapYearsAndCalendarBounds) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    // 2000 is divisible by 400 and so a leap year; 1900 is divisible by 100 only and is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    // Adding months or years keeps the day where it exists and otherwise falls back to the last
    // day of the month, instead of running over into the next.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    // Arithmetic that leaves the range throws at both ends rather than wrapping.
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST_F(DateTimeTest, RoundTripTextOfEachKind) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The fraction always has seven digits, one per tick, so no value loses precision. The
    // "+08:00" of the Local row comes from the zone the fixture pins.
    const Case cases[] = {
        {DateTime(638452228291234567, DateTimeKind::Utc), "2024-03-05T08:07:09.1234567Z"},
        {DateTime(638452228291234567, DateTimeKind::Local), "2024-03-05T08:07:09.1234567+08:00"},
        {DateTime(638452228291234567, DateTimeKind::Unspecified), "2024-03-05T08:07:09.1234567"},
        {DateTime(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Utc), "2024-02-29T23:59:59.9990000Z"},
        {DateTime(0, DateTimeKind::Unspecified), "0001-01-01T00:00:00.0000000"},
        {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        const DateTime back = DateTime::Parse(c.text);
        EXPECT_EQ(back.Ticks(), c.value.Ticks());
        // Kind is compared on its own because equal ticks say nothing about it.
        EXPECT_EQ(back.Kind(), c.value.Kind());
    }
}

TEST_F(DateTimeTest, LocalAndUniversalConversions) {
    const DateTime utc(2024, 3, 5, 20, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    // Equality ignores the kind: the next check compares this Local value with one built without a
    // kind. So the kind needs its own check.
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 3, 6, 4, 0, 0));  // the next day in UTC+8
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified reads as local when going to universal time and as universal going to local.
    EXPECT_EQ(DateTime(2024, 3, 6, 4, 0, 0).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 3, 5, 20, 0, 0).ToLocalTime(), local);
    const auto now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // Subtraction works on the clock readings without converting kinds, so the zone offset of 8
    // hours shows up as the difference. The slack of 0.01 h is 36 seconds, for the time between
    // the two reads.
    EXPECT_LT(std::abs((now - DateTime::UtcNow()).TotalHours() - 8), 0.01);
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan::Zero);
}

TEST_F(DateTimeTest, LenientReaderTable) {
    struct Case {
        const char* text;
        DateTime expect;
        DateTimeKind kind;
    };
    const auto U = DateTimeKind::Unspecified;
    // Text with a numeric offset is converted to local time: 08:07:09-05:30 is 13:37:09 UTC and
    // 21:37:09 at UTC+8. A "Z" or "GMT" stays Utc, and text with no zone is Unspecified. Digits
    // past the seventh are cut, not rounded, however many there are. Slashed dates with the year
    // last read month first, and 12 AM is hour 0.
    const Case cases[] = {
        {"2024-03-05", DateTime(2024, 3, 5), U},
        {"  2024-3-5  ", DateTime(2024, 3, 5), U},
        {"2024/3/5 8:07:09", DateTime(2024, 3, 5, 8, 7, 9), U},
        {"2024.03.05 08:07", DateTime(2024, 3, 5, 8, 7, 0), U},
        {"2024-03-05T08:07:09", DateTime(2024, 3, 5, 8, 7, 9), U},
        {"2024-03-05 08:07:09.5", DateTime(2024, 3, 5, 8, 7, 9, 500), U},
        {"2024-03-05T08:07:09.1234567Z", DateTime(638452228291234567), DateTimeKind::Utc},
        {"2024-03-05T08:07:09.123456789Z", DateTime(638452228291234567), DateTimeKind::Utc},
        {"2024-03-05T08:07:09.12345672222222222222222222222222Z", DateTime(638452228291234567), DateTimeKind::Utc},
        {"2024-03-05T08:07:09+08:00", DateTime(2024, 3, 5, 8, 7, 9), DateTimeKind::Local},
        {"2024-03-05T00:07:09+0000", DateTime(2024, 3, 5, 8, 7, 9), DateTimeKind::Local},
        {"2024-03-05T08:07:09-05:30", DateTime(2024, 3, 5, 21, 37, 9), DateTimeKind::Local},
        {"3/5/2024 8:07:09 AM", DateTime(2024, 3, 5, 8, 7, 9), U},
        {"3/5/2024 12:07:09 AM", DateTime(2024, 3, 5, 0, 7, 9), U},
        {"3/5/2024 12:07 PM", DateTime(2024, 3, 5, 12, 7, 0), U},
        {"12/31/2024 11:59:59 pm", DateTime(2024, 12, 31, 23, 59, 59), U},
        {"3/5/24", DateTime(2024, 3, 5), U},
        {"Tue, 05 Mar 2024 08:07:09 GMT", DateTime(2024, 3, 5, 8, 7, 9), DateTimeKind::Utc},
        {"5 March 2024", DateTime(2024, 3, 5), U},
        {"March 5, 2024", DateTime(2024, 3, 5), U},
        {"2024-02-29", DateTime(2024, 2, 29), U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = DateTime::TryParse(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Ticks(), c.expect.Ticks()) << got->ToRoundTripString();
        EXPECT_EQ(got->Kind(), c.kind);
    }
    // Besides bad fields and trailing junk, this covers mixed separators, hour 13 with PM, year 0,
    // an offset of 15 hours, and a time that only leaves the range once its offset is applied:
    // 23:00-05:00 on the last day is 04:00 UTC on the day after.
    for (const char* bad : {"", "   ", "hello", "2023-02-29", "2024-13-01", "2024-03-05T25:00", "2024-03-05T08:60",
                            "13/32/2024", "2024-03-05 junk", "2024-03/05", "3/5/2024 13:00 PM", "0000-01-01",
                            "9999-12-31T23:00:00-05:00", "2024-03-05T08:07:09+15:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::TryParse(bad).has_value());
    }
    // Parse throws on text for which TryParse returns an empty result.
    EXPECT_THROW(DateTime::Parse("%%%"), std::invalid_argument);
}

TEST(TimeSpan, ArithmeticTotalsAndText) {
    const TimeSpan t = TimeSpan::FromSeconds(90061.5);  // 1 day, 1 h, 1 min, 1.5 s
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 1);
    EXPECT_EQ(t.Minutes(), 1);
    EXPECT_EQ(t.Seconds(), 1);
    EXPECT_EQ(t.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(t.TotalSeconds(), 90061.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36);
    EXPECT_EQ(t.ToString(), "1.01:01:01.5000000");
    // The days and the fraction are left out of the text when they are zero.
    EXPECT_EQ(TimeSpan(0, 5, 0).ToString(), "00:05:00");
    EXPECT_EQ((-t).ToString(), "-1.01:01:01.5000000");
    // Each part of a negative span carries the sign, not only the days.
    EXPECT_EQ((-t).Hours(), -1);
    EXPECT_EQ((-t).Duration(), t);
    EXPECT_EQ(TimeSpan::FromDays(1) - TimeSpan::FromHours(25), -TimeSpan::FromHours(1));
    EXPECT_LT(TimeSpan::FromMinutes(59), TimeSpan::FromHours(1));
    // MinValue is -2^63 ticks, whose positive counterpart does not fit in 64 bits. The text must
    // still come out right, while Duration has no valid result and throws.
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);

    const DateTime a(2024, 3, 5, 23, 0, 0);
    EXPECT_EQ((a + TimeSpan::FromHours(2)).Day(), 6);
    EXPECT_EQ(a.AddDays(-0.5), DateTime(2024, 3, 5, 11, 0, 0));
    // The span covers February 2024, a leap year, hence 29 days.
    EXPECT_DOUBLE_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29);
}
