// Single tweens on nodes: timing and exact ends, default ease, delay, loops, unscaled time, kill and
// complete, lost targets, turns, and the manager's lookups.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Pacing.h"

using namespace engine;

namespace {

// Plays tweens on scene nodes in steps of 1/120 s and checks values and callbacks at chosen
// frames. Tweens are made through the static functions of Tween and held by the one shared
// TweenManager, whose Update the fixture's loop calls in each Step; a test then reads the node or
// a variable that a callback has set. Durations are whole numbers of steps, so 0.25 s is 30 frames
// and the counts passed to Frames are exact. Callbacks capture test locals by reference, so those
// locals have to outlive the frames in which the callbacks can run.
class TweenTest : public TweenTestBase {};

TEST_F(TweenTest, LandsExactlyOnItsEndValueInTheFrameItsTimeEnds) {
    node->SetLocalPosition({0, 0, 0});
    // Awkward values whose float interpolation would not land on them by itself.
    const Vec3 to{123.456f, -0.1f, 7.77f};
    bool completed = false;
    Tween::LocalMove(node, to, 0.25)->OnComplete([&] { completed = true; });
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0)) << "nothing moves in the frame of creation";
    // One frame short of the end: after 29 of 30 frames the default ease has covered 1 - (1/30)^2,
    // about 0.9989 of the way, so the position is close to the target but still differs from it.
    Frames(29);
    EXPECT_FALSE(completed);
    EXPECT_NE(node->localPosition(), to);
    Frames(1);
    EXPECT_TRUE(completed);
    // Compared without a tolerance on purpose: the last frame has to store the end value itself,
    // not the result of the interpolation.
    EXPECT_EQ(node->localPosition(), to);
    EXPECT_FALSE(TweenManager::Get().IsTweening(node));
}

// A routine moves the card and waits as long as the move; the move must be over when the routine goes on.
Routine MoveHomeThenLook(Handle<Node> card, float* seen) {
    // The tween needs no handle here, because the manager keeps it running while the routine is
    // suspended.
    Tween::LocalMoveX(card.get(), 10.3f, 0.25);
    co_await Wait(0.25);
    // The node may be destroyed during the wait, so the handle is tested again after the routine
    // resumes.
    if (card) *seen = card->localPosition().x;
}

// Makes a tween after the tween pass of its frame.
class LateMover : public Component {
public:
    // LateUpdate runs after the tween pass, so a move made here gets its first step one frame
    // later. The flag keeps later frames from starting the move again.
    void LateUpdate() override {
        if (!made) Tween::LocalMoveX(node(), 10.3f, 0.25);
        made = true;
    }
    bool made = false;
};

TEST_F(TweenTest, TweenMadeBeforeTheTweenPassMovesInThatFrameAndOneMadeAfterInTheNext) {
    float seen = 0;
    // Started from an Update, in frame 1 of the run: the move lands in frame 30, the wait ends in frame 31.
    struct Starter : Component {
        // Update runs before the tween pass, so the move made by the routine already takes a step
        // in this same frame.
        void Update() override {
            if (!started) StartRoutine(MoveHomeThenLook(node(), seen));
            started = true;
        }
        float* seen = nullptr;
        bool started = false;
    };
    Node* card = world.CreateNode("card2");
    card->AddComponent<Starter>()->seen = &seen;
    Frames(30);
    EXPECT_EQ(card->localPosition().x, 10.3f);
    // The wait counts from the time of frame 1, so 0.25 s have gone by only in frame 31, one frame
    // after the move has landed.
    EXPECT_EQ(seen, 0);
    Frames(1);
    EXPECT_EQ(seen, 10.3f);

    Node* late = world.CreateNode("late");
    late->AddComponent<LateMover>();
    // The tween is made late in the first of these frames, which leaves it 29 passes out of the 30
    // it needs.
    Frames(30);
    EXPECT_LT(late->localPosition().x, 10.3f);
    Frames(1);
    EXPECT_EQ(late->localPosition().x, 10.3f);
}

