// Sequences: the order of starts, ends and callbacks, loops, and kills of the whole or of tweens inside.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Pacing.h"

using namespace engine;

namespace {

// Plays sequences and checks when their parts start, end and call back. Logged hooks a tween so
// that it writes its start and end into log, Timeline builds a sequence from such tweens, and
// kOrder is the log it must leave behind however the time is advanced. Other tests build short
// sequences of their own to check loops, kills, refused changes and the wake-up times handed to
// Pacing. A frame lasts 1/120 s unless a test passes another length, so frame counts here stand
// for exact times.
class SequenceTest : public TweenTestBase {
protected:
    std::vector<std::string> log;
    // The name is captured by copy because the callbacks run long after this call has returned.
    TweenPtr Logged(const std::string& name, TweenPtr t) {
        return t->OnStart([this, name] { log.push_back("start " + name); })->OnComplete([this, name] {
            log.push_back("end " + name);
        });
    }
    // E 0-0.05, A 0.05-0.15, B 0.05-0.10, D 0.07-0.10, callback at 0.20, C 0.20-0.30.
    SequencePtr Timeline() {
        // Append places a part at the current end and Join starts it together with the last
        // appended one. Insert takes a time from the start, so D first sits at 0.02. Prepend comes
        // last and pushes everything back by E's 0.05, which moves D to 0.07 and the callback from
        // 0.15 to 0.20.
        auto seq = Sequence::Create();
        seq->Append(Logged("A", Tween::LocalMoveX(node, 10, 0.1)))
            ->Join(Logged("B", Tween::Scale(node, 2.f, 0.05)))
            ->AppendInterval(0.05)
            ->AppendCallback([this] { log.push_back("callback"); })
            ->Append(Logged("C", Tween::LocalMoveY(node, 20, 0.1)))
            ->Insert(0.02, Logged("D", Tween::LocalRotate(node, {0, 0, 90}, 0.03)))
            ->Prepend(Logged("E", Tween::AnchorPos(node, {1, 1}, 0.05)));
        seq->OnComplete([this] { log.push_back("end sequence"); });
        return seq;
    }
    // B and D both end at 0.10 and are expected in that order, and the callback at 0.20 has to
    // come before C, which starts at the same time.
    const std::vector<std::string> kOrder{"start E", "end E", "start A",  "start B", "start D", "end B",
                                          "end D",   "end A", "callback", "start C", "end C",   "end sequence"};
};

TEST_F(SequenceTest, AppendJoinIntervalCallbackInsertPrependFireInTimeOrder) {
    auto seq = Timeline();
    EXPECT_NEAR(seq->Duration(), 0.30, 1e-9);
    Frames(36);
    EXPECT_EQ(log, kOrder);
    EXPECT_EQ(node->localPosition(), Vec3(10, 20, 0));
    EXPECT_EQ(node->localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, OneHugeStepOrCompleteKeepsTheSameOrder) {
    Timeline();
    // One step of 5 s passes the whole 0.30 s timeline, so the events must be played in time order
    // within a single update.
    Frames(1, 5.0);
    EXPECT_EQ(log, kOrder);
    log.clear();
    node->SetLocalPosition({0, 0, 0});
    auto seq = Timeline();
    seq->Complete();
    EXPECT_EQ(log, kOrder);
    EXPECT_EQ(node->localPosition(), Vec3(10, 20, 0));
}

TEST_F(SequenceTest, KillStopsEverythingWithoutCompletionUnlessAsked) {
    auto seq = Timeline();
    // Seven frames are 0.058 s: E is done, A and B are running, and D at 0.07 has not started.
    Frames(7);  // inside A and B
    seq->Kill();
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"start E", "end E", "start A", "start B"}));
    EXPECT_LT(node->localPosition().x, 10);

    seq = Timeline();
    Frames(7);
    log.clear();
    seq->Kill(true);
    // The first four entries were logged before the clear, so completing on kill must add the rest
    // of kOrder from "start D" on.
    EXPECT_EQ(log, (std::vector<std::string>(kOrder.begin() + 4, kOrder.end())));
    EXPECT_EQ(node->localPosition(), Vec3(10, 20, 0));
}

