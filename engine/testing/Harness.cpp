// Frame stepping and lifecycle for headless runs.
#include "engine/testing/Harness.h"

#include "engine/core/Time.h"

namespace engine::testing {

Harness::Harness(double frame_time, DisplayInfo display)
    : app_(std::make_unique<HeadlessPlatform>(display)) {
    app_.SetFixedStep(frame_time);
}

void Harness::RunFrames(int n) {
    for (int i = 0; i < n && !app_.quitRequested(); ++i) app_.Step();
}

void Harness::RunSeconds(double seconds) {
    double end = Time::time() + seconds;
    while (Time::time() + 1e-9 < end && !app_.quitRequested()) app_.Step();
}

bool Harness::RunUntil(const std::function<bool()>& pred, double max_seconds) {
    double end = Time::time() + max_seconds;
    while (!pred()) {
        if (Time::time() >= end || app_.quitRequested()) return false;
        app_.Step();
    }
    return true;
}

void Harness::Quit() {
    app_.RequestQuit();
    app_.NotifyQuit();
}

}  // namespace engine::testing
