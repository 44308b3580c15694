// Scene stacks through the real frame loop: state sequences and their timing, drawing orders after each change,
// the dimmer's place and level, and removal of closed scenes.
#include "SceneFixture.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/ScenesManager/SceneEffects.h"

namespace scenes_test {

using Strings = std::vector<std::string>;

namespace {
// The expected orders in this file follow one sum: the manager's base plus 300 for each place in
// the stack, counted from 1. The base is 0 for the back manager, 2500 for the default one and 5000
// for the front one, so the second scene of the default manager gets 2500 + 2 * 300 = 3100. The
// dimmer lies 40 below the top scene.
int Order(BaseScene* s) { return s->GetUICanvas()->sortingOrder; }
}  // namespace

TEST_F(SceneFixture, NavigationOpensABaseSceneThroughOpeningAfterTheDelayEffect) {
    // Calls Navigation directly, so that the state can be seen before any frame has run.
    auto* play = Default()->Navigation(MakeSceneObject("play"), {}, {}, 0.8f);
    auto& log = Log(play);
    EXPECT_EQ(play->SceneState, "Opening");
    EXPECT_FALSE(play->GetGraphicRaycaster());
    EXPECT_TRUE(Escape()->IsBusying());
    // The opening delay is 0.02 s: at 0.01 s the scene is still opening, and at 0.025 s it is
    // open.
    harness->RunSeconds(0.01);
    EXPECT_EQ(play->SceneState, "Opening");
    harness->RunSeconds(0.015);
    EXPECT_EQ(play->SceneState, "Opened");
    EXPECT_TRUE(play->Available());
    EXPECT_TRUE(play->GetGraphicRaycaster());
    EXPECT_FALSE(Escape()->IsBusying());
    // The log was attached after Navigation had already set "Opening", so that state is missing
    // from it.
    EXPECT_EQ(log, Strings{"Opened"});
    EXPECT_FALSE(play->IsPopScene);
    EXPECT_EQ(Order(play), 300 + 2500);
    EXPECT_EQ(play->node()->parent(), Default()->node());
    EXPECT_EQ(harness->Find("_Scene_Manager/default"), Default()->node());
}

TEST_F(SceneFixture, FirstDialogHidesTheBaseAndOpensAtOnceWithTheDimmerBelowIt) {
    auto* play = Open("play");
    auto& play_log = Log(play);
    // The play scene was given no further wait here, and its hide runs alongside the dialog's
    // opening.
    auto* dialog = Pop("dialog");
    auto& dialog_log = Log(dialog);
    EXPECT_TRUE(dialog->IsPopScene);
    EXPECT_EQ(play->SceneState, "Hiding");
    EXPECT_EQ(dialog->SceneState, "Opening");
    EXPECT_EQ(Order(play), 2800);
    EXPECT_EQ(Order(dialog), 3100);
    // The dimmer at 3060 falls between the base at 2800 and the dialog at 3100, so it darkens and
    // blocks the base but not the dialog.
    EXPECT_EQ(Dimmer()->canvas()->sortingOrder, 3100 - 40);
    EXPECT_TRUE(Dimmer()->image()->raycastTarget);

    harness->RunSeconds(0.025);  // both effects are plain 0.02 s delays; the dialog's starts at once
    EXPECT_EQ(play_log, (Strings{"Hiding", "Hided"}));
    EXPECT_EQ(dialog_log, Strings{"Opened"});
    EXPECT_TRUE(play->node()->activeSelf());  // the base stays visible under the dimmer

    // Sampled early in the fade, so the alpha must be strictly between its start of 0 and its
    // target of 0.8.
    float half = Dimmer()->image()->color.a;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 0.8f);
    harness->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Dimmer()->image()->color.a, 0.8f);
}

TEST_F(SceneFixture, SecondDialogOpensAfterAFifthOfASecond) {
    Open("play");
    auto* first = Pop("first");
    Settle();
    auto* second = Pop("second");
    EXPECT_EQ(first->SceneState, "Hiding");
    // A dialog over another dialog waits 0.2 s and then plays its 0.02 s effect, 0.22 s in total.
    // The checks at 0.19 s and 0.23 s stand on either side of that.
    harness->RunSeconds(0.19);
    EXPECT_EQ(second->SceneState, "Opening");
    harness->RunSeconds(0.04);
    EXPECT_EQ(second->SceneState, "Opened");
    EXPECT_EQ(Order(first), 3100);
    EXPECT_EQ(Order(second), 3400);
    EXPECT_EQ(Dimmer()->canvas()->sortingOrder, 3360);
}

