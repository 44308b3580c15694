// The card movements every pile shares: the curved flight, the straight move, the refusal shake, the
// arrival pulse and the lift of a held card.
#pragma once

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace cardeloom {

class NormalPoker;

class PokerMotion {
public:
    // A quadratic Bezier flight in the parent's units to end (depth unchanged), bent sideways by a tenth of
    // the distance, eased in and out.
    static engine::TweenPtr CurvedFlight(engine::Node* node, engine::Vec3 end, double duration);
    // The control point of that curve, for a flight from start to end.
    static engine::Vec3 FlightControl(engine::Vec3 start, engine::Vec3 end);
    // A straight move with the default easing.
    static engine::TweenPtr StraightMove(engine::Node* node, engine::Vec3 end, double duration);
    // Four short punches of the card's inner picture: a tapped card that has nowhere to go.
    static void RefusalShake(NormalPoker* poker);
    // The arrival pulse: 1 to 1.2 and back in 0.1 seconds.
    static void ScalePulse(engine::Node* node);
    // Stops every tween on the node.
    static void Stop(engine::Node* node);
    // A held card (and the run it carries) rises off the table: a slight growth and a soft shadow under it.
    static void Lift(engine::Node* node);
    // Back to table height at once, before the drop moves the cards on.
    static void SetDown(engine::Node* node);
    static constexpr float kLiftScale = 1.06f;
    static constexpr const char* kLiftShadow = "lift_shadow";
};

}  // namespace cardeloom
