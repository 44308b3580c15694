// The names are comma-separated lists under "calendar_month_names" and "calendar_day_names".
#include "rewards/CalendarTexts.h"

#include <fmt/format.h>

#include <vector>

#include "framework/StringExtension.h"
#include "framework/Text.h"

namespace cardeloom {

namespace {

// A list with the wrong count would shift every name; the English one is right at least.
std::vector<std::string> Names(const std::string& text, const char* english, size_t count) {
    auto names = Corvinel::Extensions::StringExtension::Split(text, ',');
    return names.size() == count ? names : Corvinel::Extensions::StringExtension::Split(english, ',');
}

}  // namespace

std::string CalendarTexts::MonthName(int month) {
    auto names = Names(Corvinel::Localization::Text("calendar_month_names"),
                       "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec", 12);
    return month >= 1 && month <= 12 ? names[size_t(month - 1)] : std::string();
}

std::string CalendarTexts::DayName(int day_of_week) {
    auto names = Names(Corvinel::Localization::Text("calendar_day_names"), "Sun,Mon,Tue,Wed,Thu,Fri,Sat", 7);
    return day_of_week >= 0 && day_of_week <= 6 ? names[size_t(day_of_week)] : std::string();
}

std::string CalendarTexts::MonthYear(engine::DateTime d) {
    return fmt::format("{} {}", MonthName(d.Month()), d.Year());
}

std::string CalendarTexts::MonthDayYear(engine::DateTime d) {
    return fmt::format("{} {:02}, {}", MonthName(d.Month()), d.Day(), d.Year());
}

std::string CalendarTexts::Upper(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 32);
        // U+00E0..U+00FE (but not U+00F7) are two bytes C3 A0..C3 BE; their capitals sit 0x20 lower.
        else if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char n = static_cast<unsigned char>(text[i + 1]);
            // For example é, bytes C3 A9, becomes É, bytes C3 89.
            if (n >= 0xA0 && n <= 0xBE && n != 0xB7) text[i + 1] = static_cast<char>(n - 0x20);
            // The second byte is used up here and must not be examined as a character of its own.
            ++i;
        }
    }
    return text;
}

}  // namespace cardeloom
