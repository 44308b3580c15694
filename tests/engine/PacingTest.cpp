// Frame pacing on a wall clock: animation runs at the display's rate (never the game's higher target), a
// start-up hurry runs frames back to back yet shows them no faster, and a hurry that never ends is dropped.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/render/Damage.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// A simulated wall clock: sleeps jump ahead, work (the slider's) moves it on.
class ClockPlatform : public Platform {
public:
    double t = 0;
    long presents = 0;
    double last_present = -1, shortest_gap = 1e9;

    void PumpEvents(Application&) override {}
    void WaitForEvents(double timeout) override { t += timeout < 0 ? 1 : timeout; }
    double Now() override { return t; }
    void SleepUntil(double when) override { t = std::max(t, when); }
    void Present(World&) override {}
    bool DrawsDamage() const override { return true; }
    void PresentDamage(World&, const DrawList&, const Damage&) override {
        if (last_present >= 0) shortest_gap = std::min(shortest_gap, t - last_present);
        last_present = t;
        ++presents;
    }
    DisplayInfo Display() const override { return {1080, 1920, 60}; }
    bool UsesFixedStep() const override { return false; }
    std::string Name() const override { return "clock"; }
};

// Moves its image one pixel every frame, as a tween does, and costs a millisecond of work doing so.
class Slider : public Component {
public:
    int frames = 0;
    double* clock = nullptr;
    void Update() override {
        ++frames;
        *clock += 0.001;
        node()->SetAnchoredPosition({static_cast<float>(frames % 500), 0});
        Pacing::RequestFrames();
    }
};

class PacingTest : public ::testing::Test {
protected:
    ClockPlatform* clock = nullptr;
    std::unique_ptr<Application> app;
    Slider* slider = nullptr;

    void SetUp() override {
        auto p = std::make_unique<ClockPlatform>();
        clock = p.get();
        app = std::make_unique<Application>(std::move(p));
        Time::setTargetFrameRate(120);
        Node* canvas = MakeCanvas(app->world(), "canvas");
        AddImage(canvas, "table", 0, 0, 1080, 1920);
        slider = AddImage(canvas, "card", 0, 0, 130, 180)->node()->AddComponent<Slider>();
        slider->clock = &clock->t;
    }
    void TearDown() override { Time::setTargetFrameRate(60); }
    // Frames until the clock has run `seconds` further.
    void RunFor(double seconds) {
        double end = clock->t + seconds;
        RunLimits one;
        one.frames = 1;
        while (clock->t < end) app->Run(one);
    }
};

TEST_F(PacingTest, AnimationRunsAtTheDisplaysRateNotTheHigherTarget) {
    RunFor(2);
    EXPECT_LE(slider->frames, 2 * 60 + 2);
    EXPECT_GE(slider->frames, 2 * 60 - 2);
    EXPECT_GE(clock->shortest_gap, 1.0 / 60 - 1e-9);
}

TEST_F(PacingTest, AHurryRunsFramesBackToBackAndShowsThemNoFasterThanTheDisplay) {
    std::optional<Pacing::Hurry> hurry;
    hurry.emplace();
    RunFor(1);
    EXPECT_GT(slider->frames, 500) << "frames are not paced while hurried";
    EXPECT_LE(clock->presents, 61);
    EXPECT_GE(clock->shortest_gap, 1.0 / 60 - 1e-9);
    hurry.reset();
    int before = slider->frames;
    RunFor(1);
    EXPECT_LE(slider->frames - before, 61) << "paced again once the hurry ends";
}

TEST_F(PacingTest, AHurryThatNeverEndsIsDroppedAfterAFewSeconds) {
    Pacing::Hurry hurry;
    RunFor(6);
    int before = slider->frames;
    RunFor(1);
    EXPECT_LE(slider->frames - before, 61);
}

}  // namespace
