// A signed length of time in 100-nanosecond ticks, with the component and total readings
// the game uses and the constant text form "[-][d.]hh:mm:ss[.fffffff]".
#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// Holds one signed 64-bit tick count and derives everything else from it, so spans built through
// different constructors are equal when their ticks match. The component readings split that count
// into days down to milliseconds, while the Total readings express the whole of it in one unit.
// The compound operators go through the plain ones, so both forms give the same result.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Parts may be negative or beyond their clock range: (0, 90, 0) is 1 hour 30 minutes. The tick
    // constants are 64-bit, so the products are computed in 64 bits and not in int.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond) {}

    // The From... readings round to the nearest tick; a value outside the range throws std::overflow_error.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Components truncate toward zero, so a negative span has negative components.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // The division drops the smaller units and the remainder drops whole days: 25 hours reads as
    // Days 1 and Hours 1, while -90 minutes reads as Hours -1 and Minutes -30.
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    // The cast comes before the division, which keeps the fraction: 36 hours gives 1.5.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan Duration() const;
    TimeSpan Negate() const;
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    // Orders by signed ticks, so -2 hours is less than 1 hour; the defaulted form supplies == as
    // well.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    std::string ToString() const;

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

private:
    int64_t ticks_ = 0;
};

// Defined after the class because a constexpr member of type TimeSpan needs the complete type.
inline constexpr TimeSpan TimeSpan::Zero{int64_t{0}};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace engine
