// The phone switch: a flip slides the knob and blends the track over a few frames and reports once; a state
// set quietly (a screen filling in a stored value) jumps straight to its look.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Switch.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(Switch, FlipSlidesTheKnobAndBlendsTheTrackWhileAQuietSetJumps) {
    TweenManager::Get().KillAll();
    World world;
    FrameLoop loop(world);
    loop.tweens = [] { TweenManager::Get().Update(); };
    Node* canvas = MakeCanvas(world, "c");
    Image* hit = AddImage(canvas, "switch", 0, 0, 150, 84);
    Image* track = AddImage(hit->node(), "track", 0, 0, 150, 84);
    Image* knob = AddImage(hit->node(), "knob", 0, 0, 80, 80);
    auto* sw = hit->node()->AddComponent<Switch>();
    sw->knob = knob->node();
    sw->track = track;
    sw->onColor = Color::FromRgba8(0, 200, 0);
    sw->offColor = Color::FromRgba8(150, 150, 150);
    std::vector<bool> reported;
    sw->onValueChanged.AddListener([&](bool on) { reported.push_back(on); });
    loop.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(knob->node()->anchoredPosition().x, sw->offKnobX) << "the off look from the start";
    EXPECT_FLOAT_EQ(track->color.g, sw->offColor.g);

    sw->onClick.Invoke();  // what a tap on the switch does
    EXPECT_TRUE(sw->isOn);
    std::vector<float> xs;
    for (int i = 0; i < 20; ++i) {
        loop.Step(1.0 / 60);
        xs.push_back(knob->node()->anchoredPosition().x);
    }
    EXPECT_GT(xs[3], sw->offKnobX) << "the knob moves on the frames after the tap";
    EXPECT_LT(xs[3], sw->onKnobX) << "and does not jump there";
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
    EXPECT_FLOAT_EQ(xs.back(), sw->onKnobX);
    EXPECT_NEAR(track->color.g, sw->onColor.g, 1e-4);
    EXPECT_EQ(reported, std::vector<bool>{true});

    sw->SetIsOn(false, false);
    EXPECT_FLOAT_EQ(knob->node()->anchoredPosition().x, sw->offKnobX);
    EXPECT_FLOAT_EQ(track->color.r, sw->offColor.r);
    loop.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(knob->node()->anchoredPosition().x, sw->offKnobX) << "no slide left running";
    EXPECT_EQ(reported.size(), 1u);
}

}  // namespace
