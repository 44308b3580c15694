// The seam between the engine and the machine: events, clocks, waiting, drawing. SDL and headless implement it.
#pragma once
#include <optional>
#include <string>

namespace engine {

class Application;
class World;
struct Damage;
struct DrawList;

// What the machine says about its display; the UI layer copies it into its screen model each frame.
struct DisplayInfo {
    int width = 1080, height = 1920;  // drawable size, pixels
    int refresh_rate = 60;            // Hz
    float dpi = 160;
    // Safe area inside the drawable, pixels, origin bottom-left.
    int safe_x = 0, safe_y = 0, safe_width = 1080, safe_height = 1920;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Hands every pending machine event to the application: pointer and key input to its input system,
    // focus and minimise changes to Application::ReportPause, close requests to Application::RequestQuit.
    virtual void PumpEvents(Application& app) = 0;
    // Blocks until an event arrives or timeout seconds pass (negative: no timeout). Idle costs no CPU.
    virtual void WaitForEvents(double timeout) = 0;
    // Ends a WaitForEvents early; safe to call from any thread.
    virtual void Wake() {}
    // Monotonic clock, seconds.
    virtual double Now() = 0;
    // Sleeps until the given Now() value; used to pace frames while something animates.
    virtual void SleepUntil(double now_value) = 0;
    // Draws the world and shows it (or does nothing headless).
    virtual void Present(World& world) = 0;
    // Drawing only what changed: a platform that answers true gets PresentDamage instead of Present, with the
    // frame's draw list and what differs from the last frame it showed, and no call when nothing does.
    virtual bool DrawsDamage() const { return false; }
    virtual void PresentDamage(World& world, const DrawList&, const Damage&) { Present(world); }
    // True once after the shown pixels were lost (an expose, a resize): the next frame is drawn whole.
    virtual bool TakeLostFrame() { return false; }
    virtual DisplayInfo Display() const = 0;
    // True when frames advance by a fixed step instead of the wall clock.
    virtual bool UsesFixedStep() const = 0;
    virtual std::string Name() const = 0;

    // Desktop windows: fullscreen on and off. A platform without windows ignores it.
    virtual void SetFullscreen(bool) {}
    virtual bool Fullscreen() const { return false; }
    void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
};

}  // namespace engine
