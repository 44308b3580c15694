// Calendar rules on the saved key lists and the game clock. Keys are parsed back only to find the earliest
// won day; a key that does not parse is skipped (with one log line) rather than trusted.
#include "rewards/ChallengesHelper.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "framework/MySystemHelper.h"
#include "framework/Text.h"

namespace cardeloom {

using Corvinel::Helpers::MySystemHelper;

namespace {

// Answers calendar questions from two saved lists of day keys, one for wins and one for wins on
// expired days, and adds new wins to them. Lookups and monthly counts compare keys as text, so
// they rely on DateKey's single spelling; dates are parsed only to find where the months and years
// begin. Progress, trophy level and missing count depend on nothing but the wins c and the total
// n, with steps at 10, 20 and n.
bool Has(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Accepts exactly three numbers joined by single dashes with nothing after them: "2024-3-5"
// passes, while "2024-3-5x" and "2024-2-30" give none.
std::optional<engine::DateTime> ParseKey(const std::string& key) {
    int parts[3] = {0, 0, 0};
    const char* p = key.data();
    const char* end = key.data() + key.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc{}) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '-') return std::nullopt;
            ++p;
        }
    }
    // Year and month are tested first, so DaysInMonth is called only with a valid pair.
    if (p != end || parts[0] < 1 || parts[0] > 9999 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
        parts[2] > engine::DateTime::DaysInMonth(parts[0], parts[1]))
        return std::nullopt;
    return engine::DateTime(parts[0], parts[1], parts[2]);
}

// Gives none for an empty list or one without a readable key.
std::optional<engine::DateTime> Earliest(const std::vector<std::string>& list) {
    std::optional<engine::DateTime> best;
    for (const auto& key : list) {
        auto d = ParseKey(key);
        if (!d) {
            engine::Log::Warning("daily challenge key \"{}\" is not a date; ignored", key);
            continue;
        }
        if (!best || *d < *best) best = d;
    }
    return best;
}

engine::DateTime MonthStart(engine::DateTime d) { return engine::DateTime(d.Year(), d.Month(), 1); }

}  // namespace

// Day and month are not padded: 5 March 2024 gives "2024-3-5".
std::string ChallengesHelper::DateKey(engine::DateTime date) { return MonthPrefix(date) + std::to_string(date.Day()); }

// The closing dash keeps January's "2024-1-" from matching a December key such as "2024-12-5".
std::string ChallengesHelper::MonthPrefix(engine::DateTime date) {
    return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-";
}

bool ChallengesHelper::IsCompleted(const std::string& key) {
    const GameData& g = GameData::Get();
    return Has(g.daily_challenges, key) || Has(g.daily_challenges_expired, key);
}

// A key that is repeated, or stands in both lists, counts once.
int ChallengesHelper::CompletedInMonth(engine::DateTime date) {
    const GameData& g = GameData::Get();
    const std::string prefix = MonthPrefix(date);
    std::vector<std::string> seen;
    for (const auto* list : {&g.daily_challenges, &g.daily_challenges_expired})
        for (const auto& key : *list)
            if (key.rfind(prefix, 0) == 0 && !Has(seen, key)) seen.push_back(key);
    return static_cast<int>(seen.size());
}

ChallengesHelper::CellKind ChallengesHelper::CellOf(engine::DateTime day) {
    const GameData& g = GameData::Get();
    const std::string key = DateKey(day);
    if (Has(g.daily_challenges, key)) return CellKind::Completed;
    if (Has(g.daily_challenges_expired, key)) return CellKind::ExpiredCompleted;
    // The day's midnight is compared with the present moment, so today is already open.
    return day.Date() <= MySystemHelper::Now() ? CellKind::Default : CellKind::Disable;
}

std::vector<engine::DateTime> ChallengesHelper::PlayMonths() {
    const GameData& g = GameData::Get();
    engine::DateTime now = MySystemHelper::Now();
    // Without a recorded install time the list starts at the current month, unless an earlier win
    // moves it back.
    engine::DateTime first = g.play_install_ticks > 0 ? engine::DateTime(g.play_install_ticks) : now;
    if (auto earliest = Earliest(g.daily_challenges); earliest && *earliest < first) first = *earliest;
    engine::DateTime last = MonthStart(now);
    std::vector<engine::DateTime> months;
    // Stepping between first days keeps the last month: from 20 January to 3 March gives three
    // months, where 20 March would already lie past the end. The min keeps the current month
    // listed when the install time lies in the future.
    for (engine::DateTime m = MonthStart(std::min(first, now)); m <= last; m = m.AddMonths(1)) months.push_back(m);
    return months;
}

// Unlike PlayMonths, this also looks at expired wins and ignores the install time. The current
// year is always included.
std::vector<int> ChallengesHelper::PlayYears() {
    const GameData& g = GameData::Get();
    int now_year = MySystemHelper::Now().Year();
    int first = now_year;
    auto a = Earliest(g.daily_challenges), b = Earliest(g.daily_challenges_expired);
    if (a) first = std::min(first, a->Year());
    if (b) first = std::min(first, b->Year());
    std::vector<int> years;
    for (int y = first; y <= now_year; ++y) years.push_back(y);
    return years;
}

// Each trophy step has its own stretch of the bar, with a jump between them: 9 wins give 0.273 and
// 10 give 0.35. With n = 30, 25 wins give 0.85. The last division cannot be by zero, since c is at
// least 20 and below n there.
float ChallengesHelper::MonthProgress(int c, int n) {
    if (c <= 0) return 0;
    if (c >= n) return 1;
    if (c < 10) return 0.03f + 0.27f * c / 10.0f;
    if (c < 20) return 0.35f + 0.30f * (c - 10) / 10.0f;
    return 0.70f + 0.30f * (c - 20) / static_cast<float>(n - 20);
}

// The full total is tested first, so it wins over the fixed steps; zero wins still give level 1.
int ChallengesHelper::TrophyLevel(int c, int n) {
    if (c >= n) return 4;
    if (c >= 20) return 3;
    return c >= 10 ? 2 : 1;
}

// Wins left to the next level: 12 wins need 8 more, and 25 of 30 need 5.
int ChallengesHelper::MissingCount(int c, int n) {
    switch (TrophyLevel(c, n)) {
        case 1: return 10 - c;
        case 2: return 20 - c;
        case 3: return n - c;
        default: return 0;
    }
}

std::string ChallengesHelper::TrophySprite(int level) {
    return "Assets/Builds/common/textures/daily_challenges_view/jiangbei" + std::to_string(std::clamp(level, 1, 4)) +
           ".png";
}

std::string ChallengesHelper::TrophyMessageKey(int level) {
    using Corvinel::Localization::TextKey;
    static const char* keys[] = {TextKey("string_cup_copper"), TextKey("string_cup_silver"), TextKey("string_cup_gold"),
                                 TextKey("string_cup_god")};
    // Levels outside 1 to 4 are clamped, so the index stays within the four keys.
    return keys[std::clamp(level, 1, 4) - 1];
}

// Both lists are checked before adding, so a day already won either way is refused with false and
// is not entered twice.
bool ChallengesHelper::RecordWin(engine::DateTime date, bool expired) {
    std::string key = DateKey(date);
    if (IsCompleted(key)) return false;
    GameData& g = GameData::Get();
    (expired ? g.daily_challenges_expired : g.daily_challenges).push_back(key);
    return true;
}

}  // namespace cardeloom
