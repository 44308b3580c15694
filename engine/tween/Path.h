// Curves that tweens move along: a path through points (straight segments or Catmull-Rom), walked at
// constant speed, and the quadratic Bezier curve.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Path {
public:
    Path() = default;
    // The path passes through every point, in order.
    Path(PathType type, std::vector<Vec3> points);

    // The point a fraction t (0..1) of the path's length from its start.
    Vec3 PointAt(float t) const;
    // The fraction of the length at which the path passes points()[i].
    float FractionAt(size_t i) const;
    float Length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3 SegmentPoint(size_t segment, float u) const;

    PathType type_ = PathType::Linear;
    std::vector<Vec3> points_;
    std::vector<float> cumulative_;  // length from the start at each sample; kSamples per segment
};

// The Bernstein sum of start, control and end at t.
Vec3 QuadraticBezier(Vec3 start, Vec3 control, Vec3 end, float t);

}  // namespace engine