TEST_F(SceneFixture, ClosingTheOnlyDialogShowsTheBaseAtOnceAndClearsTheDimmer) {
    auto* play = Open("play");
    auto* dialog = Pop("dialog");
    Settle();
    // The logs are attached after settling, so they hold just the states caused by the close.
    auto& play_log = Log(play);
    auto& dialog_log = Log(dialog);
    // The scene is destroyed during this test, so its end is checked through a handle, which turns
    // empty, and not through the raw pointer.
    engine::Handle<BaseScene> gone(dialog);

    Default()->Close({}, {}, {}, 0.8f);
    // Closing takes the scene off the stack at once; its node remains until the effect has ended.
    EXPECT_EQ(Default()->SceneCount(), 1);
    EXPECT_EQ(Default()->GetScenesInHierarchy().size(), 2u);  // still closing
    // One below its slot, so a scene that takes over order 3100 is drawn above the one going away.
    EXPECT_EQ(Order(dialog), 3100 - 1);
    EXPECT_EQ(play->SceneState, "Showing");
    harness->RunSeconds(0.025);
    EXPECT_EQ(play_log, (Strings{"Showing", "Showed"}));
    EXPECT_EQ(dialog_log, (Strings{"Closing", "Closed"}));
    // Destruction follows one frame after "Closed".
    harness->RunFrames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Default()->GetScenesInHierarchy().size(), 1u);
    // The dimmer stops catching the pointer well before its fade to 0 is complete, so the base can
    // be used meanwhile.
    EXPECT_FALSE(Dimmer()->image()->raycastTarget);
    Settle(1.1);
    EXPECT_FLOAT_EQ(Dimmer()->image()->color.a, 0.0f);
    EXPECT_EQ(Order(play), 2800);
}

TEST_F(SceneFixture, ClosingTheTopDialogReshowsThePopupBelowAfterItsDelay) {
    Open("play");
    auto* first = Pop("first");
    Settle();
    auto* second = Pop("second");
    Settle();
    Default()->Close({}, {}, {}, 0.8f);
    EXPECT_EQ(first->SceneState, "Showing");
    // The popup below is shown again after 0.2 s plus the 0.02 s effect: still "Showing" at 0.2 s,
    // "Showed" at 0.23 s.
    harness->RunSeconds(0.2);
    EXPECT_EQ(first->SceneState, "Showing");
    harness->RunSeconds(0.03);
    EXPECT_EQ(first->SceneState, "Showed");
    EXPECT_EQ(Order(first), 3100);
    EXPECT_EQ(Dimmer()->canvas()->sortingOrder, 3060);
    (void)second;
}

TEST_F(SceneFixture, ClosingAMiddleSceneRemovesItWithoutReshowingOrRenumbering) {
    auto* play = Open("play");
    auto* first = Pop("first");
    Settle();
    auto* second = Pop("second");
    Settle();
    auto& play_log = Log(play);
    auto& second_log = Log(second);
    EXPECT_TRUE(Default()->Close(first));
    EXPECT_EQ(first->SceneState, "Closing");
    EXPECT_FALSE(Default()->Close(first));  // no longer stacked
    Settle(0.1);
    EXPECT_TRUE(play_log.empty());
    EXPECT_TRUE(second_log.empty());
    // The scene is now second in the stack but keeps the order of its former third place, 2500 + 3
    // * 300 = 3400. Renumbering would have given 3100.
    EXPECT_EQ(Order(second), 3400);
    EXPECT_EQ(Default()->GetScenes(), (std::vector<BaseScene*>{play, second}));
    // A null scene is refused with false.
    EXPECT_FALSE(Default()->Close(nullptr));
}

TEST_F(SceneFixture, ClearClosesEveryStackedSceneAndReshowsNone) {
    auto* play = Open("play");
    auto* dialog = Pop("dialog");
    Settle();
    auto& play_log = Log(play);
    auto& dialog_log = Log(dialog);
    Default()->Clear();
    EXPECT_EQ(Default()->SceneCount(), 0);
    EXPECT_EQ(Default()->GetTopScene(), nullptr);
    Settle(0.1);
    // No "Showing" appears between the two states: the base is not shown again when the dialog
    // above it goes.
    EXPECT_EQ(play_log, (Strings{"Closing", "Closed"}));
    EXPECT_EQ(dialog_log, (Strings{"Closing", "Closed"}));
    EXPECT_TRUE(Default()->GetScenesInHierarchy().empty());
    EXPECT_EQ(Default()->node()->childCount(), 0u);

    Default()->Close({}, {}, {}, 0.8f);  // an empty stack: nothing happens
    EXPECT_EQ(Default()->SceneCount(), 0);
}

