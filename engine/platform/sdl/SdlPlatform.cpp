// SDL window, event pump and pacing. Input positions are flipped to the engine's y-up screen pixels here.
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/LaunchClock.h"
#include "engine/core/Log.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/RendererChoice.h"
#include "engine/platform/WindowState.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/ui/PicturePrefetch.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// SIGTERM and SIGINT: SDL's own handler turns them into a quit event, which also wakes a blocking wait. A
// handler installed before the window opened is kept and called as well.
using SignalFn = void (*)(int);
SignalFn g_previous[2] = {nullptr, nullptr};
SignalFn g_sdl[2] = {nullptr, nullptr};
int SignalSlot(int sig) { return sig == SIGTERM ? 0 : 1; }
extern "C" void ChainedSignal(int sig) {
    int i = SignalSlot(sig);
    if (g_previous[i]) g_previous[i](sig);
    if (g_sdl[i]) g_sdl[i](sig);
}
SignalFn CurrentHandler(int sig) {
    struct sigaction sa {};
    sigaction(sig, nullptr, &sa);
    return (sa.sa_flags & SA_SIGINFO) ? nullptr : sa.sa_handler;
}
bool IsFunction(SignalFn f) { return f && f != SIG_DFL && f != SIG_IGN && f != SIG_ERR; }

constexpr int kMinWidth = 400, kMinHeight = 400;  // the table still lays out at this size, either shape

// A first window for this screen: landscape, most of the usable area, never larger than needed.
WindowState FirstWindow(const SDL_Rect& area) {
    WindowState s;
    s.width = std::min(1440, area.w * 85 / 100);
    s.height = std::min(900, area.h * 85 / 100);
    s.x = area.x + (area.w - s.width) / 2;
    s.y = area.y + (area.h - s.height) / 2;
    return s;
}

bool EnvOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

// A GPU the GL driver could use: Linux shows one as a DRM or NVIDIA device node; elsewhere the driver is asked.
bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().starts_with("renderD") || e.path().filename().string().starts_with("card"))
            return true;
    return false;
#else
    return true;
#endif
}

