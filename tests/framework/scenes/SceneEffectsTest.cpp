// Each stock effect ends when it should, leaves the canvas where it should and completes exactly once, also
// when a second effect takes over the scene before the first has ended.
#include "SceneFixture.h"

#include <cmath>

#include "engine/tween/TweenManager.h"
#include "framework/ScenesManager/SceneEffects.h"

namespace scenes_test {

using Corvinel::ScenesManager::SceneEffect;
using Corvinel::ScenesManager::SceneEffects;

// Plays each stock effect from a table of expected lengths and end poses, then has scenes play
// effects through PlayEffect and Popup. A run is checked just before and just after its expected
// end, so an early, late or repeated completion shows in the count kept by the callback. The later
// tests look at what surrounds an effect: the state names in order, the busy flag of Escape, and
// the input tokens that decide whether a scene takes taps. Nothing moves until a test runs the
// harness, so a check placed right after a call sees what that call did at once.
struct EffectCase {
    const char* name;
    SceneEffect effect;
    double length;  // seconds after the delay
    float root_y;   // in units of the reference height
    float scale;    // root scale at the end
    float alpha;    // canvas group alpha at the end
    bool deactivates;
};

class SceneEffectsTest : public SceneFixture, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SceneEffectsTest, EndsOnTimeInPlaceAndCompletesOnce) {
    const EffectCase& c = GetParam();
    engine::Node* object = MakeSceneObject("scene");
    object->SetParent(Default()->node());
    auto* scene = object->AddComponent<BaseScene>();
    engine::Node* root = scene->CanvasRoot();
    ASSERT_EQ(root->name(), "root");
    int calls = 0;
    const double delay = 0.1;
    c.effect(scene, float(delay), [&] { ++calls; });
    // Stops 0.01 s short of the end and then runs 0.02 s, which is more than two frames of 1/120
    // s. For scale_in that means checks at 0.54 s and 0.56 s around an end at 0.55 s, so frame
    // rounding cannot hide a wrong length.
    harness->RunSeconds(delay + c.length - 0.01);
    EXPECT_EQ(calls, 0) << c.name;
    harness->RunSeconds(0.02);
    EXPECT_EQ(calls, 1) << c.name;
    // The table counts in screen heights: -1 for down_out means -1920, one whole screen down.
    EXPECT_NEAR(root->anchoredPosition().y, c.root_y * 1920, 0.5) << c.name;
    EXPECT_NEAR(root->localScale().x, c.scale, 1e-4) << c.name;
    EXPECT_NEAR(root->localScale().y, c.scale, 1e-4) << c.name;
    EXPECT_NEAR(scene->GetCanvasGroup()->alpha, c.alpha, 1e-4) << c.name;
    EXPECT_EQ(object->activeSelf(), !c.deactivates) << c.name;
    EXPECT_FALSE(engine::TweenManager::Get().IsTweening(scene->EffectTag())) << c.name;
    // Runs well past the end, so that a tween left behind would have time to complete a second
    // time.
    harness->RunSeconds(0.5);
    EXPECT_EQ(calls, 1) << c.name;
}

