// Building a sequence's timeline and playing it: every step stops at each start and end it crosses, so
// tweens and callbacks fire in time order even when one frame spans several of them.
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Keeps a list of tweens and callbacks ordered by start time and plays it as a single tween. The
// building calls check that editing is still allowed, place an item and grow end_, which becomes
// the duration. During play, the base clock hands Apply an eased fraction; Apply turns it into a
// position and drives the items forward or backward from cursor_. Callbacks can move or kill the
// sequence in the middle of a step, so the driving loops compare generation_ and give up once it
// has changed.
Sequence::Sequence() { ease_ = Ease::Linear; }

SequencePtr Sequence::Create() {
    // The constructor is private, so make_shared can't reach it.
    SequencePtr s(new Sequence());
    TweenManager::Get().Add(s);
    return s;
}

// A sequence still waiting in its delay has not started and can be edited.
bool Sequence::Editable(const char* what) const {
    if (!started_ && !killed_ && !completed_) return true;
    Log::Warning("tween sequence: {} refused, the sequence has already played", what);
    return false;
}

// Every refusal returns before the tween is changed; on success the tween belongs to this
// sequence.
bool Sequence::Accept(const TweenPtr& tween, const char* what) {
    if (!Editable(what)) return false;
    if (!tween) {
        Log::Warning("tween sequence: {} of no tween ignored", what);
        return false;
    }
    // Walks up through the enclosing sequences, starting with this one. If A sits in B, appending
    // B to A would close a circle and the walk finds it.
    for (const Tween* p = this; p; p = p->parent_)
        if (p == tween.get()) {
            Log::Warning("tween sequence: {} of a sequence into itself ignored", what);
            return false;
        }
    if (tween->parent_ || tween->started_ || !tween->IsActive()) {
        Log::Warning("tween sequence: {} of a tween that already plays or sits in a sequence ignored", what);
        return false;
    }
    if (tween->loops_ < 0) {
        Log::Warning("tween sequence: an endless tween plays once inside a sequence");
        tween->loops_ = 1;
    }
    // With a parent set, the tween's own completion doesn't finish it off, so a later loop can
    // play it again.
    tween->parent_ = this;
    return true;
}

// Callers update end_ first, since it is passed on as the duration. upper_bound puts the item
// after those with an equal start.
void Sequence::Place(Item item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double s, const Item& it) { return s < it.start; });
    items_.insert(at, std::move(item));
    SetDuration(end_);
}

SequencePtr Sequence::Append(TweenPtr tween) {
    if (!Accept(tween, "Append")) return Self();
    // FullDuration includes the tween's delay and loops, so set those before placing it. Appending
    // 2 s and then 1 s gives starts 0 and 2 and end 3; joining 4 s next starts at 2 and moves the
    // end to 6.
    double span = tween->FullDuration();
    last_start_ = end_;
    end_ += span;
    Place({last_start_, std::move(tween), nullptr, false});
    return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    if (!Accept(tween, "Join")) return Self();
    end_ = std::max(end_, last_start_ + tween->FullDuration());
    Place({last_start_, std::move(tween), nullptr, false});
    return Self();
}

SequencePtr Sequence::Insert(double at, TweenPtr tween) {
    if (!Accept(tween, "Insert")) return Self();
    // A later Join lines up with this tween. A negative time becomes 0, and a time past the end
    // leaves a gap.
    last_start_ = std::max(0.0, at);
    end_ = std::max(end_, last_start_ + tween->FullDuration());
    Place({last_start_, std::move(tween), nullptr, false});
    return Self();
}

SequencePtr Sequence::Prepend(TweenPtr tween) {
    if (!Accept(tween, "Prepend")) return Self();
    double span = tween->FullDuration();
    for (auto& it : items_) it.start += span;
    end_ += span;
    last_start_ = 0;
    // Inserted directly at the front: Place would put it behind items that also start at 0, as
    // they do when its length is zero.
    items_.insert(items_.begin(), Item{0, std::move(tween), nullptr, false});
    SetDuration(end_);
    return Self();
}

SequencePtr Sequence::AppendInterval(double seconds) {
    // An interval has no item; it is the gap left by moving end_.
    if (Editable("AppendInterval") && seconds > 0) {
        end_ += seconds;
        SetDuration(end_);
    }
    return Self();
}

SequencePtr Sequence::PrependInterval(double seconds) {
    if (Editable("PrependInterval") && seconds > 0) {
        for (auto& it : items_) it.start += seconds;
        end_ += seconds;
        // Moves along with the items so that Join still lines up with the same tween.
        last_start_ += seconds;
        SetDuration(end_);
    }
    return Self();
}

SequencePtr Sequence::AppendCallback(TweenCallback cb) {
    // last_start_ stays put, so a Join after a callback still pairs with the last tween.
    if (Editable("AppendCallback") && cb) Place({end_, nullptr, std::move(cb), false});
    return Self();
}

SequencePtr Sequence::InsertCallback(double at, TweenCallback cb) {
    if (Editable("InsertCallback") && cb) {
        at = std::max(0.0, at);
        end_ = std::max(end_, at);
        Place({at, nullptr, std::move(cb), false});
    }
    return Self();
}

