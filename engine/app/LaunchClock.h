// Time since the process was started, and one-off log lines saying when a first frame of something was shown
// ("first table frame at 212 ms"), which benchmarks and the launch script read.
#pragma once
#include <optional>
#include <string>

namespace engine {

class LaunchClock {
public:
    // Seconds since the process was started: from the kernel's start time of the process where it says so,
    // else from the first call. Call it once early in main so that the fallback starts near exec.
    static double SinceExec();
    // The next frame shown logs "<what> at N ms" once, and At(what) answers from then on.
    static void MarkNextFrame(const std::string& what);
    // Called by the application after each frame it showed.
    static void FrameShown();
    // Milliseconds since exec at which the frame named was shown; empty until it has been.
    static std::optional<double> At(const std::string& what);
    // With CARDELOOM_LAUNCH_TRACE=1 logs "launch: <what> at N ms" (for finding where start-up time goes).
    static void Stage(const char* what);
    // Forgets the marks (tests and benchmarks that launch more than once).
    static void Reset();
};

}  // namespace engine
