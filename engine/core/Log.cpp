// Log sink: stderr through spdlog, plus an in-memory capture for tests.
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <deque>
#include <mutex>

namespace engine {

namespace {
// Sends each message either to the in-memory capture or to stderr, never both. The mutex guards
// the capture flag and its lines.
std::mutex g_mutex;
bool g_capture = false;
std::deque<std::string> g_lines;
constexpr size_t kMaxCaptured = 2000;

spdlog::logger& Logger() {
    // Built on first use, so the environment variable is read once and later changes to it have no
    // effect.
    static auto logger = [] {
        auto l = spdlog::stderr_color_mt("cardeloom");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        const char* env = std::getenv("CARDELOOM_LOG");
        l->set_level(env && std::string(env) == "debug" ? spdlog::level::debug : spdlog::level::info);
        return l;
    }();
    return *logger;
}
}  // namespace

// Log::Write asks this before formatting, so a release build does not pay for building the text.
bool Log::Enabled() {
#ifdef CARDELOOM_RELEASE
    return false;
#else
    return true;
#endif
}

void Log::Message(Level level, std::string_view text) {
    {
        std::lock_guard lock(g_mutex);
        if (g_capture) {
            g_lines.emplace_back(text);
            // Drops the oldest line: the 2001st message pushes out the first.
            if (g_lines.size() > kMaxCaptured) g_lines.pop_front();
            return;
        }
    }
    switch (level) {
        // The text goes in as an argument, so braces inside it are not read as format fields.
        case Level::Debug: Logger().debug("{}", text); break;
        case Level::Info: Logger().info("{}", text); break;
        case Level::Warning: Logger().warn("{}", text); break;
        case Level::Error: Logger().error("{}", text); break;
    }
}

void Log::SetCapture(bool on) {
    std::lock_guard lock(g_mutex);
    // Lines already captured stay readable after switching off, until ClearCapture.
    g_capture = on;
}

std::string Log::Captured() {
    std::lock_guard lock(g_mutex);
    std::string all;
    for (auto& l : g_lines) all += l + "\n";
    return all;
}

void Log::ClearCapture() {
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

}  // namespace engine