// Values follow the field order of EffectCase: down_out takes 0.35 s, ends one screen down at
// scale 1 and alpha 1, and deactivates the object.
INSTANTIATE_TEST_SUITE_P(
    Stock, SceneEffectsTest,
    ::testing::Values(EffectCase{"delay", SceneEffects::DelayEffect, 0.02, 0, 1, 1, false},
                      EffectCase{"color_in", SceneEffects::ColorFadeInEffect, 0.25, 0, 1, 1, false},
                      EffectCase{"color_out", SceneEffects::ColorFadeOutEffect, 0.25, 0, 1, 0, true},
                      EffectCase{"down_in", SceneEffects::DownFadeInEffect, 0.35, 0, 1, 1, false},
                      EffectCase{"down_out", SceneEffects::DownFadeOutEffect, 0.35, -1, 1, 1, true},
                      EffectCase{"scale_in", SceneEffects::ScaleFadeInEffect, 0.45, 0, 1, 1, false},
                      EffectCase{"scale_out", SceneEffects::ScaleFadeOutEffect, 0.4, 0, 0.85f, 0, true}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(SceneFixture, DownFadeInStartsBelowTheScreenAndOvershootsBeforeSettling) {
    engine::Node* object = MakeSceneObject("scene");
    auto* scene = object->AddComponent<BaseScene>();
    engine::Node* root = scene->CanvasRoot();
    // The odd x of 12 shows that the effect moves the root in y alone and keeps a sideways offset.
    root->SetAnchoredPosition({12, 0});
    SceneEffects::DownFadeInEffect(scene, 0, [] {});
    // No time has run yet, so the start position must be set by the call itself; otherwise the
    // scene would show in place for a frame.
    EXPECT_FLOAT_EQ(root->anchoredPosition().y, -1920);
    EXPECT_FLOAT_EQ(root->anchoredPosition().x, 12);
    harness->RunSeconds(0.25);
    // At 0.25 s of 0.35 s the root stands 5% of the height, 96 units, above its resting place; the
    // last 0.1 s brings it back to 0.
    EXPECT_NEAR(root->anchoredPosition().y, 0.05f * 1920, 1.0);
}

TEST_F(SceneFixture, ATransitionTakingOverFinishesTheRunningOneOnce) {
    auto* play = Open("play");
    int hidden = 0, shown = 0;
    // The listener is added after Open, so states entered while opening are not in the list
    // compared below.
    auto& log = Log(play);
    play->PlayEffect(SceneEffects::DownFadeOutEffect, 0, "Hiding", "Hided", false, [&] { ++hidden; });
    // The hide takes 0.35 s, so it is still running when the next effect starts.
    harness->RunSeconds(0.1);
    EXPECT_EQ(hidden, 0);
    play->node()->SetActive(true);
    play->PlayEffect(SceneEffects::DownFadeInEffect, 0, "Showing", "Showed", true, [&] { ++shown; });
    // No time has run since the second PlayEffect, so that call itself must finish the hide. This
    // is also why "Hided" comes before "Showing" in the log.
    EXPECT_EQ(hidden, 1);
    harness->RunSeconds(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Hiding", "Hided", "Showing", "Showed"}));
    EXPECT_TRUE(play->GetGraphicRaycaster());
    EXPECT_TRUE(play->raycasters.empty());
    EXPECT_FALSE(Escape()->IsBusying());
}

// A scene with its own animation completes through the hook instead of the stock effect.
struct CustomScene : BaseScene {
    // Keeps the completion callback so that the test decides when the opening ends.
    std::function<void()> pending;
    bool CustomizeOpenEffect(std::function<void()> callback, float) override {
        pending = std::move(callback);
        return true;
    }
};

TEST_F(SceneFixture, ACustomOpenEffectHoldsTheSceneUntilItCallsBack) {
    auto* scene =
        Default()->Popup<CustomScene>(MakeSceneObject("custom"), SceneEffects::ScaleFadeInEffect, {}, {}, 0.8f);
    // One second is longer than the 0.45 s of ScaleFadeInEffect, so the scene would be "Opened" by
    // now if the stock effect had run as well.
    Settle(1);
    EXPECT_EQ(scene->SceneState, "Opening");
    EXPECT_TRUE(Escape()->IsBusying());
    EXPECT_FALSE(scene->GetGraphicRaycaster());
    scene->pending();
    scene->pending();  // a second call changes nothing
    EXPECT_EQ(scene->SceneState, "Opened");
    EXPECT_FALSE(Escape()->IsBusying());
    EXPECT_TRUE(scene->GetGraphicRaycaster());
}

TEST_F(SceneFixture, InputTokensTurnInputBackOnOnlyWhenTheLastIsDeleted) {
    auto* play = Open("play");
    // AppendGraphicRaycaster writes a token into each string. The two must differ, or giving back
    // one would release the other.
    std::string a, b;
    play->AppendGraphicRaycaster(a);
    play->AppendGraphicRaycaster(b);
    EXPECT_NE(a, b);
    // A token nobody holds must release nothing, and after a is given back b alone still keeps
    // input off.
    play->DeleteGraphicRaycaster("not-held");
    play->DeleteGraphicRaycaster(a);
    EXPECT_FALSE(play->GetGraphicRaycaster());
    play->DeleteGraphicRaycaster(b);
    EXPECT_TRUE(play->GetGraphicRaycaster());
    play->AppendGraphicRaycaster(a);
    // Clearing drops the token in a without it being handed back, and input must return just the
    // same.
    play->ClearGraphicRaycasters();
    EXPECT_TRUE(play->GetGraphicRaycaster());
    EXPECT_TRUE(play->raycasters.empty());
}

TEST_F(SceneFixture, AHiddenSceneTakesNoTapUntilItsEffectEnds) {
    auto* play = Open("play");
    int clicks = 0;
    play->node()->Find("main_canvas/root/button")->GetComponent<engine::Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    play->PlayEffect(SceneEffects::ColorFadeInEffect, 0, "Showing", "Showed", true, {});
    Clicked(play->node());
    EXPECT_EQ(clicks, 0);
    // Longer than the 0.25 s fade, so the same tap now reaches the button.
    Settle(0.3);
    Clicked(play->node());
    EXPECT_EQ(clicks, 1);
}

}  // namespace scenes_test
