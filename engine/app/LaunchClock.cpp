// The exec time comes from /proc/self/stat (clock ticks since boot), so the figure includes the loader's work
// before main; the rest is measured with the steady clock.
#include "engine/app/LaunchClock.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

struct State {
    Clock::time_point first = Clock::now();
    double offset = 0;  // seconds from exec to `first`
    std::vector<std::string> pending;
    std::map<std::string, double> shown;  // ms since exec
    int frames = 0;
};

// Seconds from the process's start to now, or 0 when the system does not say.
double AgeOfProcess() {
#if defined(__linux__)
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The command name in brackets may hold spaces; fields are counted after its closing bracket.
    auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long start_ticks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) start_ticks = std::stoull(field);
    long hz = sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (start_ticks == 0 || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return 0;
    double age = double(boot.tv_sec) + double(boot.tv_nsec) / 1e9 - double(start_ticks) / double(hz);
    return age > 0 && age < 60 ? age : 0;  // a long-running process (tests) measures from the first call
#else
    return 0;
#endif
}

State& S() {
    static State s = [] {
        State st;
        st.offset = AgeOfProcess();
        return st;
    }();
    return s;
}

}  // namespace

double LaunchClock::SinceExec() {
    State& s = S();
    return s.offset + std::chrono::duration<double>(Clock::now() - s.first).count();
}

void LaunchClock::MarkNextFrame(const std::string& what) {
    State& s = S();
    if (!s.shown.count(what)) s.pending.push_back(what);
}

void LaunchClock::FrameShown() {
    State& s = S();
    if (++s.frames <= 8) Stage(fmt::format("frame {} shown", s.frames).c_str());
    if (s.pending.empty()) return;
    double ms = SinceExec() * 1000;
    for (const std::string& what : s.pending)
        if (s.shown.emplace(what, ms).second) Log::Info("{} at {:.0f} ms", what, ms);
    s.pending.clear();
}

void LaunchClock::Stage(const char* what) {
    static const bool on = [] {
        const char* v = std::getenv("CARDELOOM_LAUNCH_TRACE");
        return v && *v && *v != '0';
    }();
    if (on) Log::Info("launch: {} at {:.1f} ms", what, SinceExec() * 1000);
}

std::optional<double> LaunchClock::At(const std::string& what) {
    State& s = S();
    auto it = s.shown.find(what);
    if (it == s.shown.end()) return std::nullopt;
    return it->second;
}

void LaunchClock::Reset() {
    State& s = S();
    s.pending.clear();
    s.shown.clear();
}

}  // namespace engine
