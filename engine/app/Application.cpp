// Frame pacing: while anything animates, frames run at the target rate; otherwise the loop blocks until the
// next input event or the earliest timed wake-up, so an idle game uses no CPU.
#include "engine/app/Application.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/app/LaunchClock.h"
#include "engine/core/Log.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiStages.h"

namespace engine {

namespace {
std::atomic<bool> g_signal_quit{false};
extern "C" void OnQuitSignal(int) { g_signal_quit = true; }
constexpr double kMaxFrameTime = 0.25;  // a long stall is not replayed as one huge step
constexpr double kMaxHurry = 5;         // seconds
}  // namespace

namespace {
std::atomic<Platform*> g_wake_platform{nullptr};
}

Application::Application(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {
    current_ = this;
    g_wake_platform = platform_.get();
    Time::Reset();
    last_frame_ = platform_->Now();
    DisplayInfo d = platform_->Display();
    Screen& screen = Screen::main();
    screen.SetSize(d.width, d.height);
    screen.safeArea = {float(d.safe_x), float(d.safe_y), float(d.safe_width), float(d.safe_height)};
    screen.refreshRate = d.refresh_rate;
    screen.dpi = d.dpi;
    world_.CreateNode("EventSystem")->AddComponent<EventSystem>();

    InstallUiStages(loop_);
    loop_.tweens = [this] {
        if (woke_) TweenManager::Get().Update(1.0 / FrameRate());
        else TweenManager::Get().Update();
    };
    loop_.draw = [this] { Draw(); };
#ifndef CARDELOOM_RELEASE
    // One line per loop turn: what asked for it and what it drew, to find what keeps an idle game awake.
    if (const char* env = std::getenv("CARDELOOM_TRACE_WAKES"); env && *env && std::string(env) != "0") {
        trace_wakes_ = true;
        World::SetTraceAsks(true);
    }
#endif
}

Application::~Application() {
    TweenManager::Get().KillAll();
    world_.DestroyAll();
    if (current_ == this) current_ = nullptr;
    Platform* mine = platform_.get();
    g_wake_platform.compare_exchange_strong(mine, nullptr);
}

void Application::WakeFromAnyThread() {
    if (Platform* p = g_wake_platform.load()) p->Wake();
}

void Application::InstallSignalHandlers() {
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGINT, OnQuitSignal);
}

void Application::Draw() {
    if (!platform_->DrawsDamage()) {
        platform_->Present(world_);
        LaunchClock::FrameShown();
        return;
    }
    // Hurried frames come faster than the display shows them: the ones between two refreshes are not drawn,
    // and the frame after them draws what they changed.
    if (Hurried() && platform_->Now() - last_present_ < 1.0 / FrameRate()) {
        Pacing::RequestRedraw();
        return;
    }
    // A frame that changed nothing on screen is neither drawn nor shown: timed wake-ups that only find
    // nothing to do cost the walk below and nothing more.
    const double walk_start = trace_wakes_ ? platform_->Now() : 0;
    DrawList list = BuildDrawList(world_, Screen::main());
    const double walked = trace_wakes_ ? platform_->Now() : 0;
    if (platform_->TakeLostFrame()) damage_.Invalidate();
    Damage damage = damage_.Update(list);
    if (trace_wakes_)
        drawn_ = damage.empty() ? "nothing"
                 : damage.full  ? "the whole frame"
                                : fmt::format("{:.0f} px in {} rects", damage.Area(list.screenWidth, list.screenHeight),
                                              damage.rects.size());
    if (!damage.empty()) {
        last_present_ = platform_->Now();
        platform_->PresentDamage(world_, list, damage);
        LaunchClock::FrameShown();
    }
    if (trace_wakes_) {
        const double end = platform_->Now();
        drawn_ += fmt::format(" (frame {:.0f} us: walk {:.0f}, damage and present {:.0f})", (end - frame_start_) * 1e6,
                              (walked - walk_start) * 1e6, (end - walked) * 1e6);
    }
}

void Application::Step() {
    if (trace_wakes_) frame_start_ = platform_->Now();
    platform_->PumpEvents(*this);
    if (g_signal_quit) RequestQuit();
    double dt = fixed_dt_;
    if (!platform_->UsesFixedStep()) {
        double now = platform_->Now();
        // After an idle sleep the whole time asleep counts, so timed waits land when they were asked for.
        dt = slept_ ? std::max(0.0, now - last_frame_) : std::clamp(now - last_frame_, 0.0, kMaxFrameTime);
        woke_ = slept_;
        slept_ = false;
        last_frame_ = now;
    }
    loop_.Step(dt);
    world_.RequestRoutineWakes();
}

bool Application::Hurried() {
    if (!Pacing::hurrying() || platform_->UsesFixedStep()) {
        hurry_since_.reset();
        return false;
    }
    double now = platform_->Now();
    if (!hurry_since_) hurry_since_ = now;
    // Start-up that never ends its hurry must not keep a core busy for ever.
    if (now - *hurry_since_ <= kMaxHurry) return true;
    if (!hurry_expired_) Log::Warning("frames were hurried for {} s; pacing them again", kMaxHurry);
    hurry_expired_ = true;
    return false;
}

int Application::FrameRate() {
    // Frames faster than the display refreshes are never seen.
    int refresh = Screen::main().refreshRate > 0 ? Screen::main().refreshRate : 60;
    return std::max(1, std::min(Time::targetFrameRate(), refresh));
}

void Application::Pace() {
    if (platform_->UsesFixedStep()) {
        Pacing::Take();
        return;
    }
    Pacing::Requests r = Pacing::Take();
    double now = platform_->Now();
    if (trace_wakes_) {
        Log::Info("wake trace: frame {} drew {}; next:{}{} wake in {:.3f} s", Time::frameCount(),
                  drawn_.empty() ? "no list" : drawn_, r.frames ? " frames" : "", r.redraw ? " redraw" : "", r.wake_in);
        drawn_.clear();
    }
    if (r.frames || r.redraw) {
        if (!Hurried()) platform_->SleepUntil(last_frame_ + 1.0 / FrameRate());
        return;
    }
    platform_->WaitForEvents(std::isinf(r.wake_in) ? -1.0 : r.wake_in);
    slept_ = true;
    (void)now;
}

int Application::Run(const RunLimits& limits) {
    long frames = 0;
    while (!quit_requested_) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && Time::time() + 1e-9 >= *limits.seconds) break;
        if (limits.until && limits.until()) break;
        Step();
        ++frames;
        if (quit_requested_) break;
        // A run with a limit must reach it even when nothing moves.
        if (limits.frames || limits.seconds) Pacing::RequestFrames();
        Pace();
    }
    NotifyQuit();
    return 0;
}

void Application::ReportPause(bool paused) { pause_changed.Invoke(paused); }

void Application::NotifyQuit() {
    if (quit_notified_) return;
    quit_notified_ = true;
    quitting.Invoke();
}

}  // namespace engine
