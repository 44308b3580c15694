// The step queue: hold tokens, the order in which methods are taken, following a scene back to "Showed",
// timed busy periods with the back key and the pointer dispatcher; and the running and delay helpers.
#include "SceneFixture.h"

#include "framework/MyDelayHelper.h"
#include "framework/MyRunningHelper.h"
#include "framework/MySystemHelper.h"

namespace scenes_test {

using Corvinel::Helpers::MyStackHelper;

TEST_F(SceneFixture, HoldTokensStopTheQueueUntilRemoved) {
    int shown = 0;
    // A string adds a hold token and a callable adds a step; a step is not taken while a token is
    // present.
    MyStackHelper::AppendStack("treasure_box");
    MyStackHelper::AppendStack([&] {
        ++shown;
        return true;
    });
    MyStackHelper::UpdateStack();
    EXPECT_EQ(shown, 0);
    MyStackHelper::DeleteStack("treasure_box");
    MyStackHelper::UpdateStack();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(MyStackHelper::GetStackMethods().empty());
}

// A step returns true when it has put something on screen, which ends the update, and false to let
// the next step be tried at once. Here 1 is skipped, 2 presents, and 3 stays queued.
TEST_F(SceneFixture, MethodsWithNothingToShowAreSkippedUntilOnePresents) {
    std::vector<int> ran;
    MyStackHelper::AppendStack([&] {
        ran.push_back(1);
        return false;
    });
    MyStackHelper::AppendStack([&] {
        ran.push_back(2);
        return true;
    });
    MyStackHelper::AppendStack([&] {
        ran.push_back(3);
        return true;
    });
    MyStackHelper::UpdateStack();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MyStackHelper::GetStackMethods().size(), 1u);
    MyStackHelper::ClearStack();
    MyStackHelper::UpdateStack();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(SceneFixture, AFollowedSceneReleasesOneStepEachTimeItIsShownAgain) {
    auto* play = Open("play");
    std::vector<engine::Handle<BaseScene>> dialogs;
    int steps = 0;
    // The steps capture locals by reference, so they must have run or been cleared before the test
    // returns. Each one covers the play scene with a dialog.
    for (int i = 0; i < 3; ++i)
        MyStackHelper::AppendStack([&] {
            ++steps;
            dialogs.emplace_back(Pop("dialog"));
            return true;
        });
    // The scene is already shown, so following it takes the first step immediately.
    MyStackHelper::BanndingScene(play);
    EXPECT_EQ(steps, 1);  // advanced at once
    for (int round = 1; round <= 2; ++round) {
        Settle();
        Default()->Close({}, {}, {}, 0.8f);
        harness->RunSeconds(0.025);
        ASSERT_EQ(play->SceneState, "Showed");
        // The scene is shown 0.02 s after the close and the pause adds 0.4 s, so the step is due
        // at about 0.42 s. This check falls at 0.375 s and the next at 0.435 s.
        harness->RunSeconds(0.35);
        EXPECT_EQ(steps, round) << "the queue waits 0.4 s after the scene is shown";
        harness->RunSeconds(0.06);
        EXPECT_EQ(steps, round + 1);
    }
    EXPECT_TRUE(MyStackHelper::GetStackMethods().empty());
}

TEST_F(SceneFixture, ASceneCoveredAgainWithinThePauseDoesNotAdvanceTheQueue) {
    auto* play = Open("play");
    int steps = 0;
    MyStackHelper::AppendStack([&] {
        ++steps;
        return true;
    });
    // Without this token, following the scene would take the step at once and the test could not
    // observe the pause.
    MyStackHelper::AppendStack("hold");
    MyStackHelper::BanndingScene(play);
    // Removing a token does not advance the queue by itself, so the step is still waiting when the
    // dialog opens.
    MyStackHelper::DeleteStack("hold");
    Pop("dialog");
    Settle();
    Default()->Close({}, {}, {}, 0.8f);
    harness->RunSeconds(0.1);
    Pop("other");  // the play screen is hidden again before the pause ends
    // Runs past the moment the first pause would have ended, to show that the step was dropped
    // from that pause and not just late.
    harness->RunSeconds(0.5);
    EXPECT_EQ(steps, 0);
}

TEST_F(SceneFixture, BackDuringTheFollowPauseDoesNothing) {
    auto* play = Open("play");
    int backs = 0;
    play->OnEscClick = [&] { ++backs; };
    MyStackHelper::BanndingScene(play);
    Pop("dialog");
    Settle();
    Default()->Close({}, {}, {}, 0.8f);
    // At 0.1 s the show effect of 0.02 s is over, so it is the follow pause that holds the key
    // here.
    harness->RunSeconds(0.1);
    harness->PressBack();
    harness->RunFrames(1);
    EXPECT_EQ(backs, 0);
    // Brings the total past 0.42 s, when the pause has ended and the key reaches the scene again.
    harness->RunSeconds(0.4);
    harness->PressBack();
    harness->RunFrames(1);
    EXPECT_EQ(backs, 1);
}

TEST_F(SceneFixture, InputBusyBlocksBackAndPointerUntilItEnds) {
    Open("play");
    bool done = false;
    MyStackHelper::AppendInputBusy(0.3f, [&] { done = true; });
    EXPECT_TRUE(Escape()->IsBusying());
    EXPECT_FALSE(engine::EventSystem::current()->enabled());
    // The checks at 0.29 s and 0.31 s enclose the 0.3 s period. The callback, the back key and the
    // pointer are all released by the second one.
    harness->RunSeconds(0.29);
    EXPECT_FALSE(done);
    harness->RunSeconds(0.02);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Escape()->IsBusying());
    EXPECT_TRUE(engine::EventSystem::current()->enabled());

