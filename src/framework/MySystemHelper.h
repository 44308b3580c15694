// The game clock: the device clock read once per process, then moved on by the engine's real
// elapsed time, never earlier than the optional development date, and adjustable by a span.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"

namespace Corvinel::Helpers {

class MySystemHelper {
public:
    static constexpr const char* kDevelopmentDateAsset = "development_date.txt";

    // The clock's current reading (local time).
    static engine::DateTime Now();
    // Ticks of Now, and of Now's date at midnight.
    static int64_t NowTicks() { return Now().Ticks(); }
    static int64_t TodayTicks() { return Now().Date().Ticks(); }
    // Adds the span's total seconds to every later reading.
    static void AdjustServerTime(engine::TimeSpan time_span);

    static engine::DateTime DevelopmentDate();
    static double offset();  // seconds

    // Where the text asset "development_date.txt" comes from (the asset loader); by default there
    // is none. Takes effect at the clock's first use.
    static void SetTextAssetSource(std::function<std::optional<std::string>(const std::string& name)> source);
    // The device's local clock and the engine's real time since start (seconds); replaced in tests.
    static void SetDeviceClock(std::function<engine::DateTime()> clock);
    static void SetRealtimeSource(std::function<double()> realtime);
    // Forgets the start-up reading so the next use reads the device clock again.
    static void Reset();
};

}  // namespace Corvinel::Helpers