// What the GL driver calls itself, from a throwaway context on the window; empty when GL cannot start.
std::string ProbeGlRenderer(SDL_Window* window) {
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return {};
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01) : nullptr;  // GL_RENDERER
    std::string out = name ? reinterpret_cast<const char*>(name) : "";
    SDL_GL_DeleteContext(context);
    return out;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options) {
    for (int sig : {SIGTERM, SIGINT}) {
        SignalFn prev = CurrentHandler(sig);
        g_previous[SignalSlot(sig)] = IsFunction(prev) ? prev : nullptr;
        if (g_previous[SignalSlot(sig)]) std::signal(sig, SIG_DFL);  // so that SDL installs its handler
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    LaunchClock::Stage("video start");
    // The game takes keys, never typed text, so X's table of compose sequences (thousands of lines, parsed
    // when the video system opens its input method) is of no use to it. Only the video system's start sees the
    // empty table: the variable is gone again before anything the game starts could inherit it.
    const bool skip_compose = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
    const int started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (skip_compose) unsetenv("XCOMPOSEFILE");
    if (started != 0) {
        Log::Error("sdl: cannot start the video system ({})", SDL_GetError());
        return nullptr;
    }
    LaunchClock::Stage("video started");
    for (int sig : {SIGTERM, SIGINT}) {
        int i = SignalSlot(sig);
        if (!g_previous[i]) continue;
        SignalFn sdl = CurrentHandler(sig);
        g_sdl[i] = IsFunction(sdl) ? sdl : nullptr;
        std::signal(sig, ChainedSignal);
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    SDL_Rect area{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) area = {0, 0, 1280, 800};
    WindowState place = FirstWindow(area);
    if (options.width > 0 && options.height > 0) {
        place.width = options.width;
        place.height = options.height;
        place.x = area.x + (area.w - place.width) / 2;
        place.y = area.y + (area.h - place.height) / 2;
    } else if (auto saved = options.state_file.empty() ? std::nullopt : WindowState::Load(options.state_file)) {
        // A window remembered on a larger screen still opens inside this one.
        place = saved->FittedTo(area.x, area.y, area.w, area.h, kMinWidth, kMinHeight);
    }
    p->state_file_ = options.state_file;
    p->fullscreen_keys_ = options.fullscreen_keys;
    const char* renderer_env = std::getenv("CARDELOOM_RENDERER");
    std::string override_value = options.software || EnvOn("CARDELOOM_SOFTWARE_RENDER") ? "software"
                                 : renderer_env                                         ? renderer_env
                                                                                        : "";
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
    // A GL window from the start, so that a GL renderer does not have to make the window again; video
    // drivers without GL (dummy, offscreen) get a plain one.
    if (override_value != "software" && HasGpuDevice())
        p->window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                      flags | SDL_WINDOW_OPENGL);
    if (!p->window_)
        p->window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!p->window_) {
        Log::Error("sdl: cannot open a window ({})", SDL_GetError());
        return nullptr;
    }
    LaunchClock::Stage("window made");
    SDL_SetWindowMinimumSize(p->window_, kMinWidth, kMinHeight);
    p->windowed_x_ = place.x, p->windowed_y_ = place.y, p->windowed_w_ = place.width, p->windowed_h_ = place.height;
    if (!options.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
            SDL_SetWindowIcon(p->window_, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("sdl: the window icon {} cannot be read ({})", options.icon, SDL_GetError());
        }
    }
    if (place.fullscreen && options.width <= 0) p->SetFullscreen(true);
    bool gpu_device = HasGpuDevice();
    RendererChoice choice = ChooseRenderer(
        gpu_device, NeedsGlProbe(gpu_device, override_value) ? ProbeGlRenderer(p->window_) : "", override_value);
    if (!choice.software) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        p->renderer_ = SDL_CreateRenderer(p->window_, -1, rf);
        if (!p->renderer_) {
            Log::Warning("sdl: no hardware renderer ({}); drawing in software", SDL_GetError());
            choice = {true, "the accelerated renderer failed"};
        }
    }
    if (choice.software) {
        // The window's own pixels, not a GL texture standing in for them: that is what keeps a CPU cheap.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    p->software_ = choice.software;
    if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!p->renderer_) {
        Log::Error("sdl: cannot make a renderer ({})", SDL_GetError());
        return nullptr;
    }
    LaunchClock::Stage("renderer made");
    p->fonts_ = std::make_unique<SdlFonts>();
    p->measurer_ = std::make_unique<SdlTextMeasurer>(*p->fonts_);
    TextMeasurer::Install(p->measurer_.get());
    PicturePrefetch::SetListener(&ScaledTextures::DecodeAhead);
    // The software renderer blits onto the window's surface: pictures in its channel order copy fastest.
    p->draw_ = std::make_unique<SdlRenderer>(p->renderer_, *p->fonts_,
                                             p->software_ ? SDL_GetWindowPixelFormat(p->window_) : 0);
    if (options.audio) {
        p->audio_ = std::make_unique<SdlAudio>(SdlAudio::Later{});
        AudioBackend::SetCurrent(p->audio_.get());
    }
#ifndef CARDELOOM_RELEASE
    p->readout_ = EnvOn("CARDELOOM_FRAME_TIME");
#endif
    // The engine checks every address before it gets here: only http, https and mailto reach SDL.
    Device::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning("sdl: cannot open {} ({})", url, SDL_GetError());
        return false;
    });
    // No move-to-back hook: a desktop program asked to leave saves and ends rather than minimising.
    p->last_pump_ = p->last_present_ = p->created_ = p->Now();
    Log::Info("sdl: window {}x{}, renderer {} ({})", place.width, place.height, p->RendererName(), choice.reason);
    return p;
}

SdlPlatform::~SdlPlatform() {
    SaveState();
    Device::SetUrlOpener(nullptr);
    Device::SetMoveToBackHook(nullptr);
    if (audio_ && &AudioBackend::Current() == audio_.get()) AudioBackend::SetCurrent(nullptr);
    audio_.reset();
    TextMeasurer::Install(nullptr);
    PicturePrefetch::SetListener({});
    draw_.reset();
    measurer_.reset();
    fonts_.reset();
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlPlatform::SaveState() const {
    if (!window_ || state_file_.empty()) return;
    WindowState s;
    s.fullscreen = Fullscreen();
    s.x = windowed_x_, s.y = windowed_y_, s.width = windowed_w_, s.height = windowed_h_;
    if (!s.fullscreen) {
        SDL_GetWindowPosition(window_, &s.x, &s.y);
        SDL_GetWindowSize(window_, &s.width, &s.height);
    }
    if (s.width > 0 && s.height > 0) s.Save(state_file_);
}

bool SdlPlatform::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (!window_ || on == Fullscreen()) return;
    if (on) {
        // Remember the window to come back to, and to save if the game quits in fullscreen.
        SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
        SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("sdl: cannot switch fullscreen ({})", SDL_GetError());
    display_.reset();
    lost_frame_ = true;
    Pacing::RequestRedraw();
}

std::string SdlPlatform::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name ? info.name : "unknown";
}

