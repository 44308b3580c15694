// The main of every test program: SDL stays off any real display or sound device unless a test says otherwise,
// and the local clock reads noon at the start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Scripted games run minutes of game time in a second, and the game starts a new day at local midnight
// (new dialogs, another daily deal), so a run started just before it would play another game than its
// script expects. Setting the zone so that the process starts at noon keeps every run inside one day; a
// launched game inherits the zone.
void StartAtLocalNoon() {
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

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    StartAtLocalNoon();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
