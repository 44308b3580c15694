// The lenient reader of DateTime: the common written forms of a date with an optional time of day
// and zone, read the way an en-US reader would.
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace engine {

namespace {

// Turns written dates into a DateTime in one left-to-right pass. TryParse skips an optional
// weekday, then calls ReadDate, ReadTime if a time follows, and ReadZone. They share one Reader,
// so each starts where the last stopped, and a word read on trial has to be given back with
// Rewind. ReadDate returns unchecked numbers that TryParse tests before building a date, and a
// failed step or leftover text gives nullopt.
constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr const char* kWeekdays[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// A cursor over text it does not own, so the text must outlive it. Number and Word consume nothing
// when the next character does not fit, which lets callers try one and then the other.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool AtEnd() const { return i_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++i_;
        return true;
    }
    int SkipSpaces() {
        int n = 0;
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_, ++n;
        return n;
    }
    // Reads up to max_digits digits; digits is how many were read (0 means none).
    bool Number(int64_t& value, int& digits, int max_digits = 9) {
        value = 0;
        digits = 0;
        // The digit limit leaves further digits unread for the next step to reject, and nine
        // digits cannot overflow the value.
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s_[i_])) && digits < max_digits) {
            value = value * 10 + (s_[i_] - '0');
            ++i_, ++digits;
        }
        return digits > 0;
    }
    void SkipDigits() {
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    std::string Word() {
        std::string w;
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(s_[i_])))
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(s_[i_++])));
        return w;
    }
    size_t pos() const { return i_; }
    void Rewind(size_t p) { i_ = p; }

private:
    std::string_view s_;
    size_t i_ = 0;
};

// 1..12 for an English month name or its three-letter form, else 0.
int MonthFromWord(const std::string& w) {
    if (w.size() < 3) return 0;
    static constexpr const char* kFull[] = {"january", "february", "march",     "april",   "may",      "june",
                                            "july",    "august",   "september", "october", "november", "december"};
    for (int m = 0; m < 12; ++m) {
        // Word has already lowered the letters, so plain comparison is enough.
        if (w == kMonths[m] || w == kFull[m] || (m == 8 && w == "sept")) return m + 1;
    }
    return 0;
}

bool IsWeekday(const std::string& w) {
    if (w.size() < 3) return false;
    for (const char* d : kWeekdays) {
        // Only the first three letters count, so "Tues" and "Tuesday" both match. No month name
        // begins like a weekday, so a leading month is not swallowed.
        if (w.compare(0, 3, d) == 0) return true;
    }
    return false;
}

