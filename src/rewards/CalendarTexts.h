// Month and weekday names of the current language (from the string table, English when a language lacks
// them) and the upper-casing the calendar titles use.
#pragma once
#include <string>

#include "engine/time/DateTime.h"

namespace cardeloom {

class CalendarTexts {
public:
    static std::string MonthName(int month);              // abbreviated, 1 to 12
    static std::string DayName(int day_of_week);          // abbreviated, 0 Sunday to 6 Saturday
    static std::string MonthYear(engine::DateTime d);     // "Mar 2024"
    static std::string MonthDayYear(engine::DateTime d);  // "Mar 05, 2024"
    // Upper case for ASCII and the accented Latin letters of the shipped languages; other text is kept.
    static std::string Upper(std::string text);
};

}  // namespace cardeloom
