// Real SDL events pushed into the queue and pumped by the SDL platform (dummy video driver): mouse and touch
// become the engine's pointer events, Escape the back key, window and quit events the lifecycle calls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "audio/WavFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Pacing.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// Records every pointer event that reaches its node, with the finger that caused it.
class Recorder : public Component,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Each entry is the event's kind followed at once by the pointer id, such as "begin0", in
    // order of arrival, so front() and back() give the first and last thing that happened to the
    // node.
    std::vector<std::string> events;
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Add("begin", d); }
    void OnDrag(PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Add("end", d); }

private:
    // No separator goes between kind and id. The two-finger test relies on this: "begin" has five
    // letters, so substr(5) of "begin3" leaves "3".
    void Add(const char* what, const PointerEventData& d) { events.push_back(what + std::to_string(d.pointerId)); }
};

// Runs an application on a hidden 540 x 960 window without audio, with two recording targets side
// by side. A test pushes SDL events with the static helpers, and nothing reaches a Recorder until
// app->Step() or app->Run() pumps the queue and dispatches the input.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlPlatformOptions opts;
        opts.hidden = true;
        opts.audio = false;
        opts.width = 540, opts.height = 960;
        auto platform = SdlPlatform::Create(opts);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use sdl and
        // app without null checks.
        ASSERT_NE(platform, nullptr) << "the SDL platform needs SDL_VIDEODRIVER=dummy or a display";
        // The address has to be taken before the move below, which leaves the local pointer empty.
        sdl = platform.get();
        app = std::make_unique<Application>(std::move(platform));
        // The event system is looked up on each call, so the hook can be set before one exists and
        // does nothing while there is none.
        app->loop().input = [] {
            if (auto* es = EventSystem::current()) es->Dispatch();
        };
        input = app->world().CreateNode("events")->AddComponent<EventSystem>();
        // Window 540 x 960 with no scaler: the canvas is the screen, one unit per pixel.
        Node* canvas = app->world().CreateNode("canvas");
        canvas->AddComponent<Canvas>();
        // The centres lie at a quarter and three quarters of the 540 px width. At 200 px wide the
        // targets cover x 35..235 and 305..505, so a press on one cannot touch the other.
        left = Target(canvas, "left", 135);
        right = Target(canvas, "right", 405);
        app->Step();
    }

    // Both anchors sit in the canvas's corner, so the position counts in pixels from there and not
    // from the middle. The returned recorder belongs to the node.
    Recorder* Target(Node* canvas, const char* name, float x) {
        Node* n = canvas->CreateChild(name);
        n->SetAnchors({0, 0}, {0, 0});
        n->SetAnchoredPosition({x, 480});
        n->SetSizeDelta({200, 400});
        n->AddComponent<Image>();
        return n->AddComponent<Recorder>();
    }

    // Takes the event by value and SDL copies it into its queue, so a caller may alter its own
    // copy and push it again. SDL_PushEvent returns 1 only when the event was queued; 0 means that
    // a filter dropped it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Coordinates are window pixels counted from the top left. The held flag matters for motion
    // only, where SDL reports buttons as a bit mask; for a button event the state follows from the
    // type.
    static void Mouse(Uint32 type, int x, int y, bool held) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        Push(e);
    }
    // SDL gives touch positions as fractions of the window, not pixels: 0.25 of 540 is 135, the
    // middle of the left target, and 0.75 is 405, the middle of the right one.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }

    // Only app owns anything here: the platform was moved into it, and the event system and
    // recorders live in its world. These pointers are dead once app is destroyed.
    SdlPlatform* sdl = nullptr;
    std::unique_ptr<Application> app;
    EventSystem* input = nullptr;
    Recorder *left = nullptr, *right = nullptr;
};

TEST_F(SdlPlatformTest, MousePressMoveReleaseIsADragWithFingerZero) {
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 480, true);
    app->Step();
    Mouse(SDL_MOUSEMOTION, 150, 470, true);
    app->Step();
    // The last move and the release share one step, so the queue order must survive the pump for
    // "end0" to come last.
    Mouse(SDL_MOUSEMOTION, 175, 460, true);
    Mouse(SDL_MOUSEBUTTONUP, 175, 460, false);
    app->Step();
    ASSERT_FALSE(left->events.empty());
    EXPECT_EQ(left->events.front(), "begin0");
    EXPECT_EQ(left->events.back(), "end0");
    EXPECT_NE(std::find(left->events.begin(), left->events.end(), "drag0"), left->events.end());
    // A press that became a drag must not count as a click as well when it is released.
    EXPECT_EQ(std::find(left->events.begin(), left->events.end(), "click0"), left->events.end());
    EXPECT_TRUE(right->events.empty());
}

