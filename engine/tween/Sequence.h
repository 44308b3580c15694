// A timeline of tweens, intervals and callbacks that plays as one tween: it has its own ease, loops, id,
// callbacks and kill, and it drives the tweens placed in it (the manager no longer does).
#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Callbacks placed in a sequence run when its time passes them going forward, in time order (those at the
// same time in the order they were placed), again in every loop. Built before it first plays: changes
// after that are refused with a log line. A sequence's ease is linear unless set.
class Sequence : public Tween {
public:
    // A new, empty sequence registered with the manager; it starts like any tween.
    static SequencePtr Create();

    // After everything placed so far.
    SequencePtr Append(TweenPtr tween);
    // At the same start as the last tween placed.
    SequencePtr Join(TweenPtr tween);
    // At seconds from the start of the sequence.
    SequencePtr Insert(double at, TweenPtr tween);
    // Before everything; what was there moves later by the tween's length.
    SequencePtr Prepend(TweenPtr tween);
    SequencePtr AppendInterval(double seconds);
    SequencePtr PrependInterval(double seconds);
    SequencePtr AppendCallback(TweenCallback cb);
    SequencePtr InsertCallback(double at, TweenCallback cb);

    bool Targets(const Object* obj) const override;
    bool HasId(const std::string& id) const override;
    // Kills the tweens inside (at any depth) that match; the sequence plays on without them.
    int KillInside(const std::function<bool(const Tween&)>& match, bool complete);
    // Inside an interval: the time to the next tween, callback or loop end.
    double QuietFor() const override;

protected:
    void Apply(float p) override;
    void Rewind() override;

private:
    Sequence();
    struct Item {
        double start = 0;
        TweenPtr tween;  // null for a callback
        TweenCallback callback;
        bool fired = false;  // callback ran in this loop
    };
    bool Accept(const TweenPtr& tween, const char* what);
    bool Editable(const char* what) const;
    void Place(Item item);
    void DriveForward(double to);
    void DriveBackward(double to);
    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

    std::vector<Item> items_;    // sorted by start; equal starts keep the order they were placed in
    std::vector<double> stops_;  // scratch: item boundaries inside one step
    double end_ = 0;             // seconds
    double last_start_ = 0;      // where Join places
    double cursor_ = 0;          // the position shown, seconds
};

}  // namespace engine