TEST_F(SequenceTest, EndlessPulseRepeatsEachLoopUntilKilledById) {
    int starts = 0, rests = 0;
    auto seq = Sequence::Create();
    seq->Append(Tween::Scale(node, 1.25f, 0.25))
        ->Append(Tween::Scale(node, 1.f, 0.25))
        ->AppendCallback([&] { ++rests; })
        ->AppendInterval(0.5)
        ->InsertCallback(0, [&] { ++starts; });
    seq->SetLoops(-1)->SetId("play_watch_video_button");
    Frames(15);
    // Kept for the second loop, which has to pass through the same scale; a loop that started from
    // a drifted value would differ.
    float first_mid = node->localScale().x;
    Frames(15);
    EXPECT_EQ(node->localScale().x, 1.25f);
    Frames(90);
    EXPECT_EQ(node->localScale().x, 1.f);
    Frames(15);  // halfway up the second loop's first pulse
    EXPECT_FLOAT_EQ(node->localScale().x, first_mid);
    Frames(15);
    EXPECT_EQ(node->localScale().x, 1.25f);
    Frames(360);  // three more loops
    // 510 frames are 4.25 s with loops of 1 s: starts at 0, 1, 2, 3 and 4, and pulses finished at
    // 0.5, 1.5, 2.5 and 3.5.
    EXPECT_EQ(starts, 5);
    EXPECT_EQ(rests, 4);
    EXPECT_TRUE(TweenManager::Get().IsTweening("play_watch_video_button"));
    // The count is 1 because the id belongs to the sequence, which takes its inner tweens with it.
    EXPECT_EQ(TweenManager::Get().Kill("play_watch_video_button"), 1);
    EXPECT_FALSE(TweenManager::Get().IsTweening(node));
}

TEST_F(SequenceTest, YoyoPlaysBackAndCallbacksFireGoingForward) {
    int calls = 0;
    auto seq = Sequence::Create();
    seq->Append(Tween::LocalMoveX(node, 10, 0.1)->SetEase(Ease::Linear))->AppendCallback([&] { ++calls; });
    seq->SetLoops(3, LoopType::Yoyo);
    // A pass takes 12 frames, so 18 frames are one pass forward and half of the way back.
    Frames(18);  // halfway back
    EXPECT_NEAR(node->localPosition().x, 5, 1e-3f);
    Frames(18);
    EXPECT_EQ(node->localPosition().x, 10);
    // Of the three passes the first and third run forward; the backward one does not call.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, KillingOneTargetInsideLeavesTheRestPlaying) {
    Node* other = world.CreateNode("other");
    bool after = false;
    auto seq = Sequence::Create();
    seq->Append(Tween::LocalMoveX(node, 10, 0.1))->Join(Tween::LocalMoveX(other, 10, 0.2))->AppendCallback([&] {
        after = true;
    });
    Frames(6);
    EXPECT_TRUE(TweenManager::Get().IsTweening(node));
    // Kills the one inner tween that moves this node. The sequence itself goes on, so the other
    // move and the callback still have to happen.
    EXPECT_EQ(TweenManager::Get().Kill(node), 1);
    float stopped = node->localPosition().x;
    EXPECT_FALSE(TweenManager::Get().IsTweening(node));
    EXPECT_TRUE(TweenManager::Get().IsTweening(other));
    Frames(30);
    EXPECT_EQ(node->localPosition().x, stopped);
    EXPECT_EQ(other->localPosition().x, 10);
    EXPECT_TRUE(after);
}

