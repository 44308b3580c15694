// Drives the engine headless for tests and batch runs: fixed frame time, frames on demand, lifecycle events,
// and taps and drags on nodes found by path.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/HeadlessPlatform.h"
#include "engine/input/Keys.h"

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

    Node* Find(const std::string& path) { return app_.world().Find(path); }

    // Where a node's rect centre is on the screen, pixels (origin bottom-left).
    Vec2 ScreenPoint(Node* node);
    // A press and release on the node's centre, a frame apart. False when the node is missing.
    bool Tap(const std::string& path, int finger = 0);
    bool Tap(Node* node, int finger = 0);
    // Presses on the node, moves to the target in steps (one frame each) and releases there.
    bool Drag(const std::string& path, Vec2 to_screen, int steps = 8, int finger = 0);
    bool Drag(Node* node, Vec2 to_screen, int steps = 8, int finger = 0);
    bool DragTo(const std::string& path, const std::string& target_path, int steps = 8, int finger = 0);
    // The back key, delivered in the next frame.
    void PressBack();
    // A key press, delivered in the next frame.
    void PressKey(Key key, bool ctrl = false, bool shift = false);
    // The window is resized (or turned) to w x h pixels; the game sees it from the next frame on.
    void Resize(int width, int height);

private:
    Application app_;
};

}  // namespace engine::testing
