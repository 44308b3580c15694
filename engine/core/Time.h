// The frame clock: game time (scaled), unscaled real time and the frame count, set by the frame loop.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    static double time() { return s_.time; }              // game time since start, seconds
    static double deltaTime() { return s_.delta; }        // game time of this frame, seconds
    static double unscaledTime() { return s_.unscaled; }  // real time since start, seconds
    static double unscaledDeltaTime() { return s_.unscaled_delta; }
    static double realtimeSinceStartup() { return s_.unscaled; }
    static uint64_t frameCount() { return s_.frame; }
    static double timeScale() { return s_.scale; }
    static void setTimeScale(double s) { s_.scale = s < 0 ? 0 : s; }
    static int targetFrameRate() { return s_.target_fps; }
    static void setTargetFrameRate(int fps) { s_.target_fps = fps; }

    // Called by the frame loop only.
    static void Advance(double real_dt) {
        s_.unscaled_delta = real_dt;
        s_.unscaled += real_dt;
        s_.delta = real_dt * s_.scale;
        s_.time += s_.delta;
        ++s_.frame;
    }
    static void Reset() { s_ = kFresh; }

private:
    struct State {
        double time, delta, unscaled, unscaled_delta, scale;
        uint64_t frame;
        int target_fps;
    };
    static constexpr State kFresh{0, 0, 0, 0, 1, 0, 60};
    static inline State s_ = kFresh;
};

}  // namespace engine
