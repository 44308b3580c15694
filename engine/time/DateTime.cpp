// Calendar arithmetic, local-zone conversion and the written forms of DateTime and TimeSpan.
#include "engine/time/DateTime.h"

#include <date/date.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace engine {

namespace {

// The ticks and days from 0001-01-01 to 1970-01-01. The two must agree: 719,162 days of
// 864,000,000,000 ticks each.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kUnixEpochDays = 719'162;

// Ticks are never negative in a DateTime, so plain division gives the day. Day 0 is 0001-01-01,
// while the date library counts from 1970, hence the shift.
date::year_month_day Civil(int64_t ticks) {
    const int64_t day_number = ticks / TimeSpan::TicksPerDay;
    return date::year_month_day{date::sys_days{date::days{day_number - kUnixEpochDays}}};
}

// The inverse of Civil for whole days: 1970-01-01 gives 719,162. ymd.ok() knows month lengths and
// leap years, so 2023-02-29 throws.
int64_t DayNumber(int year, int month, int day) {
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !ymd.ok())
        throw std::out_of_range(fmt::format("no such date {}-{}-{}", year, month, day));
    return date::sys_days{ymd}.time_since_epoch().count() + kUnixEpochDays;
}

// Returns its argument so the constructor can test ticks in its initialiser, before a DateTime
// holds them.
int64_t CheckedTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw std::out_of_range(fmt::format("ticks {} outside the calendar", ticks));
    return ticks;
}

int64_t DoubleToTicks(double value, int64_t scale) {
    // Rounds to the nearest tick, halves away from zero: 1.5 seconds becomes 15,000,000.
    const double t = std::round(value * static_cast<double>(scale));
    // 9.2e18 lies just under the int64_t limit, so the cast below is defined. Written as a negated
    // test because NaN fails both comparisons and must throw too.
    if (!(t > -9.2e18 && t < 9.2e18)) throw std::out_of_range("time value too large");
    return static_cast<int64_t>(t);
}

// Rounds down where C++ division rounds toward zero. One tick before 1970 has to fall in second
// -1, not in second 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string OffsetText(int64_t offset_seconds) {
    const char sign = offset_seconds < 0 ? '-' : '+';
    // Taking the magnitude first keeps minus signs out of both fields: -12600 gives 210 minutes
    // and "-03:30". Odd seconds are dropped.
    const int64_t m = std::llabs(offset_seconds) / 60;
    return fmt::format("{}{:02}:{:02}", sign, m / 60, m % 60);
}

}  // namespace

