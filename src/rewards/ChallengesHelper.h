// The daily challenges calendar's rules: date keys, which months and years are offered, which days are won
// (on time or late), the month's trophy and progress bar, and the way into the calendar screens.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace cardeloom {

class ChallengesHelper {
public:
    enum class CellKind { Completed, ExpiredCompleted, Default, Disable };

    // "2024-3-5" for 5 March 2024; "2024-3-" is that month's prefix.
    static std::string DateKey(engine::DateTime date);
    static std::string MonthPrefix(engine::DateTime date);
    static bool IsCompleted(const std::string& key);
    // Completed days (both lists) of the month containing date.
    static int CompletedInMonth(engine::DateTime date);
    // What a day's cell shows, against the game clock.
    static CellKind CellOf(engine::DateTime day);

    // First days of the months the calendar offers: from the install month (or the earliest on-time win, when
    // earlier) up to the current month.
    static std::vector<engine::DateTime> PlayMonths();
    // The years the history offers: from the year of the earliest won day up to the current year.
    static std::vector<int> PlayYears();

    // The bar's share for c completed days of n; trophy level 1 (copper) to 4 (every day); days still missing
    // for the next cup.
    static float MonthProgress(int c, int n);
    static int TrophyLevel(int c, int n);
    static int MissingCount(int c, int n);
    static std::string TrophySprite(int level);
    static std::string TrophyMessageKey(int level);

    // Records a won challenge of that date in the list the deal was dealt for; a day already in either list is
    // a replay and is not counted again. True on the first win.
    static bool RecordWin(engine::DateTime date, bool expired);

    // The play flow deals a day's challenge through this.
    static inline std::function<void(engine::DateTime)> play_daily_level;
    // Pops up the calendar at the month of date; close_action runs after it closes; level_completed plays the
    // day's completion stamp. False (nothing shown) when the calendar is not loaded.
    static bool ShowChallenges(engine::DateTime date, std::function<void()> close_action, bool level_completed);
};

}  // namespace cardeloom