TEST_F(TweenTest, AfterASleepATweenMadeInTheWakingFrameStartsAtItsStart) {
    // The frame that ends a sleep spans the whole sleep: tweens already running take all of it, one the
    // wake-up makes takes at most one frame of it and so still shows its whole move.
    loop.tweens = [] { TweenManager::Get().Update(1.0 / 60); };
    Node* old_card = world.CreateNode("old");
    Tween::LocalMoveX(old_card, 10, 1.0)->SetEase(Ease::Linear);
    Frames(1);
    struct Starter : Component {
        void Update() override {
            if (!started) Tween::LocalMoveX(node(), 10, 0.5)->SetEase(Ease::Linear);
            started = true;
        }
        bool started = false;
    };
    node->AddComponent<Starter>();
    Frames(1, 2.0);
    EXPECT_EQ(old_card->localPosition().x, 10);
    EXPECT_NEAR(node->localPosition().x, 10 / 30.f, 1e-4);
    Frames(29, 1.0 / 60);
    EXPECT_EQ(node->localPosition().x, 10);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadWhenTheTweenStarts) {
    // The delay takes 30 frames and the move 60 more. The target is absolute, so only the start
    // depends on when the position is read.
    Tween::LocalMoveX(node, 100, 0.5)->SetDelay(0.25);
    node->SetLocalPosition({20, 0, 0});  // moved after creation, before the delay ends
    Frames(30);
    EXPECT_FLOAT_EQ(node->localPosition().x, 20) << "still in its delay";
    // Out-quad gives 1 - (1 - t)^2: at t = 15/60 that is 0.4375, so x is 20 + 35 = 55. A start
    // read at creation would give 43.75 instead.
    Frames(15);  // a quarter of the way in time
    EXPECT_NEAR(node->localPosition().x, 20 + 80 * 0.4375f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(node->localPosition().x, 20 + 80 * 0.75f, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
    Time::setTimeScale(0.5);
    Node* other = world.CreateNode("other");
    // SetUpdate(true) puts this tween on unscaled time. The other one sees half of each step, so
    // 30 frames bring it only 0.125 s of its 0.25 s.
    Tween::LocalMoveX(node, 10, 0.25)->SetUpdate(true);
    Tween::LocalMoveX(other, 10, 0.25);
    Frames(30);
    EXPECT_EQ(node->localPosition().x, 10);
    EXPECT_LT(other->localPosition().x, 10);
    Frames(30);
    EXPECT_EQ(other->localPosition().x, 10);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        // Yoyo ends back at the start after an even number of loops and at the target after an odd
        // number; Restart ends at the target.
        float end;
    };
    for (Case c : {Case{LoopType::Restart, 3, 10}, Case{LoopType::Yoyo, 2, 0}, Case{LoopType::Yoyo, 3, 10}}) {
        // The start is read when the tween starts, so without this reset a case that follows one
        // ending at 10 would move from 10 to 10.
        node->SetLocalPosition({0, 0, 0});
        int steps = 0, done = 0;
        std::vector<float> at_half;
        auto t = Tween::LocalMoveX(node, 10, 0.1)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type);
        t->OnStepComplete([&] { ++steps; })->OnComplete([&] { ++done; });
        // A loop lasts 12 frames. Stopping after 6 reads the middle, which is 5 in both directions
        // because the ease is linear.
        for (int l = 0; l < c.loops; ++l) {
            Frames(6);
            at_half.push_back(node->localPosition().x);
            Frames(6);
        }
        // The step callback also runs for the last loop, together with the single completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(node->localPosition().x, c.end);
        for (float x : at_half) EXPECT_NEAR(x, 5, 1e-3f);
    }
}

