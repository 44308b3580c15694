// The running program: owns the world and the frame loop, drives them from a platform, paces the frames.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/render/Damage.h"

namespace engine {

struct RunLimits {
    std::optional<long> frames{};     // stop after this many frames
    std::optional<double> seconds{};  // stop after this much game time
    std::function<bool()> until{};    // stop once this holds (checked before each frame)
};

class Application {
public:
    explicit Application(std::unique_ptr<Platform> platform);
    ~Application();
    Application(const Application&) = delete;

    static Application* Current() { return current_; }

    World& world() { return world_; }
    FrameLoop& loop() { return loop_; }
    Platform& platform() { return *platform_; }

    // Fixed step of a headless run, seconds.
    void SetFixedStep(double dt) { fixed_dt_ = dt; }

    // One frame: events, the frame loop with this frame's elapsed time, drawing.
    void Step();
    // Frames until quit is asked or a limit is reached, pacing them so that idle costs nothing. Runs the
    // quit notification at the end. Returns the exit code.
    int Run(const RunLimits& limits = {});

    // Lifecycle notifications from the platform (or a test).
    void ReportPause(bool paused);
    // The system is short of memory: listeners drop what they can load again.
    void ReportLowMemory() { low_memory.Invoke(); }
    void RequestQuit() { quit_requested_ = true; }
    bool quitRequested() const { return quit_requested_; }
    // Tells the listeners the application is quitting; only the first call does anything.
    void NotifyQuit();

    Event<bool> pause_changed;  // true: gone to the background; false: back in front
    Event<> quitting;
    Event<> low_memory;

    // A SIGTERM or SIGINT asks the running application to quit.
    static void InstallSignalHandlers();
    // Wakes the running application's idle wait, so work handed over from another thread is seen soon.
    static void WakeFromAnyThread();

private:
    void Pace();
    void Draw();
    // Frames a second while something animates: the game's target, never more than the display shows.
    static int FrameRate();
    // Frames asked to hurry (start-up behind a loading screen) on a platform that runs on the wall clock.
    bool Hurried();

    std::unique_ptr<Platform> platform_;
    World world_;
    FrameLoop loop_{world_};
    double fixed_dt_ = 1.0 / 120;
    double last_frame_ = 0;
    double last_present_ = -1e9;  // platform clock
    std::optional<double> hurry_since_;
    bool hurry_expired_ = false;
    DamageTracker damage_;  // what changed since the last frame shown
    bool slept_ = false;    // the last pause waited for events rather than pacing a frame
    bool woke_ = false;     // this frame follows such a wait, so its time spans the whole sleep
    bool trace_wakes_ = false;
    std::string drawn_;  // what the last Draw drew, for the wake trace
    double frame_start_ = 0;
    bool quit_requested_ = false;
    bool quit_notified_ = false;
    static inline Application* current_ = nullptr;
};

}  // namespace engine
