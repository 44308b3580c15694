// Routines: timing of each wait, nesting, and that nothing resumes after a stop, deactivation or destroy.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Steps a real FrameLoop over a World by hand, with fixed time steps, so tests can state the exact
// frame on which a routine resumes. Routines start on the shared owner component and report
// through pointers into the test body, which is then checked between calls to Frames. Time is
// global to the process, so SetUp resets it before each test, and cases that loop inside one test
// reset it again. Frames defaults to 1/120 s per step; tests pass a larger step where round
// numbers are easier to follow.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void Frames(int n, double dt = 1.0 / 120) {
        for (int i = 0; i < n; ++i) loop.Step(dt);
    }
    World world;
    FrameLoop loop{world};
    Node* node = world.CreateNode("owner");
    Component* owner = node->AddComponent<Component>();
};

Routine WaitThenMark(double seconds, uint64_t* frame) {
    co_await Wait(seconds);
    *frame = Time::frameCount();
}

TEST_F(RoutineTest, TimedWaitResumesOnFirstFrameAtOrAfterIt) {
    struct Case {
        double wait, dt;
        uint64_t frame;
    };
    // The first and third rows put the deadline right on a frame (36/120 = 0.3 and 3 * 0.1 = 0.3),
    // where a rounding slip would give one frame too many. With 0.25 at steps of 0.1, frame 2 is
    // at 0.2 and too early, so it is frame 3. A zero wait still suspends until frame 1.
    for (Case c : {Case{0.3, 1.0 / 120, 36}, Case{0.25, 0.1, 3}, Case{0.3, 0.1, 3}, Case{0.0, 0.1, 1}}) {
        Time::Reset();
        uint64_t frame = 0;
        owner->StartRoutine(WaitThenMark(c.wait, &frame));
        // Zero doubles as "not resumed yet", which works because frames count from 1; the cap of
        // 100 keeps a routine that never resumes from hanging the test.
        for (int i = 0; i < 100 && frame == 0; ++i) loop.Step(c.dt);
        EXPECT_EQ(frame, c.frame) << "wait " << c.wait << " dt " << c.dt;
    }
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    uint64_t game = 0, real = 0;
    Time::setTimeScale(0.5);
    owner->StartRoutine(WaitThenMark(0.1, &game));
    // The pointer goes in as a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures live in the lambda object, a temporary that is gone before the routine
    // resumes.
    owner->StartRoutine([](uint64_t* f) -> Routine {
        co_await WaitRealtime(0.1);
        *f = Time::frameCount();
    }(&real));
    // Each frame is 0.01 s of real time but 0.005 s of game time at half scale, so 0.1 s takes 10
    // frames for the realtime wait and 20 for the scaled one.
    Frames(30, 0.01);
    Time::setTimeScale(1);
    EXPECT_EQ(real, 10u);
    EXPECT_EQ(game, 20u);
}

Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame();
    log->push_back("next:" + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    log->push_back("eof:" + std::to_string(Time::frameCount()));
    // This second wait begins during the end of frame 1, so it must hold until the end of frame 2
    // rather than finish in the phase already running.
    co_await EndOfFrame();
    log->push_back("eof:" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenFrameByFrame) {
    std::vector<std::string> log;
    owner->StartRoutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "next:1", "eof:1", "eof:2"}));
}

Routine Inner(std::vector<int>* log) {
    log->push_back(2);
    co_await Wait(0.05);
    log->push_back(3);
}

Routine Outer(std::vector<int>* log) {
    log->push_back(1);
    // Awaiting Inner runs it at once up to its own wait, which is why 2 is logged before any frame
    // has passed.
    co_await Inner(log);
    log->push_back(4);
    co_await Inner(log);
    log->push_back(5);
}

TEST_F(RoutineTest, NestedRoutineContinuesItsCallerWhenDone) {
    std::vector<int> log;
    owner->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // The 0.05 s wait ends within these six frames of 0.01 s, and then 3, 4 and the next Inner's 2
    // follow in a single resume, with no extra frame between caller and callee.
    Frames(6, 0.01);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 2}));
    Frames(6, 0.01);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 2, 3, 5}));
}

Routine CountFrames(int* count) {
    for (;;) {
        // Counts before waiting, so the total is one for the start plus one for each frame it
        // lived through: 3 after two frames, 5 after four.
        ++*count;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StopAllDeactivateAndDestroyStopResuming) {
    int a = 0, b = 0;
    uint64_t id = owner->StartRoutine(CountFrames(&a));
    owner->StartRoutine(CountFrames(&b));
    Frames(2);
    EXPECT_EQ(a, 3);
    owner->StopRoutine(id);
    EXPECT_FALSE(owner->IsRoutineRunning(id));
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);

    node->SetActive(false);  // deactivation stops every routine of the node
    Frames(2);
    EXPECT_EQ(b, 5);
    // Reactivating the node does not bring stopped routines back; b stays at 5.
    node->SetActive(true);
    Frames(1);
    EXPECT_EQ(b, 5);

    int c = 0;
    owner->StartRoutine(CountFrames(&c));
    world.Destroy(node);
    Frames(3);
    EXPECT_EQ(c, 1);
}

TEST_F(RoutineTest, InactiveNodeStartsNothing) {
    int a = 0;
    node->SetActive(false);
    // Returns 0 in place of an id, and the body does not run even to its first wait. This also
    // relies on a call to a Routine function not running its body by itself.
    EXPECT_EQ(owner->StartRoutine(CountFrames(&a)), 0u);
    EXPECT_EQ(a, 0);
}

