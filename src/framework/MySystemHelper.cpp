// The game clock's one start-up reading and its readings after it.
#include "framework/MySystemHelper.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvinel::Helpers {

namespace {

// The sources and the reading taken from them. The public methods touch this only with g_mutex
// held.
struct Clock {
    std::function<std::optional<std::string>(const std::string&)> text_asset;
    std::function<engine::DateTime()> device = [] { return engine::DateTime::Now(); };
    std::function<double()> realtime = [] { return engine::Time::realtimeSinceStartup(); };

    // Reset clears only this flag; the plugged-in sources survive it, and the other readings are
    // replaced at the next use.
    bool started = false;
    engine::DateTime DevelopmentDate;
    engine::DateTime start_now;  // the reading at the first use
    double realtimeSinceStartup = 0;
    double offset = 0;
};

std::mutex g_mutex;
Clock g_clock;

// Without a source, an asset or a parsable text the result is a default DateTime. Only a text that
// fails to parse is logged.
engine::DateTime ReadDevelopmentDate(Clock& c) {
    if (!c.text_asset) return {};
    const auto text = c.text_asset(MySystemHelper::kDevelopmentDateAsset);
    if (!text) return {};
    std::string_view body = *text;
    // A UTF-8 byte order mark is cut off so that the parser starts at the date itself.
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    const auto parsed = engine::DateTime::TryParse(body);
    if (!parsed) {
        engine::Log::Warning("MySystemHelper: development_date.txt does not hold a date: \"{}\"", body);
        return {};
    }
    // A date written with a zone counts in local time, as every reading of this clock does.
    return parsed->Kind() == engine::DateTimeKind::Utc ? parsed->ToLocalTime() : *parsed;
}

// Takes the start-up reading on first use. The caller must already hold g_mutex, which is not
// recursive, so a source called from here must not call back into MySystemHelper.
Clock& Started() {
    if (!g_clock.started) {
        Clock& c = g_clock;
        c.DevelopmentDate = ReadDevelopmentDate(c);
        c.start_now = c.device();
        // The development date is a floor: with the device at 1 March and the date at 5 March, the
        // clock starts at 5 March.
        if (c.start_now < c.DevelopmentDate) c.start_now = c.DevelopmentDate;
        c.realtimeSinceStartup = c.realtime();
        c.offset = 0;
        // Set last, so that a source that throws leaves the clock unstarted and the next use
        // repeats the whole reading.
        c.started = true;
    }
    return g_clock;
}

}  // namespace

engine::DateTime MySystemHelper::Now() {
    std::lock_guard lock(g_mutex);
    Clock& c = Started();
    // A start at 10:00:00 with real time 5, read at real time 65 with an offset of 30, gives
    // 10:01:30.
    return c.start_now.AddSeconds(c.realtime() - c.realtimeSinceStartup + c.offset);
}

void MySystemHelper::AdjustServerTime(engine::TimeSpan time_span) {
    std::lock_guard lock(g_mutex);
    // Starting the clock zeroes the offset, so it has to happen before the span is added. Spans
    // accumulate: two of 10 seconds make 20, and a negative one moves the clock back.
    Started().offset += time_span.TotalSeconds();
}

engine::DateTime MySystemHelper::DevelopmentDate() {
    std::lock_guard lock(g_mutex);
    return Started().DevelopmentDate;
}

double MySystemHelper::offset() {
    std::lock_guard lock(g_mutex);
    return Started().offset;
}

void MySystemHelper::SetTextAssetSource(std::function<std::optional<std::string>(const std::string&)> source) {
    std::lock_guard lock(g_mutex);
    g_clock.text_asset = std::move(source);
}

void MySystemHelper::SetDeviceClock(std::function<engine::DateTime()> clock) {
    std::lock_guard lock(g_mutex);
    // An empty function restores the engine's own clock. After the first use a new device clock is
    // not read until Reset.
    g_clock.device = clock ? std::move(clock) : [] { return engine::DateTime::Now(); };
}

void MySystemHelper::SetRealtimeSource(std::function<double()> realtime) {
    std::lock_guard lock(g_mutex);
    // The base subtracted in Now came from the source in use at the start, so swapping sources on
    // a running clock calls for a Reset.
    g_clock.realtime = realtime ? std::move(realtime) : [] { return engine::Time::realtimeSinceStartup(); };
}

void MySystemHelper::Reset() {
    std::lock_guard lock(g_mutex);
    g_clock.started = false;
}

}  // namespace Corvinel::Helpers
