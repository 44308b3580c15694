// The real machine: an SDL window with its renderer, mouse, touch and keys turned into the engine's input,
// window and process events turned into pause and quit, blocking waits while idle, and the sound.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Math.h"
#include "engine/platform/sdl/Screenshot.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

struct Damage;
struct DrawList;
class SdlAudio;
class SdlFonts;
class SdlRenderer;
class SdlTextMeasurer;
struct Vec2;

struct SdlPlatformOptions {
    int width = 0, height = 0;  // window size, screen points; 0: the remembered size, else one fitting the screen
    std::string title = "Cardeloom";
    bool software = false;  // force the software renderer (also CARDELOOM_SOFTWARE_RENDER=1 or
                            // CARDELOOM_RENDERER=software; CARDELOOM_RENDERER=gpu forces the GL one)
    bool vsync = true;
    bool audio = true;            // open the sound device (silent when there is none)
    bool hidden = false;          // create the window hidden (tests)
    std::string icon;             // PNG set as the window's icon
    std::string state_file;       // where the window's place, size and fullscreen state are kept between runs
    bool fullscreen_keys = true;  // F11 and Alt+Enter toggle fullscreen (a desktop window's keys)
};

class SdlPlatform : public Platform {
public:
    // Null, with a log line, when SDL cannot open a window (no display, no video driver).
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options = {});
    // SDL's orientation hint for the orientation the game asks for.
    static const char* OrientationHint(ScreenOrientation orientation);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;

    void PumpEvents(Application& app) override;
    void WaitForEvents(double timeout) override;
    void Wake() override;
    double Now() override;
    void SleepUntil(double now_value) override;
    void Present(World& world) override;
    bool DrawsDamage() const override { return true; }
    // Only the damaged rects are drawn: on the software renderer straight into the window's surface, which
    // shows just those; on GL into a texture holding the frame, copied to the back buffer whole.
    void PresentDamage(World& world, const DrawList& list, const Damage& damage) override;
    bool TakeLostFrame() override;
    DisplayInfo Display() const override;
    bool UsesFixedStep() const override { return false; }
    std::string Name() const override { return "sdl"; }
    void SetFullscreen(bool on) override;
    bool Fullscreen() const override;

    // Turns one SDL event into engine input or lifecycle calls; PumpEvents calls it for every queued event.
    void HandleEvent(const SDL_Event& event, Application& app);

    void SetTableColor(Color c);
    // Draws the world into the window and reads the frame back before showing it (after a present the back
    // buffer's content is undefined on hardware renderers).
    Pixels Capture(World& world);
    // The last frame shown as the window keeps it (the window's surface, or GL's kept frame); empty before
    // the first.
    Pixels ReadShown();
    // The renderer's name as SDL reports it ("opengl", "software", ...).
    std::string RendererName() const;
    SdlAudio* audio() const { return audio_.get(); }
    SDL_Window* window() const { return window_; }
    bool IsPaused() const { return paused_; }

private:
    SdlPlatform() = default;
    Vec2 WindowToScreen(float x, float y) const;
    int FingerFor(int64_t sdl_finger, bool allocate);
    void SetPaused(Application& app, bool paused);
    void SyncScreen();
    void UpdateReadout(double frame_seconds, double draw_seconds);
    void DrawFrame(World& world);
    void DrawListed(const DrawList& list, const Damage* damage);
    // GL: makes the texture that keeps the frame at the output's size; false when it cannot be had.
    bool KeepsFrameInTexture();
    void PresentFromTexture(const DrawList& list, const Damage& damage);
    void HandleKey(const SDL_Event& event, Application& app);
    void SaveState() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_texture_ = nullptr;  // GL: the frame, kept between presents
    int frame_w_ = 0, frame_h_ = 0;
    bool frame_kept_ = false;        // frame_texture_ holds the last frame shown
    bool no_frame_texture_ = false;  // the renderer cannot draw into textures
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<SdlRenderer> draw_;
    std::unique_ptr<SdlAudio> audio_;
    bool audio_tried_ = false;  // the device is opened at the first pump after start-up
    double created_ = 0;
    std::map<int64_t, int> fingers_;  // SDL finger id to engine finger id (1 up; the mouse is 0)
    bool lost_frame_ = true;          // the window's pixels are not the last frame drawn
    bool software_ = false;           // SDL's software renderer on the window's own surface
    bool paused_ = false;
    bool minimized_ = false, focused_ = true;
    bool backgrounded_ = false;  // a phone sent the app to the background
    bool fullscreen_keys_ = true;
    std::optional<ScreenOrientation> applied_orientation_;
    double last_pump_ = 0, last_present_ = 0;
    bool readout_ = false;
    double readout_frame_ = 0, readout_draw_ = 0;
    std::string readout_text_;
    std::string state_file_;
    // What Display() found, asked several times a frame; window, display and renderer events drop it.
    mutable std::optional<DisplayInfo> display_;
    int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 0, windowed_h_ = 0;  // the last size out of fullscreen
};

}  // namespace engine