TEST_F(SdlPlatformTest, PressAndReleaseInPlaceIsAClickAndHoverCostsNothing) {
    Mouse(SDL_MOUSEMOTION, 405, 300, false);  // no button held: not a pointer event at all
    Mouse(SDL_MOUSEBUTTONDOWN, 405, 480, true);
    // The release is one pixel off on each axis, a wobble too small to start a drag. Comparing the
    // whole list below also rules out stray begin or end entries.
    Mouse(SDL_MOUSEBUTTONUP, 406, 481, false);
    app->Step();
    EXPECT_EQ(right->events, std::vector<std::string>{"click0"});
    EXPECT_TRUE(left->events.empty());
}

TEST_F(SdlPlatformTest, MouseYIsFlippedToScreenPixels) {
    // Window row 100 from the top is screen y 859.5 from the bottom: above both targets (y 280..680).
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 100, true);
    Mouse(SDL_MOUSEBUTTONUP, 135, 100, false);
    app->Step();
    EXPECT_TRUE(left->events.empty());
}

TEST_F(SdlPlatformTest, TwoTouchFingersAreToldApart) {
    Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f);
    app->Step();
    EXPECT_EQ(input->touchCount(), 2);
    // The fingers move 0.05 of 960, or 48 px, in opposite directions, enough to begin a drag on
    // each target.
    Finger(SDL_FINGERMOTION, 1001, 0.25f, 0.45f);
    Finger(SDL_FINGERMOTION, 2002, 0.75f, 0.55f);
    app->Step();
    Finger(SDL_FINGERUP, 1001, 0.25f, 0.45f);
    Finger(SDL_FINGERUP, 2002, 0.75f, 0.55f);
    app->Step();
    ASSERT_FALSE(left->events.empty());
    ASSERT_FALSE(right->events.empty());
    std::string lf = left->events.front().substr(5), rf = right->events.front().substr(5);
    EXPECT_NE(lf, rf);
    EXPECT_NE(lf, "0");  // the mouse keeps finger 0
    EXPECT_NE(rf, "0");
    EXPECT_EQ(left->events.back(), "end" + lf);
    EXPECT_EQ(right->events.back(), "end" + rf);
    EXPECT_EQ(input->touchCount(), 0);
    // A lifted finger's id is free again.
    Finger(SDL_FINGERDOWN, 3003, 0.25f, 0.5f);
    app->Step();
    ASSERT_EQ(input->touchCount(), 1);
    // SDL's id 3003 is new, yet the finger gets the number that 1001 had, so engine ids are reused
    // and do not follow SDL's.
    EXPECT_EQ(std::to_string(input->touches()[0].fingerId), lf);
}

TEST_F(SdlPlatformTest, EscapeAndThePhonesBackKeyAreTheBackKey) {
    int backs = 0;
    input->onBack.AddListener([&] { ++backs; });
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        e.key.repeat = 1;  // a held key repeats, but is one press
        Push(e);
        app->Step();
    }
    EXPECT_EQ(backs, 2);
}

TEST_F(SdlPlatformTest, MinimiseThenRestoreReportsPausedThenResumed) {
    std::vector<bool> seen;
    app->pause_changed.AddListener([&](bool p) { seen.push_back(p); });
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);  // comes with minimising; must not report twice
    app->Step();
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->Step();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Losing focus without being minimised is enough to pause.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    app->Step();
    EXPECT_TRUE(sdl->IsPaused());
}

TEST_F(SdlPlatformTest, APhonesLifecycleReachesTheHooksOfItsDesktopTwinsOnce) {
    std::vector<bool> paused;
    int low = 0, quits = 0;
    app->pause_changed.AddListener([&](bool p) { paused.push_back(p); });
    app->low_memory.AddListener([&] { ++low; });
    auto lifecycle = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    };
    // Going to the background reports the will and the did, and focus is lost with them: one pause.
    lifecycle(SDL_APP_WILLENTERBACKGROUND);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    lifecycle(SDL_APP_DIDENTERBACKGROUND);
    app->Step();
    EXPECT_EQ(paused, (std::vector<bool>{true})) << "as a minimised window";
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // a stray focus event while in the background changes nothing
    app->Step();
    lifecycle(SDL_APP_WILLENTERFOREGROUND);
    lifecycle(SDL_APP_DIDENTERFOREGROUND);
    app->Step();
    EXPECT_EQ(paused, (std::vector<bool>{true, false})) << "as a restored window";
    lifecycle(SDL_APP_LOWMEMORY);
    app->Step();
    EXPECT_EQ(low, 1);
    app->quitting.AddListener([&] { ++quits; });
    lifecycle(SDL_APP_TERMINATING);
    RunLimits limits;
    // The frame limit ends the run even if the quit goes unnoticed, so a failure shows up in the
    // checks and not as a hang.
    limits.frames = 20;
    app->Run(limits);
    EXPECT_TRUE(app->quitRequested()) << "as a closed window";
    // Run has already fired the quitting hook by the time it returns, so this repeated call must
    // not fire it again.
    app->NotifyQuit();
    EXPECT_EQ(quits, 1);
}