// The argument must be universal ticks, since the offset in force, daylight saving included,
// depends on the instant. If the conversion fails the offset is 0, so local time then equals UTC.
int64_t LocalUtcOffsetSeconds(int64_t utc_ticks) {
    const std::time_t t = static_cast<std::time_t>(FloorDiv(utc_ticks - kUnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// These are set up at run time, so static initialisers in other source files must not read them.
// MinTicks and MaxTicks are constexpr and can be used there.
const DateTime DateTime::MinValue{MinTicks};
const DateTime DateTime::MaxValue{MaxTicks};

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

// DayNumber throws on a bad year or month, and years 1 to 9999 keep the product inside the
// calendar, so CheckedTicks is not needed.
DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DayNumber(year, month, day) * TimeSpan::TicksPerDay), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // Second 60 is refused, so a leap second cannot be expressed.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range(fmt::format("no such time {}:{}:{}.{}", hour, minute, second, millisecond));
    ticks_ = DayNumber(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // The system clock's own unit varies between platforms, so its count is converted to ticks
    // explicitly. Anything finer than a tick is cut off.
    const int64_t hundred_ns =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since_epoch).count();
    return DateTime(kUnixEpochTicks + hundred_ns, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
// Midnight by the local calendar, tagged Local, which can be another day than UTC's.
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return date::year{year}.is_leap(); }

// Only the month is checked. TryParse tests the year itself before it calls this.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("month outside 1..12");
    const auto last =
        date::year_month_day_last{date::year{year}, date::month_day_last{date::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const { return static_cast<int>(Civil(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day())); }

int DateTime::DayOfYear() const {
    // Day numbers count from 0 and days of the year from 1, hence the + 1: 1 March 2024 is 60 days
    // after 1 January and gives 61.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DayNumber(Year(), 1, 1)) + 1;
}

// Adding 1 makes day 0 a Monday in an enum where Sunday is 0. For 1970-01-01, 719,163 % 7 is 4, a
// Thursday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // For positive ticks the limit is lowered instead of raising ticks_, because the sum itself
    // could overflow before it was compared.
    if ((ticks > 0 && ticks_ > MaxTicks - ticks) || (ticks < 0 && ticks_ < MinTicks - ticks))
        throw std::out_of_range("date outside the calendar");
    return DateTime(ticks_ + ticks, kind_);
}

// Fractions count, so AddDays(1.5) adds 36 hours. Beyond 2^53 ticks, about 28 years, a double
// cannot hold every single tick; AddTicks is exact.
DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(DoubleToTicks(v, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(DoubleToTicks(v, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(DoubleToTicks(v, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(DoubleToTicks(v, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double v) const { return AddTicks(DoubleToTicks(v, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0 with January as 0. 2024-01-31 plus 1 gives 24289, which is year
    // 2024, remainder 1, so February. A total below 12 lies before year 1.
    const int total = (Year() * 12 + Month() - 1) + months;
    const int year = total / 12, month = total % 12 + 1;
    if (total < 12 || year > 9999) throw std::out_of_range("date outside the calendar");
    // The clamp loses the old day: 31 January 2024 becomes 29 February, and taking the month off
    // again gives 29 January.
    const int day = std::min(Day(), DaysInMonth(year, month));
    return DateTime(DayNumber(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

// Goes by way of months to share the clamp, so 29 February plus one year is 28 February.
DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

DateTime DateTime::operator-(TimeSpan span) const {
    // INT64_MIN has no positive counterpart, so the negation below would overflow.
    if (span.Ticks() == INT64_MIN) throw std::out_of_range("date outside the calendar");
    return AddTicks(-span.Ticks());
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t local = ticks_ + LocalUtcOffsetSeconds(ticks_) * TimeSpan::TicksPerSecond;
    // Near the calendar's ends the shifted time is clamped, as a zone offset must not throw.
    return DateTime(std::clamp(local, MinTicks, MaxTicks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset depends on the universal time we are looking for: guess with the offset at the
    // local reading, then take the offset at the guess (right except inside a clock change).
    const int64_t guess = ticks_ - LocalUtcOffsetSeconds(ticks_) * TimeSpan::TicksPerSecond;
    // Take a zone going from +1 to +2 at 01:00 UTC. Local 01:30 that day first gets +2, so the
    // guess is 23:30 the day before. The offset there is +1, which gives the right 00:30.
    const int64_t utc = ticks_ - LocalUtcOffsetSeconds(guess) * TimeSpan::TicksPerSecond;
    return DateTime(std::clamp(utc, MinTicks, MaxTicks), DateTimeKind::Utc);
}

std::string DateTime::ToRoundTripString() const {
    // The seven fraction digits are whole ticks, so no precision is lost when TryParse reads the
    // text back.
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", Year(), Month(), Day(), Hour(),
                                   Minute(), Second(), ticks_ % TimeSpan::TicksPerSecond);
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The offset has to be looked up at the universal instant. Passing the local ticks could
        // give the wrong one near a clock change.
        text += OffsetText(LocalUtcOffsetSeconds(ToUniversalTime().ticks_));
    }
    return text;
}

std::string DateTime::ToString() const {
    // Hours 0 and 12 are both written as 12, and AM or PM tells them apart.
    const int h12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", Month(), Day(), Year(), h12, Minute(), Second(),
                       Hour() < 12 ? "AM" : "PM");
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return *value;
    throw std::invalid_argument(fmt::format("not a date and time: \"{}\"", text));
}

// TimeSpan lives here too: it is small and shares the tick arithmetic.

TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(DoubleToTicks(v, TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(DoubleToTicks(v, TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(DoubleToTicks(v, TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(DoubleToTicks(v, TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(DoubleToTicks(v, TicksPerMillisecond)); }

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN) throw std::overflow_error("the shortest time span has no positive duration");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) throw std::overflow_error("the shortest time span cannot be negated");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan o) const {
    int64_t r;
    // The builtin returns true on overflow, and the wrapped value in r is then discarded.
    if (__builtin_add_overflow(ticks_, o.ticks_, &r)) throw std::overflow_error("time span too long");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan o) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) throw std::overflow_error("time span too long");
    return TimeSpan(r);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the shortest span prints instead of overflowing.
    const uint64_t mag = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    // Minus 90,061 seconds splits into 1 day and 3,661 seconds and prints as "-1.01:01:01". The
    // sign goes in front once, for the whole text.
    const uint64_t days = mag / TicksPerDay, rest = mag % TicksPerDay;
    std::string text = ticks_ < 0 ? "-" : "";
    if (days) text += fmt::format("{}.", days);
    text +=
        fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
    // Left out when zero, else always seven digits: half a second prints as ".5000000".
    if (rest % TicksPerSecond) text += fmt::format(".{:07}", rest % TicksPerSecond);
    return text;
}

}  // namespace engine
