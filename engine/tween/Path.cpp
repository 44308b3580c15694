// Path sampling: each segment is measured at a fixed number of steps so a fraction of the length maps
// to a point without solving for arc length at run time.
#include "engine/tween/Path.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kSamples = 24;  // per segment; enough that the speed along a card's flight looks even
}

Path::Path(PathType type, std::vector<Vec3> points) : type_(type), points_(std::move(points)) {
    if (points_.size() < 2) return;
    size_t segments = points_.size() - 1;
    cumulative_.reserve(segments * kSamples + 1);
    cumulative_.push_back(0);
    Vec3 prev = points_[0];
    for (size_t s = 0; s < segments; ++s)
        for (int k = 1; k <= kSamples; ++k) {
            Vec3 p = k == kSamples ? points_[s + 1] : SegmentPoint(s, static_cast<float>(k) / kSamples);
            cumulative_.push_back(cumulative_.back() + Vec3::Distance(prev, p));
            prev = p;
        }
}

Vec3 Path::SegmentPoint(size_t s, float u) const {
    const Vec3& p1 = points_[s];
    const Vec3& p2 = points_[s + 1];
    if (type_ == PathType::Linear) return Lerp(p1, p2, u);
    // Uniform Catmull-Rom; the missing neighbours at the two ends are mirrored so the curve starts and
    // ends heading along its first and last segments.
    Vec3 p0 = s > 0 ? points_[s - 1] : p1 * 2.f - p2;
    Vec3 p3 = s + 2 < points_.size() ? points_[s + 2] : p2 * 2.f - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

Vec3 Path::PointAt(float t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || !(t > 0)) return points_.front();
    if (t >= 1) return points_.back();
    float length = Length();
    if (length <= 0) return points_.front();
    float d = t * length;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t i = static_cast<size_t>(it - cumulative_.begin());  // first sample beyond d; i >= 1
    if (i >= cumulative_.size()) return points_.back();
    float a = cumulative_[i - 1], b = cumulative_[i];
    float within = b > a ? (d - a) / (b - a) : 0.f;
    size_t segment = (i - 1) / kSamples;
    float u = (static_cast<float>((i - 1) % kSamples) + within) / kSamples;
    return SegmentPoint(segment, u);
}

float Path::FractionAt(size_t i) const {
    if (i == 0 || points_.size() < 2 || Length() <= 0) return 0;
    if (i >= points_.size() - 1) return 1;
    return cumulative_[i * kSamples] / Length();
}

Vec3 QuadraticBezier(Vec3 start, Vec3 control, Vec3 end, float t) {
    // Exact at the ends; beyond them (an overshooting ease) the curve simply carries on.
    if (t == 0) return start;
    if (t == 1) return end;
    float s = 1 - t;
    return start * (s * s) + control * (2 * s * t) + end * (t * t);
}

}  // namespace engine