TEST_F(TweenTest, EndlessLoopsUntilKilledAndCompleteEndsTheCurrentLoop) {
    auto t = Tween::LocalMoveX(node, 10, 0.1)->SetLoops(-1, LoopType::Yoyo);
    int done = 0;
    t->OnComplete([&] { ++done; });
    Frames(12 * 7 + 3);  // partway into the eighth loop, which runs backwards
    EXPECT_TRUE(t->IsActive());
    EXPECT_EQ(t->CompletedLoops(), 7);
    // The eighth loop runs from 10 back to 0, so completing it lands on 0, not on the tween's
    // target. It also ends a tween whose loop count has no end.
    t->Complete();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node->localPosition().x, 0);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, KillRunsNoCompletionUnlessAsked) {
    Node* other = world.CreateNode("other");
    std::vector<std::string> log;
    auto a = Tween::LocalMoveX(node, 10, 0.5);
    a->OnComplete([&] { log.push_back("a complete"); })->OnKill([&] { log.push_back("a kill"); });
    auto b = Tween::LocalMoveX(other, 10, 0.5);
    b->OnComplete([&] { log.push_back("b complete"); })->OnKill([&] { log.push_back("b kill"); });
    Frames(10);
    float a_x = node->localPosition().x;
    a->Kill();
    // Kill(true) first completes the tween and then kills it, which is why the log has the
    // completion before the kill.
    b->Kill(true);
    // Longer than the 60 frames of either tween, so a callback or movement that survived the kill
    // would show up.
    Frames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_EQ(node->localPosition().x, a_x) << "a killed tween leaves its value where it was";
    EXPECT_EQ(other->localPosition().x, 10);
    a->Kill(true);  // a second kill of a dead tween does nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    int callbacks = 0;
    auto t = Tween::LocalMoveX(node, 10, 0.5);
    t->OnUpdate([&] { ++callbacks; });
    Frames(5);
    // Updates before the destruction are legitimate, so the count is taken here and must not rise
    // afterwards, not even through the completion and kill callbacks added next.
    int before = callbacks;
    t->OnComplete([&] { ++callbacks; })->OnKill([&] { ++callbacks; });
    Destroy(node);
    Frames(100);  // ASan would catch a write to the freed node
    EXPECT_EQ(callbacks, before);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
    t->Kill(true);
    EXPECT_EQ(callbacks, before);
}

TEST_F(TweenTest, RotationShortestPathOrBeyond360) {
    struct Case {
        Vec3 from, to;
        RotateMode mode;
        float mid_y;  // at half time with linear easing
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 180, 0}, RotateMode::Fast, 90},
        {{0, 180, 0}, {0, 360, 0}, RotateMode::FastBeyond360, 270},
        {{0, 350, 0}, {0, 10, 0}, RotateMode::Fast, 0},  // through 0, not back through 180
        {{0, 350, 0}, {0, 10, 0}, RotateMode::FastBeyond360, 180},
        {{0, 360, 0}, {0, 180, 0}, RotateMode::Fast, 270},
    };
    // Fast takes the short way: 350 to 10 is a difference of -340, which becomes +20, so the
    // middle is 360, the same as 0. FastBeyond360 keeps the -340 and passes 180. In the last row
    // the difference of -180 keeps its sign, giving 270 and not 90.
    for (const Case& c : cases) {
        node->SetLocalEulerAngles(c.from);
        Tween::LocalRotate(node, c.to, 0.3, c.mode)->SetEase(Ease::Linear);
        Frames(18);
        float y = node->localEulerAngles().y;
        // The remainder folds the difference into -180 to 180, so angles that are full turns apart
        // count as equal.
        EXPECT_NEAR(std::remainder(y - c.mid_y, 360.f), 0, 1e-3f) << c.from.y << " to " << c.to.y;
        Frames(18);
        EXPECT_EQ(node->localEulerAngles(), c.to) << "ends on the angles asked for";
    }
}

TEST_F(TweenTest, RelativeMovesByAnOffset) {
    node->SetLocalPosition({5, 5, 0});
    // The vector is added to the position at the start: (5 + 10, 5 - 5, 0).
    Tween::LocalMove(node, {10, -5, 0}, 0.1)->SetRelative();
    Frames(12);
    EXPECT_EQ(node->localPosition(), Vec3(15, 0, 0));
}

TEST_F(TweenTest, GenericFloatAndColourTweens) {
    float alpha = 1;
    Color tint = Color::White();
    // A tween without a target is allowed here: it works only through its getter and setter, and
    // no node's destruction can end it.
    Tween::Float(
        nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.2f, 0.2);
    Tween::ColorTo(
        node, [&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0, 0, 0.5f}, 0.2);
    Frames(24);
    EXPECT_EQ(alpha, 0.2f);
    EXPECT_EQ(tint, (Color{1, 0, 0, 0.5f}));
}