// Two-digit years fall in 1930..2029, as the en-US calendar reads them.
int64_t FullYear(int64_t year, int digits) {
    // The count of written digits decides, not the value: "24" becomes 2024, while "0024" stays
    // year 24.
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

bool ReadDate(Reader& r, int64_t& year, int64_t& month, int64_t& day) {
    int64_t n1;
    int d1;
    if (!r.Number(n1, d1)) {
        // "March 5, 2024"
        month = MonthFromWord(r.Word());
        r.SkipSpaces();
        int d2, d3;
        if (!month || !r.Number(day, d2, 2)) return false;
        r.Accept(',');
        r.SkipSpaces();
        if (!r.Number(year, d3, 4)) return false;
        year = FullYear(year, d3);
        return true;
    }
    // Any other character here means the parts must be separated by white space.
    const char sep = r.Peek();
    if (sep == '-' || sep == '/' || sep == '.') {
        r.Accept(sep);
    } else if (r.SkipSpaces() == 0) {
        return false;
    }
    int64_t n2 = 0;
    int d2 = 0;
    int word_month = 0;
    if (!r.Number(n2, d2, 2)) {
        word_month = MonthFromWord(r.Word());
        if (!word_month) return false;
    }
    // The second separator must match the first ("2024-03-05", "3/5/2024", "05 Mar 2024").
    if (sep == '-' || sep == '/' || sep == '.') {
        if (!r.Accept(sep)) return false;
    } else if (r.SkipSpaces() == 0) {
        return false;
    }
    int64_t n3;
    int d3;
    // The width of the first number tells what the third one is: a day of up to two digits after a
    // year, otherwise a year of up to four.
    if (!r.Number(n3, d3, d1 > 2 ? 2 : 4)) return false;
    if (d1 > 2) {  // year first
        year = n1;
        month = word_month ? word_month : n2;
        day = n3;
    } else if (word_month) {  // day, month name, year
        day = n1;
        month = word_month;
        year = FullYear(n3, d3);
    } else {  // en-US: month, day, year
        // No guess is made from the values: "13/5/2024" gives month 13, which TryParse then
        // refuses.
        month = n1;
        day = n2;
        year = FullYear(n3, d3);
    }
    return true;
}

bool ReadTime(Reader& r, int64_t& ticks) {
    int64_t h, m, s = 0;
    int d;
    if (!r.Number(h, d, 2) || !r.Accept(':') || !r.Number(m, d, 2) || d != 2) return false;
    int64_t fraction = 0;
    if (r.Accept(':')) {
        if (!r.Number(s, d, 2) || d != 2) return false;
        if (r.Accept('.') || r.Accept(',')) {
            int64_t f;
            int fd;
            if (!r.Number(f, fd, 7)) return false;
            // Pads the fraction to seven digits, which makes it a count of ticks: ".5" is read as
            // 5 and multiplied six times to 5,000,000, half a second.
            for (int k = fd; k < 7; ++k) f *= 10;
            fraction = f;
            r.SkipDigits();  // digits past the seventh are below a tick
        }
    }
    // The mark is set before the spaces, so a word such as "GMT" is handed back whole for
    // ReadZone.
    const size_t before_meridiem = r.pos();
    r.SkipSpaces();
    const std::string w = r.Word();
    if (w == "am" || w == "pm") {
        if (h < 1 || h > 12) return false;
        // The remainder turns 12 into 0 first, so 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        h = (h % 12) + (w == "pm" ? 12 : 0);
    } else {
        r.Rewind(before_meridiem);
    }
    // Checked after the AM/PM conversion. 24:00 and a leap second of 60 are refused.
    if (h > 23 || m > 59 || s > 59) return false;
    ticks = h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond + fraction;
    return true;
}

// Reads "Z", "GMT", "UTC" or a "+hh:mm", "+hhmm", "+hh" offset; zone is 'Z', 'O' (offset) or 0.
bool ReadZone(Reader& r, char& zone, int64_t& offset_seconds) {
    zone = 0;
    offset_seconds = 0;
    r.SkipSpaces();
    // A missing zone is a success with zone 0, which later yields an unspecified time.
    if (r.AtEnd()) return true;
    if (r.Accept('Z') || r.Accept('z')) {
        zone = 'Z';
        return true;
    }
    const char sign = r.Peek();
    if (sign == '+' || sign == '-') {
        r.Accept(sign);
        int64_t v, mm = 0;
        int d;
        if (!r.Number(v, d, 4)) return false;
        // Four digits hold hours and minutes together: "+0530" reads 530, split into 30 minutes
        // and 5 hours. In "+08:00" the colon stops the number after two digits.
        if (d == 4) {
            mm = v % 100;
            v /= 100;
        } else if (r.Accept(':')) {
            if (!r.Number(mm, d, 2) || d != 2) return false;
        }
        if (v > 14 || mm > 59) return false;
        // The sign covers the minutes too: "-05:30" gives -(18000 + 1800) = -19800 seconds.
        offset_seconds = (v * 3600 + mm * 60) * (sign == '-' ? -1 : 1);
        zone = 'O';
        return true;
    }
    const std::string w = r.Word();
    if (w == "gmt" || w == "utc") {
        zone = 'Z';
        return true;
    }
    return false;
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Reader r(text);
    r.SkipSpaces();
    // A leading weekday name ("Tue, 05 Mar 2024") says nothing the date does not.
    const size_t start = r.pos();
    if (IsWeekday(r.Word())) {
        r.Accept(',');
        r.SkipSpaces();
    } else {
        r.Rewind(start);
    }
    int64_t year, month, day;
    if (!ReadDate(r, year, month, day)) return std::nullopt;
    // The order matters: DaysInMonth is asked only once year and month are in range, and the
    // DateTime constructor below would throw on an invalid date.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(int(year), int(month)))
        return std::nullopt;
    int64_t ticks = DateTime(int(year), int(month), int(day)).Ticks();

    const size_t after_date = r.pos();
    const bool t_separator = r.Accept('T') || r.Accept('t');
    const int spaces = t_separator ? 0 : r.SkipSpaces();
    int64_t time_ticks = 0;
    // A "T" demands a time, but after spaces only a digit starts one, so "2024-03-05 GMT" goes
    // straight on to the zone.
    if (t_separator || (spaces > 0 && std::isdigit(static_cast<unsigned char>(r.Peek())))) {
        if (!ReadTime(r, time_ticks)) return std::nullopt;
    } else {
        r.Rewind(after_date);
    }
    ticks += time_ticks;

    char zone;
    int64_t offset_seconds;
    if (!ReadZone(r, zone, offset_seconds)) return std::nullopt;
    r.SkipSpaces();
    if (!r.AtEnd()) return std::nullopt;

    if (zone == 0) return DateTime(ticks, DateTimeKind::Unspecified);
    // The offset is subtracted to reach universal time: 08:00 at +08:00 is 00:00 UTC.
    const int64_t utc = ticks - offset_seconds * TimeSpan::TicksPerSecond;
    // An offset can push a date at the edge of the calendar out of range, as in
    // "0001-01-01T00:00+01:00". Testing here returns nullopt where the constructor would throw.
    if (utc < MinTicks || utc > MaxTicks) return std::nullopt;
    if (zone == 'Z') return DateTime(utc, DateTimeKind::Utc);
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace engine