TEST_F(SceneFixture, NavigationReplacesTheWholeStack) {
    auto* play = Open("play");
    auto* dialog = Pop("dialog");
    Settle();
    // Both old scenes are destroyed by the navigation, so handles are needed to check them
    // afterwards.
    engine::Handle<BaseScene> a(play), b(dialog);
    auto* next = Open("next");
    Settle(0.1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(Default()->GetScenes(), std::vector<BaseScene*>{next});
    // The new scene takes the first place again, 2500 + 300.
    EXPECT_EQ(Order(next), 2800);
}

TEST_F(SceneFixture, AHideEffectRaisesTheNewSceneAboveItsSlot) {
    auto* play = Open("play");
    (void)play;
    auto* first = Pop("first", Corvinel::ScenesManager::SceneEffects::DelayEffect);
    // The lift depends on the kind of scene being covered: 50 over a base scene, here giving 3150,
    // and 10 over a pop-up, giving 3410 below.
    EXPECT_EQ(Order(first), 3100 + 50);  // above a base scene
    Settle();
    auto* second = Pop("second", Corvinel::ScenesManager::SceneEffects::DelayEffect);
    EXPECT_EQ(Order(second), 3400 + 10);  // above a pop-up
}

TEST_F(SceneFixture, BackgroundCanvasIsDrawnThirtyBelowTheMainCanvas) {
    auto* play = Default()->Navigation(MakeSceneObject("play", true), {}, {}, 0.8f);
    // The background canvas is assigned by hand after the scene was opened, so the layers have to
    // be updated again before its order is right.
    play->BackgroundCanvasUI = play->node()->Find("background_canvas")->GetComponent<engine::Canvas>();
    Default()->UpdateLayer(0.8f);
    EXPECT_EQ(play->BackgroundCanvasUI->sortingOrder, 2800 - 30);
    auto* front = MySceneManager::GetFront()->Navigation(MakeSceneObject("loading"), {}, {}, 0.8f);
    EXPECT_EQ(Order(front), 300 + 5000);
    auto* back = MySceneManager::GetBack()->Navigation(MakeSceneObject("back"), {}, {}, 0.8f);
    EXPECT_EQ(Order(back), 300);
    // The dimmer is shared by the managers: the back scene opened last, at 300, does not pull it
    // down from the front scene's 5260.
    EXPECT_EQ(Dimmer()->canvas()->sortingOrder, 5300 - 40);  // the highest of all managers
}

TEST_F(SceneFixture, StayDownParksTheUpperScenesAndStayNormalPutsThemBack) {
    auto* play = Open("play");
    auto* first = Pop("first");
    Settle();
    auto* second = Pop("second");
    Settle();
    auto& play_log = Log(play);
    auto& first_log = Log(first);

    // The named scene is closed, while the one between it and the base is parked in hidings with
    // its node inactive. The base becomes the top and is shown.
    Default()->StayDownScene(second);
    EXPECT_EQ(Default()->GetScenes(), std::vector<BaseScene*>{play});
    EXPECT_EQ(Default()->hidings.size(), 1u);
    EXPECT_FALSE(first->node()->activeSelf());
    EXPECT_EQ(second->SceneState, "Closing");
    Settle(0.1);
    EXPECT_EQ(play_log, (Strings{"Showing", "Showed"}));
    // Parking sends the scene no state changes.
    EXPECT_TRUE(first_log.empty());
    EXPECT_EQ(Default()->GetScenesInHierarchy(), std::vector<BaseScene*>{play});

    // The parked scene returns to the top of the stack, its node is active again, and it goes
    // through a normal show.
    Default()->StayNormalScene();
    EXPECT_EQ(Default()->GetScenes(), (std::vector<BaseScene*>{play, first}));
    EXPECT_TRUE(Default()->hidings.empty());
    EXPECT_TRUE(first->node()->activeSelf());
    Settle(0.1);
    EXPECT_EQ(first_log, (Strings{"Showing", "Showed"}));
    // The base hears "Hiding" but no hide effect follows, hence no "Hided".
    EXPECT_EQ(play_log, (Strings{"Showing", "Showed", "Hiding"}));
    EXPECT_EQ(play->SceneState, "Showed");  // notified only
    EXPECT_EQ(Dimmer()->canvas()->sortingOrder, Order(first) - 40);
}

TEST_F(SceneFixture, HidingPlaysAHideWithoutTouchingTheStack) {
    auto* play = Open("play");
    auto& log = Log(play);
    Default()->Hiding(play);
    Settle(0.1);
    EXPECT_EQ(log, (Strings{"Hiding", "Hided"}));
    EXPECT_EQ(Default()->GetScenes(), std::vector<BaseScene*>{play});
}

TEST_F(SceneFixture, CloseByClassTakesTheFirstSceneOfExactlyThatClass) {
    struct Special : BaseScene {};
    Open("play");
    auto* special = Pop<Special>("special");
    Settle();
    EXPECT_TRUE(Default()->Close<Special>());
    EXPECT_EQ(special->SceneState, "Closing");
    // The scene is still playing its closing effect, but it has left the stack and is no longer
    // found.
    EXPECT_FALSE(Default()->Close<Special>());
}

TEST_F(SceneFixture, SceneAgeGrowsWithUnscaledTime) {
    auto* play = Open("play");
    double before = play->TimeSinceSceneLoad;
    // With scaled time stopped, growth can come from unscaled time alone. Twelve frames make 0.1
    // s, so a frame of the harness lasts 1/120 s. The scale is global and is put back before the
    // check.
    engine::Time::setTimeScale(0);
    harness->RunFrames(12);
    engine::Time::setTimeScale(1);
    EXPECT_NEAR(play->TimeSinceSceneLoad - before, 0.1, 1e-9);
}

}  // namespace scenes_test
