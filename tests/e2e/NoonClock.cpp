// Whole-game runs take minutes, and the game starts a new day at local midnight (new dialogs, another
// daily deal), so a run that crossed it would play a different game than its script expects. Each test
// process sets the local zone so that it starts at noon; the game it launches inherits the zone.
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct NoonClock {
    NoonClock() {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        int ahead = 12 * 60 - (utc.tm_hour * 60 + utc.tm_min);  // minutes local time runs ahead of UTC
        if (ahead >= 12 * 60) ahead -= 24 * 60;
        // A POSIX zone names the offset to add to local time to get UTC.
        char zone[32];
        std::snprintf(zone, sizeof zone, "NOON%c%02d:%02d", ahead > 0 ? '-' : '+', std::abs(ahead) / 60,
                      std::abs(ahead) % 60);
        setenv("TZ", zone, 1);
        tzset();
    }
};

const NoonClock kNoonClock;

}  // namespace
