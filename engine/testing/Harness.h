// Drives the engine headless for tests and batch runs: fixed frame time, frames on demand, lifecycle events,
// and taps and drags on nodes found by path.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/HeadlessPlatform.h"

namespace engine::testing {

class Harness {
public:
    explicit Harness(double frame_time = 1.0 / 120, DisplayInfo display = {});

    Application& app() { return app_; }
    World& world() { return app_.world(); }

    void RunFrames(int n);
    void RunSeconds(double seconds);
    // Runs frames until pred() holds; false when it did not within max_seconds of game time.
    bool RunUntil(const std::function<bool()>& pred, double max_seconds = 30);

    void Background() { app_.ReportPause(true); }
    void Foreground() { app_.ReportPause(false); }
    void Quit();

    Node* Find(const std::string& path) { return app_.world().Find(path); }

private:
    Application app_;
};

}  // namespace engine::testing
