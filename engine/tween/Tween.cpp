// The clock shared by every tween: delay, loops (restart or back and forth), completion and kill.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Pacing.h"

namespace engine {

// Setters return the tween itself so calls chain, and they need it to be owned by a shared_ptr.
// Every move of the clock goes through Goto, which waits out the delay, starts the tween once,
// plays the crossed loops in order and shows the new position through ApplyLoop. Callbacks run
// through Fire, whose false return tells Goto to stop. Complete is a Goto to the end, and Kill
// marks the tween dead and reports through Finish.
TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

// Negative, infinite and NaN delays become 0, so elapsed_ - delay_ in Goto stays finite.
TweenPtr Tween::SetDelay(double seconds) {
    delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Zero loops would make the last loop index in Goto -1, so it counts as one.
    loops_ = loops == 0 ? 1 : loops;
    loop_type_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaled_time) {
    unscaled_ = unscaled_time;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Object* target) {
    target_ = Handle<Object>(target);
    // An empty handle alone can't tell "never tied" from "destroyed"; this flag lets TargetLost do
    // so.
    has_target_ = target != nullptr;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback cb) {
    on_start_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(TweenCallback cb) {
    on_update_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(TweenCallback cb) {
    on_step_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(TweenCallback cb) {
    on_complete_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnKill(TweenCallback cb) {
    on_kill_ = std::move(cb);
    return shared_from_this();
}

// A 0.5 s delay with three loops of 0.25 s gives 1.25.
double Tween::FullDuration() const { return delay_ + duration_ * (loops_ < 0 ? 1 : loops_); }

int Tween::CompletedLoops() const { return completed_ ? loops_ : loop_; }

bool Tween::Alive() {
    if (killed_) return false;
    if (TargetLost()) killed_ = true;  // the target is gone: die without a word
    return !killed_;
}

bool Tween::Fire(const TweenCallback& cb) {
    if (cb) {
        // A callback may kill, complete or move this tween; hold it so it outlives the call.
        auto self = shared_from_this();
        // Goto and Kill bump generation_, so a changed number means the callback moved or killed
        // this tween and the caller's local state is stale.
        uint64_t before = generation_;
        cb();
        if (generation_ != before) return false;
    }
    return Alive();
}

double Tween::QuietFor() const {
    if (!started_ && elapsed_ < delay_) return delay_ - elapsed_;
    return 0;
}

void Tween::Play() {
    paused_ = false;
    Pacing::RequestFrames();  // a paused tween let the loop sleep; wake it
}

void Tween::Finish() {
    // A completed tween can still be killed later; this keeps on_kill_ to a single run.
    if (kill_notified_) return;
    kill_notified_ = true;
    if (on_kill_) on_kill_();
}

void Tween::ApplyLoop(int loop, double in_loop) {
    if (!Alive()) return;
    // A duration near zero counts as finished, which also avoids dividing by it.
    double f = duration_ > kTweenEpsilon ? std::clamp(in_loop / duration_, 0.0, 1.0) : 1.0;
    if (in_loop >= duration_ - kTweenEpsilon) f = 1;
    auto p = static_cast<float>(f);
    // Mirrored before easing, so odd loops retrace the same curve backwards. With two loops the
    // last has index 1 and ends at p = 0, the start value.
    if (loop_type_ == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    Apply(EaseValue(ease_, p));
}

void Tween::Goto(double seconds) {
    if (!Alive() || !std::isfinite(seconds)) return;
    // A completed tween ignores forward moves; only going back reopens it.
    if (completed_ && seconds >= elapsed_) return;
    uint64_t gen = ++generation_;
    double prev = elapsed_;
    elapsed_ = std::max(0.0, seconds);
    bool forward = elapsed_ >= prev;
    if (!forward) completed_ = false;

    double run = elapsed_ - delay_;
    if (run < 0) {
        // Played back into the delay (a sequence running backwards): show the start.
        if (started_ && !forward) {
            loop_ = 0;
            ApplyLoop(0, 0);
        }
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
        if (!Alive() || !Fire(on_start_) || generation_ != gen) return;
    }

    bool endless = loops_ < 0;
    int last = endless ? std::numeric_limits<int>::max() : loops_ - 1;
    bool done = duration_ <= kTweenEpsilon || (!endless && run >= duration_ * loops_ - kTweenEpsilon);
    int target_loop = last;
    if (!done) {
        // With 0.25 s loops, a run of 0.4999995 s counts as two whole loops thanks to the
        // tolerance. The cap at last then keeps the cast within int.
        double l = std::floor((run + kTweenEpsilon) / duration_);
        target_loop = static_cast<int>(std::min<double>(l, last));
    }
    // A tween without length shows its end once, whatever its loop count.
    if (done && duration_ <= kTweenEpsilon) target_loop = 0, last = 0;

    if (forward) {
        // Each loop crossed on the way ends on its end value and reports it, in order.
        while (loop_ < target_loop) {
            ApplyLoop(loop_, duration_);
            // Update comes before step, and either callback may move the tween, in which case the
            // newer Goto has already set the state.
            if (!Fire(on_update_) || !Fire(on_step_) || generation_ != gen) return;
            ++loop_;
            if (loop_type_ == LoopType::Restart) Rewind();
            if (!Alive() || generation_ != gen) return;
        }
    } else {
        // Going backwards jumps straight to the loop without reporting the ones crossed.
        loop_ = std::max(0, target_loop);
    }

    if (done && forward) {
        ApplyLoop(last, duration_);
        if (!Fire(on_update_) || !Fire(on_step_) || generation_ != gen) return;
        // Set before on_complete_ runs, so a Complete call from that callback does nothing.
        completed_ = true;
        if (!Fire(on_complete_)) return;
        // A tween inside a sequence may be played again, so finishing its loops is not its end.
        if (!parent_ && completed_) Finish();
        return;
    }
    ApplyLoop(loop_, run - loop_ * duration_);
    Fire(on_update_);
}

void Tween::Complete() {
    if (!Alive() || completed_) return;
    // An endless tween ends at the end of the loop it is in.
    if (loops_ < 0) loops_ = loop_ + 1;
    Goto(std::max(elapsed_, FullDuration()));
}

void Tween::Kill(bool complete) {
    if (!Alive()) return;
    if (complete && !completed_) Complete();
    // Callbacks run by Complete may already have killed it.
    if (killed_) return;
    killed_ = true;
    // Stops a Goto further up the stack when the kill came from one of its callbacks.
    ++generation_;
    Finish();
}

}  // namespace engine
