// A prize wheel: weighted segments on a turning rotor, each with a "Content" area. A spin draws the winner by
// weight from a random source, speeds up, turns a few times, slows down and comes to rest with the winner
// under the pointer; events tell when it starts and which segment won when it stops.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Random;

class PrizeWheel : public Component {
public:
    Handle<Node> rotor;        // the node that turns; this node when empty
    float pointerAngle = 0;    // where the pointer stands, degrees counter-clockwise from the top
    double duration = 5;       // seconds of one spin
    int turns = 5;             // whole turns before the last, partial one
    float stopSpread = 0.6f;   // how far from a segment's centre the wheel may rest, share of its half-width
    Random* random = nullptr;  // the game's source when none

    Event<> onSpinStart;
    Event<int> onSpinStop;    // the winning segment's index
    Event<> onSegmentPassed;  // a segment edge went past the pointer (once a frame at most), for ticks

    // Segments in order; each one's centre points along its node's up axis, so its turn gives its place.
    // Setting them keeps the weights of the first ones and gives new ones weight 1.
    void SetSegments(std::vector<Node*> nodes);
    int SegmentCount() const { return static_cast<int>(segments_.size()); }
    Node* Segment(int index) const;
    // The segment's "Content" child, where its prize is shown; none when missing.
    Node* Content(int index) const;
    float Weight(int index) const;
    // A weight below 0 counts as 0; a segment of weight 0 never wins.
    void SetWeight(int index, float weight);

    bool spinning() const { return spinning_; }
    // The segment the last spin chose; -1 before the first.
    int winner() const { return winner_; }
    // The rotor's turn now, degrees.
    float Angle() const;

    // Starts a spin. False, and nothing happens, while spinning or when no segment has a positive weight.
    bool Spin();

    // The segment whose share of the positive weights holds u in [0, 1); -1 when no weight is positive.
    static int PickByWeight(const std::vector<float>& weights, double u);
    // Progress along the spin's angle at time share t in [0, 1]: a quick speed-up over the first part, then
    // a long slow-down ending at rest; the speed never jumps.
    static double SpinCurve(double t);

    void Update() override;
    std::string TypeName() const override { return "PrizeWheel"; }

private:
    struct Slot {
        Handle<Node> node;
        float weight = 1;
    };
    Node* Rotor() const;
    void SetAngle(float degrees);
    // Which segment edge is last past the pointer at a rotor angle, counted along the turn.
    long EdgeIndex(float degrees) const;

    std::vector<Slot> segments_;
    bool spinning_ = false;
    int winner_ = -1;
    double elapsed_ = 0;
    float from_ = 0, to_ = 0;  // rotor angles of the spin, degrees
};

}  // namespace engine