bool Sequence::Targets(const Object* obj) const {
    if (Tween::Targets(obj)) return true;
    for (auto& it : items_)
        if (it.tween && it.tween->IsActive() && it.tween->Targets(obj)) return true;
    return false;
}

bool Sequence::HasId(const std::string& id) const {
    if (Tween::HasId(id)) return true;
    for (auto& it : items_)
        if (it.tween && it.tween->IsActive() && it.tween->HasId(id)) return true;
    return false;
}

int Sequence::KillInside(const std::function<bool(const Tween&)>& match, bool complete) {
    int n = 0;
    // Copies of the pointers: a kill callback may not edit a sequence that has played, but may drop it.
    std::vector<TweenPtr> inner;
    for (auto& it : items_)
        if (it.tween) inner.push_back(it.tween);
    for (auto& t : inner) {
        // A completed tween is killed too, since another loop could replay it, but it isn't
        // counted.
        if (!t->IsActive() && !t->IsComplete()) continue;
        if (match(*t)) {
            bool was_active = t->IsActive();
            t->Kill(complete);
            n += was_active ? 1 : 0;
        } else if (auto* s = dynamic_cast<Sequence*>(t.get())) {
            // A nested sequence is searched only when it doesn't match; a matching one is killed
            // as a whole.
            n += s->KillInside(match, complete);
        }
    }
    return n;
}

// Zero means a step is needed now. With tweens at 0 to 2 and from 5 on, position 2.5 gives 2.5.
double Sequence::QuietFor() const {
    if (!started_ || elapsed_ < delay_) return Tween::QuietFor();
    // Only a linear, restarting timeline maps the clock straight onto its positions.
    if (ease_ != Ease::Linear || loop_type_ != LoopType::Restart || duration_ <= kTweenEpsilon) return 0;
    double pos = elapsed_ - delay_ - loop_ * duration_;
    double next = end_;  // the loop ends: step callbacks, a rewind or the completion
    for (auto& it : items_) {
        if (it.start > pos + kTweenEpsilon) {
            next = std::min(next, it.start);
            break;  // items are sorted by start
        }
        if (!it.tween) {
            if (!it.fired) return 0;
            continue;
        }
        if (it.tween->IsActive() && pos < it.start + it.tween->FullDuration() - kTweenEpsilon)
            return 0;  // a tween of the timeline plays now
    }
    return std::max(0.0, next - pos);
}

void Sequence::Apply(float p) {
    // Back and elastic eases leave 0..1, but the timeline has nothing beyond its ends.
    double to = std::clamp(static_cast<double>(p) * end_, 0.0, end_);
    // Equality counts as forward, so callbacks at 0 run on the first step.
    if (to >= cursor_) DriveForward(to);
    else DriveBackward(to);
}

// Stepping from 0.5 to 1.5 across a boundary at 1 makes the stops 1 and 1.5, so the first tween
// ends before the second advances.
void Sequence::DriveForward(double to) {
    uint64_t gen = generation_;
    // Keeps the sequence alive if a callback drops the last outside pointer.
    auto self = shared_from_this();
    double from = cursor_;
    stops_.clear();
    for (auto& it : items_) {
        double s = it.start, e = it.start + (it.tween ? it.tween->FullDuration() : 0);
        if (s > from && s < to) stops_.push_back(s);
        if (e > from && e < to) stops_.push_back(e);
    }
    std::sort(stops_.begin(), stops_.end());
    stops_.push_back(to);
    // Index loops: a callback may start more tweens, which never touches this timeline once it plays.
    for (size_t k = 0; k < stops_.size(); ++k) {
        double stop = stops_[k];
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.start > stop + kTweenEpsilon) break;
            if (!it.tween) {
                if (it.fired) continue;
                // Marked before the call, so a callback that moves the sequence doesn't run itself
                // again.
                it.fired = true;
                if (!Fire(it.callback) || generation_ != gen) return;
                continue;
            }
            // A tween already past its end is held at its full length, where Goto returns at once
            // if it has completed.
            it.tween->Goto(std::clamp(stop - it.start, 0.0, it.tween->FullDuration()));
            if (!Alive() || generation_ != gen) return;
        }
        cursor_ = stop;
    }
}

// Goes straight to the target, later items first, so where two tweens set the same value the
// earlier one has the last word. Callbacks don't run; those after the target are re-armed.
void Sequence::DriveBackward(double to) {
    uint64_t gen = generation_;
    auto self = shared_from_this();
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (!it.tween) {
            if (it.start > to + kTweenEpsilon) it.fired = false;
            continue;
        }
        // Goto would start a tween that has not begun yet.
        if (!it.tween->IsStarted()) continue;
        it.tween->Goto(std::clamp(to - it.start, 0.0, it.tween->FullDuration()));
        if (!Alive() || generation_ != gen) return;
    }
    cursor_ = to;
}

// Prepares the next restarting loop: unlike a backward drive it re-arms every callback, those at 0
// included.
void Sequence::Rewind() {
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        it.fired = false;
        if (it.tween && it.tween->IsStarted()) it.tween->Goto(0);
    }
    cursor_ = 0;
}

}  // namespace engine
