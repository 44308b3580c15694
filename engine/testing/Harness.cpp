// Frame stepping and lifecycle for headless runs.
#include "engine/testing/Harness.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine::testing {

// Runs an application on a headless platform with a fixed frame time and plays user input into it.
// The Run methods advance the game by calling Step and stop early once quit is requested. Taps and
// drags look up the node, compute its screen point, then alternate pointer events with single
// frames, so the game can react to each event before the next one comes. Input goes to the current
// event system, and without one these calls log an error and send nothing.
Harness::Harness(double frame_time, DisplayInfo display) : app_(std::make_unique<HeadlessPlatform>(display)) {
    app_.SetFixedStep(frame_time);
}

void Harness::RunFrames(int n) {
    for (int i = 0; i < n && !app_.quitRequested(); ++i) app_.Step();
}

void Harness::RunSeconds(double seconds) {
    // The end is measured on the game clock. The small tolerance in the loop keeps rounding in the
    // summed frame times from adding an extra frame.
    double end = Time::time() + seconds;
    while (Time::time() + 1e-9 < end && !app_.quitRequested()) app_.Step();
}

bool Harness::RunUntil(const std::function<bool()>& pred, double max_seconds) {
    double end = Time::time() + max_seconds;
    // The predicate is tested before the clock, so it is checked at least once, even with
    // max_seconds 0, and again after the last frame.
    while (!pred()) {
        if (Time::time() >= end || app_.quitRequested()) return false;
        app_.Step();
    }
    return true;
}

Vec2 Harness::ScreenPoint(Node* node) {
    // Canvases take the current screen size first; otherwise a point asked for right after a
    // resize could come from the old layout.
    Canvas::ApplyScreenToAll(world(), Screen::main());
    return ScreenCenterOf(node);
}

namespace {
EventSystem* Input() {
    EventSystem* es = EventSystem::current();
    if (!es) Log::Error("harness: no event system");
    return es;
}
}  // namespace

bool Harness::Tap(const std::string& path, int finger) {
    Node* n = Find(path);
    if (!n) Log::Error("harness: no node at '{}'", path);
    return n && Tap(n, finger);
}

bool Harness::Tap(Node* node, int finger) {
    EventSystem* es = Input();
    if (!node || !es) return false;
    Vec2 p = ScreenPoint(node);
    es->PointerDown(finger, p);
    RunFrames(1);
    es->PointerUp(finger, p);
    RunFrames(1);
    // True means the events were sent, not that something reacted to them.
    return true;
}

bool Harness::Drag(const std::string& path, Vec2 to, int steps, int finger) {
    Node* n = Find(path);
    if (!n) Log::Error("harness: no node at '{}'", path);
    return n && Drag(n, to, steps, finger);
}

bool Harness::Drag(Node* node, Vec2 to, int steps, int finger) {
    EventSystem* es = Input();
    if (!node || !es) return false;
    Vec2 from = ScreenPoint(node);
    es->PointerDown(finger, from);
    RunFrames(1);
    // At least one step, which also keeps the division below from dividing by zero.
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        // With 8 steps the first move covers 1/8 of the way and the last has factor 1, so the
        // pointer reaches the target before the release.
        es->PointerMove(finger, Lerp(from, to, float(i) / steps));
        RunFrames(1);
    }
    es->PointerUp(finger, to);
    RunFrames(1);
    return true;
}

bool Harness::DragTo(const std::string& path, const std::string& target_path, int steps, int finger) {
    Node* target = Find(target_path);
    if (!target) {
        Log::Error("harness: no node at '{}'", target_path);
        return false;
    }
    return Drag(path, ScreenPoint(target), steps, finger);
}

void Harness::PressBack() {
    if (EventSystem* es = Input()) es->Back();
}

void Harness::PressKey(Key key, bool ctrl, bool shift) {
    if (EventSystem* es = Input()) es->KeyDown({key, ctrl, false, shift});
}

void Harness::Resize(int width, int height) {
    DisplayInfo d = app_.platform().Display();
    d.width = d.safe_width = width;
    d.height = d.safe_height = height;
    // The safe area is reset to the whole window, so insets of the earlier display are lost.
    d.safe_x = d.safe_y = 0;
    if (auto* headless = dynamic_cast<HeadlessPlatform*>(&app_.platform())) headless->SetDisplay(d);
    Screen::main().SetSize(width, height);
}

}  // namespace engine::testing
