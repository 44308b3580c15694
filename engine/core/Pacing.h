// Lets anything ask for frames: the loop sleeps when nobody needs one and wakes for the earliest request.
#pragma once
#include <algorithm>
#include <limits>

namespace engine {

// What the frames of one loop turn asked for.
struct PacingRequests {
    bool frames = false;
    bool redraw = false;
    double wake_in = std::numeric_limits<double>::infinity();
};

class Pacing {
public:
    // Something animates: keep running frames at the target rate for now (re-asked each frame).
    static void RequestFrames() { s_.frames = true; }
    // Something needs a frame in `seconds` of real time (a timed lock, the next whole second of a clock).
    static void RequestWakeIn(double seconds) { s_.wake_in = std::min(s_.wake_in, std::max(0.0, seconds)); }
    // Something changed on screen: draw one more frame.
    static void RequestRedraw() { s_.redraw = true; }

    // Start-up work that goes on frame by frame behind a loading screen: while one of these lives, frames run
    // back to back instead of at the display's rate (what is drawn is still shown no faster than that).
    class Hurry {
    public:
        Hurry() { ++hurry_; }
        ~Hurry() { --hurry_; }
        Hurry(const Hurry&) = delete;
        Hurry& operator=(const Hurry&) = delete;
    };
    static bool hurrying() { return hurry_ > 0; }

    // Fixed-step runs turn frames far faster than background work ends; with this on, a frame that polls
    // such work waits for it, so a headless run sees the same sequence of frames however fast the machine is.
    static void SetWaitForBackgroundWork(bool on) { wait_for_background_ = on; }
    static bool waitForBackgroundWork() { return wait_for_background_; }

    // The loop reads and clears the requests once per frame.
    using Requests = PacingRequests;
    // What this frame has asked for so far, without clearing it.
    static const Requests& Peek() { return s_; }
    static Requests Take() {
        Requests r = s_;
        s_ = Requests{};
        return r;
    }

private:
    static inline Requests s_{};
    static inline bool wait_for_background_ = false;
    static inline int hurry_ = 0;
};

}  // namespace engine