Routine StopsItself(Component* self, int* after) {
    self->StopAllRoutines();
    ++*after;  // runs on to the next wait, then the routine is gone
    co_await NextFrame();
    ++*after;
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    int after = 0;
    owner->StartRoutine(StopsItself(owner, &after));
    Frames(3);
    EXPECT_EQ(after, 1);
    // The count shows that the routine was removed, not merely left suspended.
    EXPECT_EQ(owner->routines()->Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    bool done = false;
    owner->StartRoutine([](bool* f, bool* d) -> Routine {
        co_await WaitUntil([f] { return *f; });
        *d = true;
    }(&flag, &done));
    Frames(5);
    EXPECT_FALSE(done);
    // Set between frames, so the routine sees it when the condition is next checked, one frame
    // later.
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitAtMostEndsAtItsDeadlineOrSoonerWhenTheConditionHolds) {
    // The condition is seen on frames that run anyway: the loop is asked to wake for the deadline, not to poll.
    for (bool cut : {false, true}) {
        Time::Reset();
        bool flag = false;
        uint64_t frame = 0;
        owner->StartRoutine([](bool* f, uint64_t* at) -> Routine {
            co_await WaitAtMost(1.0, [f] { return *f; });
            *at = Time::frameCount();
        }(&flag, &frame));
        // The result is dropped, so that requests made before this point don't mix with those the
        // routine makes below.
        Pacing::Take();
        world.RequestRoutineWakes();
        Pacing::Requests asked = Pacing::Take();
        EXPECT_FALSE(asked.frames);
        EXPECT_NEAR(asked.wake_in, 1.0, 1e-9);
        Frames(3, 0.1);
        if (cut) flag = true;
        // Three frames have passed, so a flag set now is seen on frame 4. Otherwise the deadline
        // is frame 10, although ten steps of 0.1 added as doubles come to just under 1.0.
        for (int i = 0; i < 20 && frame == 0; ++i) loop.Step(0.1);
        EXPECT_EQ(frame, cut ? 4u : 10u) << (cut ? "cut short" : "to the deadline");
    }
}

Routine Throws(int* reached) {
    co_await NextFrame();
    throw std::runtime_error("boom");
    ++*reached;
}

TEST_F(RoutineTest, ExceptionStopsOnlyThatRoutine) {
    int reached = 0, other = 0;
    owner->StartRoutine(Throws(&reached));
    // Runs beside the throwing routine on the same component: one count at the start plus three
    // frames gives 4, and it is the one routine left at the end.
    owner->StartRoutine(CountFrames(&other));
    Frames(3);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(other, 4);
    EXPECT_EQ(owner->routines()->Count(), 1u);
}

}  // namespace

namespace {

Routine WaitOnShared(std::shared_ptr<bool> flag, bool* done) {
    auto pred = [flag] { return *flag; };  // named first: it owns a reference
    co_await WaitUntil(pred);
    *done = true;
}

TEST_F(RoutineTest, WaitUntilReleasesItsPredicateWhenTheWaitEnds) {
    auto flag = std::make_shared<bool>(false);
    bool done = false;
    owner->StartRoutine(WaitOnShared(flag, &done));
    // Taken while the routine is suspended, so it includes the references held by its parameter
    // and its predicate.
    long held = flag.use_count();
    Frames(2);
    *flag = true;
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_LT(flag.use_count(), held);  // the routine's copies and the predicate are gone
    // Just the test's own pointer is left, so the finished routine's frame has been destroyed
    // along with all its copies.
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace

namespace {

Routine StepsWhileAlive(Handle<Node> target, int* steps) {
    for (;;) {
        // The loop has no exit of its own; the guard on the handle is what ends it.
        co_await WhileAlive(Wait(0.1), target);
        ++*steps;
    }
}

Routine CallsAndMarks(Handle<Node> target, int* steps, bool* after) {
    co_await StepsWhileAlive(target, steps);
    *after = true;
}

// The guarded wait ends the routine, and the routine awaiting it, as soon as a handle dies: nothing after the
// wait runs again, even while the wait had time left.
TEST_F(RoutineTest, WhileAliveEndsTheWholeRoutineWhenAHandleDies) {
    Node* target = world.CreateNode("target");
    int steps = 0;
    bool after = false;
    owner->StartRoutine(CallsAndMarks(Handle<Node>(target), &steps, &after));
    Frames(30);  // 0.25 s
    EXPECT_EQ(steps, 2);
    // At 0.25 s two waits of 0.1 s are over and the third has about 0.05 s left. The three frames
    // that follow cover 0.025 s, so the routine has to end because of the handle and not because
    // its wait ran out.
    Destroy(target);
    Frames(3);
    EXPECT_EQ(owner->routines()->Count(), 0u);
    Frames(60);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(after);
}

// A stuck routine can be found: each live one is listed with where it was started and what it waits for.
TEST_F(RoutineTest, DescribeNamesWhereEachRoutineStartedAndWhatItWaitsFor) {
    uint64_t frame = 0;
    // Must stay directly above the StartRoutine call: the expected text holds that call's line
    // number, so a line put between them makes the test fail.
    const int line = __LINE__ + 1;
    owner->StartRoutine(WaitThenMark(5, &frame));
    auto lines = owner->DescribeRoutines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("RoutineTest.cpp:" + std::to_string(line)), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("waits 5.00 s more"), std::string::npos) << lines[0];
    // 700 frames are about 5.8 s, enough to pass the 5 s wait, after which the routine is no
    // longer listed.
    Frames(700);
    EXPECT_TRUE(owner->DescribeRoutines().empty());
}

}  // namespace