void SdlPlatform::SetTableColor(Color c) {
    if (draw_) draw_->SetTableColor(c);
}

Vec2 SdlPlatform::WindowToScreen(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    float kx = ww > 0 ? static_cast<float>(dw) / ww : 1, ky = wh > 0 ? static_cast<float>(dh) / wh : 1;
    // Pixel centres, with y turned to run upwards from the bottom edge.
    return {(x + 0.5f) * kx, static_cast<float>(dh) - (y + 0.5f) * ky};
}

int SdlPlatform::FingerFor(int64_t sdl_finger, bool allocate) {
    if (auto it = fingers_.find(sdl_finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The smallest id no finger holds, so ids stay small and are reused as fingers lift.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : fingers_) taken = taken || v == id;
        if (!taken) break;
    }
    fingers_[sdl_finger] = id;
    return id;
}

void SdlPlatform::SetPaused(Application& app, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    app.ReportPause(paused);
}

void SdlPlatform::HandleEvent(const SDL_Event& e, Application& app) {
    EventSystem* input = EventSystem::current();
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_DISPLAYEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
        e.type == SDL_RENDER_DEVICE_RESET)
        display_.reset();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: app.RequestQuit(); break;
        // A phone's lifecycle feeds the same hook as a desktop window's minimise and restore; the will/did
        // pairs arrive together, and the hook hears each change once.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            backgrounded_ = e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND;
            if (!backgrounded_) focused_ = true, minimized_ = false;
            SetPaused(app, backgrounded_);
            break;
        case SDL_APP_LOWMEMORY: app.ReportLowMemory(); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept frame's pixels are gone with the device's textures.
            frame_kept_ = false;
            lost_frame_ = true;
            Pacing::RequestRedraw();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Restoring brings the window back in front, whatever focus events follow.
                    minimized_ = false;
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_CLOSE: app.RequestQuit(); break;
                default: break;
            }
            SetPaused(app, backgrounded_ || minimized_ || !focused_);
            // A resize, expose or restore needs a fresh frame at the new size.
            lost_frame_ = true;
            Pacing::RequestRedraw();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || !input) break;
            Vec2 at = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_RIGHT) {
                if (e.type == SDL_MOUSEBUTTONDOWN) input->SecondaryClick(at);
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks == 2) input->DoubleClick(at);
            else if (e.type == SDL_MOUSEBUTTONDOWN) input->PointerDown(0, at);
            else input->PointerUp(0, at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !input) break;
            // With no button held the mouse only hovers: the dispatcher redraws only when what it is over changes.
            if (e.motion.state & SDL_BUTTON_LMASK)
                input->PointerMove(0, WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            else input->Hover(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !input) break;
            int dw = 1, dh = 1;
            SDL_GetRendererOutputSize(renderer_, &dw, &dh);
            Vec2 pos{e.tfinger.x * dw, (1 - e.tfinger.y) * dh};
            int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input->PointerDown(finger, pos);
            } else if (e.type == SDL_FINGERMOTION) {
                input->PointerMove(finger, pos);
            } else {
                input->PointerUp(finger, pos);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN: HandleKey(e, app); break;
        default: break;
    }
}

void SdlPlatform::HandleKey(const SDL_Event& e, Application&) {
    EventSystem* input = EventSystem::current();
    SDL_Keycode sym = e.key.keysym.sym;
    Uint16 mod = e.key.keysym.mod;
    bool alt = mod & KMOD_ALT;
    bool arrow = sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_TAB;
    // Holding an arrow walks on; holding anything else acts once.
    if (e.key.repeat && !arrow) return;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        if (input) input->Back();
    } else if (sym == SDLK_F3) {
        readout_ = !readout_;
        lost_frame_ = true;
        Pacing::RequestRedraw();
    } else if (fullscreen_keys_ && (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))) {
        ToggleFullscreen();
    } else if (input) {
        KeyPress k;
        k.ctrl = mod & KMOD_CTRL;
        k.alt = alt;
        k.shift = mod & KMOD_SHIFT;
        switch (sym) {
            case SDLK_LEFT: k.key = Key::Left; break;
            case SDLK_RIGHT: k.key = Key::Right; break;
            case SDLK_UP: k.key = Key::Up; break;
            case SDLK_DOWN: k.key = Key::Down; break;
            case SDLK_TAB: k.key = Key::Tab; break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: k.key = Key::Enter; break;
            case SDLK_SPACE: k.key = Key::Space; break;
            case SDLK_z: k.key = Key::Z; break;
            case SDLK_u: k.key = Key::U; break;
            case SDLK_h: k.key = Key::H; break;
            case SDLK_n: k.key = Key::N; break;
            case SDLK_F1: k.key = Key::F1; break;
            case SDLK_F2: k.key = Key::F2; break;
            default: return;
        }
        input->KeyDown(k);
    }
}