TEST_F(TweenTest, ManagerFindsTweensByIdAndTarget) {
    Node* other = world.CreateNode("other");
    auto& mgr = TweenManager::Get();
    Tween::Scale(node, 1.25f, 0.25)->SetId("play_watch_video_button");
    Tween::LocalMoveX(node, 10, 0.25);
    Tween::AnchorPosY(other, -500, 0.25)->SetId(7);
    // Tweens count as playing from their creation, before a frame has run.
    EXPECT_EQ(mgr.PlayingCount(), 3u);
    EXPECT_TRUE(mgr.IsTweening("play_watch_video_button"));
    EXPECT_TRUE(mgr.IsTweening(other));
    EXPECT_EQ(mgr.Kill("play_watch_video_button"), 1);
    // Only the move is left on this node, since the scale was killed just before; hence a count of
    // 1.
    EXPECT_EQ(mgr.Complete(node), 1);
    EXPECT_EQ(node->localPosition().x, 10);
    EXPECT_EQ(node->localScale(), Vec3::One()) << "the killed scale never started";
    // A numeric id is found under its decimal text, so 7 and "7" name the same tween.
    EXPECT_EQ(mgr.Kill("7"), 1);
    EXPECT_EQ(mgr.PlayingCount(), 0u);
    EXPECT_FALSE(mgr.IsTweening(other));
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
    Node* other = world.CreateNode("other");
    auto& mgr = TweenManager::Get();
    int chained = 0;
    // Each completion starts the next move and kills everything on the other node, itself included once.
    std::function<void()> again = [&] {
        // In frame 6 the counter becomes 1 and a move to 10 is made, but KillAll removes it before
        // its first step, so x stays 0. The callback refers to itself by reference, so the
        // variable has to outlive the chain.
        if (++chained < 5) Tween::LocalMoveX(node, static_cast<float>(chained * 10), 0.05)->OnComplete(again);
        mgr.Kill(other);
        mgr.KillAll();  // kills the tween just made too: the chain ends here
    };
    // Adds another tween on each update, so the set of tweens grows from inside the manager's own
    // pass.
    Tween::LocalMoveX(other, 50, 1.0)->OnUpdate([&] { Tween::LocalMoveY(other, 1, 1.0); });
    Tween::LocalMoveX(node, 0, 0.05)->OnComplete(again);
    Frames(30);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(mgr.ActiveCount(), 0u);
    EXPECT_EQ(node->localPosition().x, 0);
}

TEST_F(TweenTest, AsksForFramesOnlyWhilePlaying) {
    // Take hands over the requests gathered so far and clears them, so each later check sees only
    // what came after the previous Take.
    Pacing::Take();
    auto t = Tween::LocalMoveX(node, 10, 0.1);
    EXPECT_TRUE(Pacing::Take().frames) << "made between frames: the loop must not sleep through its start";
    Frames(1);
    EXPECT_TRUE(Pacing::Take().frames);
    t->Pause();
    Frames(1);
    EXPECT_FALSE(Pacing::Take().frames) << "a paused tween lets the loop sleep";
    t->Play();
    // The tween has 11 of its 12 frames left; the rest of the 20 pass with nothing playing.
    Frames(20);
    EXPECT_EQ(node->localPosition().x, 10);
    // Drops the requests made while the tween was still moving, so that the next frame is judged
    // alone.
    Pacing::Take();
    Frames(1);
    EXPECT_FALSE(Pacing::Take().frames);
}

TEST_F(TweenTest, ZeroDurationAndNoNodeAreHarmless) {
    bool done = false;
    Tween::LocalMoveX(node, 3, 0)->OnComplete([&] { done = true; });
    // With no node there is nothing to move, yet the tween still runs through its 12 frames and
    // counts as complete.
    auto orphan = Tween::LocalMove(nullptr, {1, 1, 1}, 0.1);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->localPosition().x, 3);
    Frames(12);
    EXPECT_TRUE(orphan->IsComplete());
}

}  // namespace