TEST_F(SdlPlatformTest, QuitEventRunsTheExitHookOnce) {
    int quits = 0;
    app->quitting.AddListener([&] { ++quits; });
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // Closing a window can bring both events, and here they wait in the queue together; the hook
    // still runs once.
    Window(SDL_WINDOWEVENT_CLOSE);
    RunLimits limits;
    limits.frames = 50;
    EXPECT_EQ(app->Run(limits), 0);
    EXPECT_TRUE(app->quitRequested());
    app->NotifyQuit();
    EXPECT_EQ(quits, 1);
}

TEST_F(SdlPlatformTest, ResizingTheWindowRefitsTheCanvas) {
    Node* fitted = app->world().CreateNode("fitted");
    fitted->AddComponent<Canvas>();
    auto* scaler = fitted->AddComponent<CanvasScaler>();
    app->Step();
    // The scale is the smaller of width / 1080 and height / 1920; at 540 x 960 both are 0.5.
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 0.5f);
    SDL_SetWindowSize(sdl->window(), 1080, 960);
    app->Step();
    app->Step();
    EXPECT_EQ(Screen::main().width, 1080);
    EXPECT_EQ(Screen::main().height, 960);
    // Height now limits: 960 / 1920, with the canvas centred between side bars.
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(fitted->anchoredPosition().x, 540);
    SDL_SetWindowSize(sdl->window(), 432, 960);
    app->Step();
    // Width limits now: 432 / 1080 is 0.4, below the 0.5 that the height would allow.
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 0.4f);
    // Below the minimum the window stops shrinking, so the table always has room to lay out.
    SDL_SetWindowSize(sdl->window(), 200, 150);
    app->Step();
    EXPECT_GE(Screen::main().width, 400);
    EXPECT_GE(Screen::main().height, 400);
}

TEST_F(SdlPlatformTest, SigtermQuitsThroughTheEventQueue) {
    int quits = 0;
    app->quitting.AddListener([&] { ++quits; });
    // By default this signal would end the test process, so getting past this line already shows
    // that it is handled.
    std::raise(SIGTERM);
    RunLimits limits;
    limits.frames = 50;
    app->Run(limits);
    // NotifyQuit is not called in this test, so the one count comes from Run itself.
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app->quitRequested());
}

}  // namespace

namespace {

TEST(SdlPlatformAudio, TheSoundDeviceOpensOnceStartUpsHurryIsOver) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlPlatformOptions opts;
    opts.hidden = true;
    opts.width = 540, opts.height = 960;
    // The hurry lasts as long as this object lives; the optional lets the test end it midway with
    // reset().
    std::optional<Pacing::Hurry> start_up;
    start_up.emplace();
    auto platform = SdlPlatform::Create(opts);
    ASSERT_NE(platform, nullptr);
    SdlAudio* audio = platform->audio();
    ASSERT_NE(audio, nullptr);
    Application app(std::move(platform));
    // Several frames pass, so it is the hurry that holds the device back and not merely the first
    // frame.
    for (int i = 0; i < 3; ++i) app.Step();
    EXPECT_FALSE(audio->DeviceOpen());
    // A sound asked for meanwhile waits in the mixer rather than being lost.
    ASSERT_EQ(&AudioBackend::Current(), audio);
    VoiceId v = audio->Play(fixture::Clip("deal", 0.5), {});
    EXPECT_TRUE(audio->IsPlaying(v));
    start_up.reset();
    app.Step();
    if (!audio->DeviceOpen()) GTEST_SKIP() << "the dummy audio driver is missing";
    // Opening the device must not swap the backend, or voice ids handed out earlier would refer to
    // another mixer.
    EXPECT_EQ(&AudioBackend::Current(), audio);
}

}  // namespace