const char* SdlPlatform::OrientationHint(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown";
    }
    return "Portrait";
}

void SdlPlatform::SyncScreen() {
    DisplayInfo d = Display();
    Screen& screen = Screen::main();
    // Input is dispatched against the screen model, so it must follow a resize before any event is read.
    if (screen.width != d.width || screen.height != d.height) screen.SetSize(d.width, d.height);
    screen.refreshRate = d.refresh_rate;
    screen.dpi = d.dpi;
    // The orientation the game asks for (portrait on a phone-shaped screen) goes to SDL, which locks a phone's
    // activity to it; a desktop window ignores the hint.
    if (screen.orientation != applied_orientation_) {
        applied_orientation_ = screen.orientation;
        SDL_SetHint(SDL_HINT_ORIENTATIONS, OrientationHint(screen.orientation));
    }
}

void SdlPlatform::PumpEvents(Application& app) {
    SyncScreen();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, app);
    SyncScreen();
    double now = Now();
    if (audio_ && !audio_tried_ && Time::frameCount() > 0 && (!Pacing::hurrying() || now - created_ > 2)) {
        // The sound device waits until start-up's hurry is over, which is when the first screen has been shown.
        audio_tried_ = true;
        if (!audio_->OpenDevice() && &AudioBackend::Current() == audio_.get()) AudioBackend::SetCurrent(nullptr);
        LaunchClock::Stage("audio opened");
    }
    if (audio_) audio_->Update(now - last_pump_);
    last_pump_ = now;
}

void SdlPlatform::WaitForEvents(double timeout) {
    if (timeout == 0) return;
    if (timeout < 0) {
        SDL_WaitEvent(nullptr);
        return;
    }
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(timeout * 1000)));
}

void SdlPlatform::Wake() {
    // SDL_PushEvent may be called from any thread; the event only ends the wait.
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

double SdlPlatform::Now() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void SdlPlatform::SleepUntil(double now_value) {
    double left = now_value - Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

DisplayInfo SdlPlatform::Display() const {
    if (display_) return *display_;
    DisplayInfo d;
    SDL_GetRendererOutputSize(renderer_, &d.width, &d.height);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) d.refresh_rate = mode.refresh_rate;
    float ddpi = 0;
    int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) d.dpi = ddpi;
    d.safe_x = d.safe_y = 0;
    d.safe_width = d.width;
    d.safe_height = d.height;
    // A window covering its display (always so on a phone) keeps clear of what the system draws over it: the
    // display's usable bounds leave out its bars and cut-outs. A desktop window is usable to its edges.
    SDL_Rect usable, win, inside;
    if (index >= 0 && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) &&
        SDL_GetDisplayUsableBounds(index, &usable) == 0) {
        SDL_GetWindowPosition(window_, &win.x, &win.y);
        SDL_GetWindowSize(window_, &win.w, &win.h);
        if (win.w > 0 && win.h > 0 && SDL_IntersectRect(&win, &usable, &inside)) {
            float kx = float(d.width) / float(win.w), ky = float(d.height) / float(win.h);
            d.safe_x = int((inside.x - win.x) * kx);
            d.safe_width = int(inside.w * kx);
            d.safe_height = int(inside.h * ky);
            d.safe_y = d.height - int((inside.y - win.y) * ky) - d.safe_height;  // from the bottom edge
        }
    }
    display_ = d;
    return d;
}

void SdlPlatform::UpdateReadout(double frame_seconds, double draw_seconds) {
    // Smoothed so that the numbers can be read.
    readout_frame_ = readout_frame_ * 0.9 + frame_seconds * 0.1;
    readout_draw_ = readout_draw_ * 0.9 + draw_seconds * 0.1;
    readout_text_ = fmt::format("frame {:.1f} ms  draw {:.1f} ms", readout_frame_ * 1000, readout_draw_ * 1000);
}

void SdlPlatform::DrawFrame(World& world) {
    SyncScreen();
    DrawList list = BuildDrawList(world, Screen::main());
    DrawListed(list, nullptr);
}