    std::string token;
    // This form has no time limit: input stays blocked until the same token is deleted.
    MyStackHelper::AppendInputBusy(token);
    EXPECT_FALSE(engine::EventSystem::current()->enabled());
    MyStackHelper::DeleteInputBusy(token);
    EXPECT_TRUE(engine::EventSystem::current()->enabled());
}

TEST_F(SceneFixture, BusyTokensGoToAPluggedInputGate) {
    std::vector<std::string> gate;
    // The first function receives a token when a busy period starts and the second when it ends,
    // so the vector mirrors the tokens in force.
    MyStackHelper::hand_gate = {[&](const std::string& k) { gate.push_back(k); },
                                [&](const std::string& k) { std::erase(gate, k); }};
    std::string token;
    MyStackHelper::AppendInputBusy(token);
    EXPECT_EQ(gate, std::vector<std::string>{token});
    MyStackHelper::DeleteInputBusy(token);
    EXPECT_TRUE(gate.empty());
}

TEST_F(SceneFixture, ADelayStepPausesTheQueue) {
    int after = 0;
    MyStackHelper::AppendDelayStack(0.5f);
    MyStackHelper::AppendStack([&] {
        ++after;
        return true;
    });
    // Takes the delay step, which holds the queue for 0.5 s.
    MyStackHelper::UpdateStack();
    EXPECT_EQ(after, 0);
    MyStackHelper::UpdateStack();  // held meanwhile
    EXPECT_EQ(after, 0);
    harness->RunSeconds(0.49);
    EXPECT_EQ(after, 0);
    harness->RunSeconds(0.02);
    // Nobody called UpdateStack after the delay: the delay step removes its own token and advances
    // the queue itself.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(MyStackHelper::stack_strings.empty());
}

TEST_F(SceneFixture, RunningStepsChainThroughTheirContinuations) {
    using Corvinel::Helpers::MyRunningHelper;
    std::vector<int> ran;
    std::function<void()> held;
    // The list is static, so steps left from elsewhere would otherwise run ahead of these.
    MyRunningHelper::running_methods.clear();
    MyRunningHelper::AppendRunning([&](std::function<void()> next) {
        ran.push_back(1);
        next();
    });
    MyRunningHelper::AppendRunning([&](std::function<void()> next) {
        ran.push_back(2);
        // Keeps the continuation without calling it, so the chain stops after step 2 until held()
        // is called, and step 3 runs inside that call.
        held = next;
    });
    MyRunningHelper::AppendRunning([&](std::function<void()> next) {
        ran.push_back(3);
        next();
    });
    MyRunningHelper::StartRunning();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    held();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    MyRunningHelper::StartRunning();  // empty: nothing
}

TEST_F(SceneFixture, DelayedActionsRunOnceAfterTheirDeadlineAndReplaceTheirNamesake) {
    using Corvinel::Helpers::MyDelayHelper;
    Corvinel::Helpers::MySystemHelper::Reset();
    int first = 0, second = 0;
    MyDelayHelper::DelayRunning("prompt", 1.0f, [&] { ++first; });
    // The same name replaces the pending action, so one node remains under "delays" and the first
    // counter stays at 0.
    MyDelayHelper::DelayRunning("prompt", 1.0f, [&] { ++second; });
    EXPECT_EQ(harness->Find("delays")->childCount(), 1u);
    harness->RunSeconds(0.9);
    EXPECT_EQ(second, 0);
    // Brings the time to 1.1 s, past the 1.0 s deadline.
    harness->RunSeconds(0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    harness->RunSeconds(1);
    EXPECT_EQ(second, 1);
    // The node goes away once its action has run, which frees the name.
    EXPECT_EQ(harness->Find("delays/prompt"), nullptr);
}

}  // namespace scenes_test