TEST_F(SequenceTest, DestroyedTargetInsideDropsOutAndTheSequenceGoesOn) {
    Node* other = world.CreateNode("other");
    bool after = false;
    auto seq = Sequence::Create();
    seq->Append(Tween::LocalMoveX(node, 10, 0.1))->Append(Tween::LocalMoveX(other, 10, 0.1))->AppendCallback([&] {
        after = true;
    });
    // Half way through the first move, so the node is destroyed while its own tween is running.
    Frames(6);
    Destroy(node);
    Frames(30);  // ASan would catch a write to the freed node
    EXPECT_EQ(other->localPosition().x, 10);
    EXPECT_TRUE(after);
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, RefusesChangesOnceItPlaysAndTweensThatAlreadyPlay) {
    Log::SetCapture(true);
    Log::ClearCapture();
    auto playing = Tween::LocalMoveX(node, 10, 1.0);
    auto seq = Sequence::Create();
    seq->Append(Tween::LocalMoveY(node, 5, 0.1));
    // One frame sets both the sequence and the separate tween playing, which is what makes the
    // changes below come too late.
    Frames(1);
    seq->Append(Tween::Scale(node, 3.f, 0.1))->Append(playing)->AppendInterval(5);
    // The refused parts must not lengthen the sequence: with the interval accepted it would last
    // more than 5 s.
    EXPECT_NEAR(seq->Duration(), 0.1, 1e-9);
    Frames(12);
    EXPECT_TRUE(seq->IsComplete());
    EXPECT_TRUE(playing->IsActive()) << "a refused tween keeps playing on its own";
    if (Log::Enabled()) {
        EXPECT_NE(Log::Captured().find("already played"), std::string::npos);
    }
    Log::SetCapture(false);
}

}  // namespace

// An endless pulse with a long rest must let the loop sleep through the rest and wake when the next beat
// starts; a delay and a callback placed in the rest are waits that end a sleep too.
TEST_F(SequenceTest, RestsAndDelaysAskForAWakeUpInsteadOfFrames) {
    auto seq = Sequence::Create();
    seq->Append(Tween::Scale(node, 1.25f, 0.25))->Append(Tween::Scale(node, 1.f, 0.25))->AppendInterval(5);
    seq->SetLoops(-1);
    // Throws away the requests made so far, so that the next Take reports just what the frames in
    // between asked for.
    Pacing::Take();
    Frames(30);  // mid-beat
    EXPECT_TRUE(Pacing::Take().frames);
    Frames(30);
    Pacing::Take();
    Frames(1);  // just into the rest
    PacingRequests rest = Pacing::Take();
    EXPECT_FALSE(rest.frames);
    // A loop lasts 0.25 + 0.25 + 5 = 5.5 s and 61 frames have passed, so the next beat is about
    // 4.99 s away.
    EXPECT_NEAR(rest.wake_in, 5.5 - 61 * kStep, 1e-6);
    Frames(1, rest.wake_in);  // one step for the whole sleep, as after an idle wait
    // The long step lands on the start of the second loop, where the pulse needs frames again.
    EXPECT_TRUE(Pacing::Take().frames);
    Frames(15);  // the next loop beats as the first did
    EXPECT_GT(node->localScale().x, 1.1f);

    TweenManager::Get().KillAll();
    // The time scale is global and would affect later tests, so it is set back to 1 below.
    Time::setTimeScale(0.5);
    Tween::LocalMoveX(node, 5, 0.2)->SetDelay(1);
    Pacing::Take();  // making a tween asks for one frame
    Frames(1);
    PacingRequests delayed = Pacing::Take();
    EXPECT_FALSE(delayed.frames);
    EXPECT_NEAR(delayed.wake_in, (1 - kStep * 0.5) / 0.5, 1e-6);  // game seconds over the time scale

    TweenManager::Get().KillAll();
    Time::setTimeScale(1);
    int calls = 0;
    auto with_call = Sequence::Create();
    with_call->Append(Tween::Scale(node, 2.f, 0.1))->AppendInterval(1)->AppendCallback([&] { ++calls; });
    // This second rest keeps the sequence going to 2.1 s, so the wake-up at 1.1 can come from the
    // callback alone and not from the sequence's end.
    with_call->AppendInterval(1);
    Frames(24);
    Pacing::Take();
    Frames(1);
    // 25 frames, about 0.21 s, are past the 0.1 s scale tween, so the next event is the callback
    // at 0.1 + 1 = 1.1 s.
    EXPECT_NEAR(Pacing::Take().wake_in, 1.1 - 25 * kStep, 1e-6);
    Frames(1, 1.1 - 25 * kStep);
    EXPECT_EQ(calls, 1);
}