void SdlPlatform::DrawListed(const DrawList& frame, const Damage* damage) {
    DisplayInfo d = Display();
    if (!readout_ && frame.screenWidth == d.width && frame.screenHeight == d.height) {
        draw_->Draw(frame, damage);
        return;
    }
    DrawList list = frame;
    list.screenWidth = d.width;
    list.screenHeight = d.height;
    if (readout_) {
        DrawItem text;
        text.kind = DrawKind::Text;
        float s = std::max(1.f, d.height / 960.f);
        text.corners = {Vec2{4 * s, d.height - 24 * s}, Vec2{360 * s, d.height - 24 * s},
                        Vec2{360 * s, d.height - 4 * s}, Vec2{4 * s, d.height - 4 * s}};
        text.color = Color::FromRgba8(255, 255, 160);
        text.text.text = readout_text_;
        text.text.fontSize = 14 * s;
        text.text.font = "DejaVuSansMono";
        text.text.outlineColor = Color::Black();
        text.text.outlineWidth = 1;
        list.items.push_back(std::move(text));
    }
    draw_->Draw(list, nullptr);  // the readout changes every frame, and a changed size needs all of it
}

void SdlPlatform::Present(World& world) {
    double start = Now();
    DrawFrame(world);
    SDL_RenderPresent(renderer_);
    double end = Now();
    UpdateReadout(start - last_present_, end - start);
    last_present_ = start;
}

bool SdlPlatform::TakeLostFrame() {
    bool lost = lost_frame_;
    lost_frame_ = false;
    return lost;
}

void SdlPlatform::PresentDamage(World&, const DrawList& list, const Damage& damage) {
    double start = Now();
    if (!software_ && KeepsFrameInTexture()) {
        PresentFromTexture(list, damage);
    } else {
        // Only the window's own surface keeps its pixels between frames; a GL back buffer does not.
        bool partial = software_ && !damage.full && !readout_;
        DrawListed(list, partial ? &damage : nullptr);
        if (partial) {
            SDL_RenderFlush(renderer_);
            int h = 0;
            SDL_GetRendererOutputSize(renderer_, nullptr, &h);
            std::vector<SDL_Rect> rects;
            for (const Rect& r : damage.rects)
                rects.push_back({static_cast<int>(r.x), h - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
                                 static_cast<int>(r.height)});
            if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
                SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderPresent(renderer_);
        }
    }
    double end = Now();
    UpdateReadout(start - last_present_, end - start);
    last_present_ = start;
}

bool SdlPlatform::KeepsFrameInTexture() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (frame_texture_ && frame_w_ == w && frame_h_ == h) return true;
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    frame_texture_ = nullptr;
    frame_kept_ = false;
    if (no_frame_texture_ || w <= 0 || h <= 0) return false;
    frame_texture_ = SDL_RenderTargetSupported(renderer_)
                         ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                         : nullptr;
    if (!frame_texture_) {
        // Whole frames then, as before: correct, only dearer.
        Log::Warning("sdl: the frame cannot be kept in a texture ({}); every frame is drawn whole", SDL_GetError());
        no_frame_texture_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(frame_texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
    frame_w_ = w, frame_h_ = h;
    return true;
}

void SdlPlatform::PresentFromTexture(const DrawList& list, const Damage& damage) {
    // The damaged rects are drawn into the kept frame, which then covers the back buffer whole.
    bool partial = frame_kept_ && !damage.full && !readout_;
    SDL_SetRenderTarget(renderer_, frame_texture_);
    DrawListed(list, partial ? &damage : nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    frame_kept_ = true;
}

Pixels SdlPlatform::ReadShown() {
    Pixels out;
    SDL_GetRendererOutputSize(renderer_, &out.width, &out.height);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    int rc = -1;
    if (software_) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba && rgba->w == out.width && rgba->h == out.height) {
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(out.rgba.data() + size_t(y) * size_t(out.width) * 4,
                            static_cast<const uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch,
                            size_t(out.width) * 4);
            rc = 0;
        }
        if (rgba) SDL_FreeSurface(rgba);
    } else if (frame_texture_ && frame_kept_) {
        SDL_SetRenderTarget(renderer_, frame_texture_);
        rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (rc != 0) out = {};
    return out;
}

Pixels SdlPlatform::Capture(World& world) {
    DrawFrame(world);
    Pixels out;
    SDL_GetRendererOutputSize(renderer_, &out.width, &out.height);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        Log::Error("sdl: cannot read the window's pixels ({})", SDL_GetError());
        out = {};
    }
    SDL_RenderPresent(renderer_);
    return out;
}

}  // namespace engine
