// Factories for the moving effects: punches, shakes, path flights and Bezier flights. Each is a value tween
// whose curve is computed from the value read at the start.
#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// Builds tweens that move a node's position, scale or angles along a computed curve. A public
// factory pairs a getter and setter for one property with a curve, and Effect turns them into a
// value tween and registers it with the manager. Punch and shake curves add an offset to the start
// value and ignore the end. Path and Bezier flights depend on the start value, so a prepare step
// fills data that it shares with the curve, and it has to run before the curve is first asked for
// a point.
constexpr float kPi = 3.14159265358979323846f;

using Vec3Tween = ValueTween<Vec3>;
using Getter = Vec3Tween::Getter;
using Setter = Vec3Tween::Setter;

TweenPtr Register(std::shared_ptr<Vec3Tween> t) {
    TweenManager::Get().Add(t);
    return t;
}

// The end value is passed empty: punches and shakes don't read it, and flights set it in their
// prepare step.
TweenPtr Effect(Node* node, Getter get, Setter set, double duration, Vec3Tween::Curve curve,
                Vec3Tween::Prepare prepare = nullptr) {
    // A null node still yields a registered tween of the same duration, without getter, setter or
    // curve, so callers can chain settings on the result.
    if (!node) {
        Log::Warning("tween effect asked for on no node; it will change nothing");
        return Register(Vec3Tween::Make(nullptr, nullptr, nullptr, {}, duration));
    }
    return Register(
        Vec3Tween::Make(node, std::move(get), std::move(set), {}, duration, std::move(curve), std::move(prepare)));
}

// The lambdas capture the raw pointer and use it when called, so the node must exist at that
// moment. Making one for a null node touches nothing, and Effect then drops the pair.
Getter PositionOf(Node* n) {
    return [n] { return n->localPosition(); };
}
Setter SetPositionOf(Node* n) {
    return [n](Vec3 v) { n->SetLocalPosition(v); };
}
Getter ScaleOf(Node* n) {
    return [n] { return n->localScale(); };
}
Setter SetScaleOf(Node* n) {
    return [n](Vec3 v) { n->SetLocalScale(v); };
}
Getter AnglesOf(Node* n) {
    return [n] { return n->localEulerAngles(); };
}
Setter SetAnglesOf(Node* n) {
    return [n](Vec3 v) { n->SetLocalEulerAngles(v); };
}

// Offset factor of a punch: vibrato swings under a straight decay to rest, every backswing scaled by
// elasticity. Exactly 0 at both ends.
float PunchWave(float p, int vibrato, float elasticity) {
    if (!(p > 0) || p >= 1) return 0;
    // Vibrato counts half swings, so the sine is back at zero when p reaches 1. With vibrato 2 and
    // elasticity 0.5, p = 0.25 gives 1 * 0.75 = 0.75 and p = 0.75 gives -0.5 * 0.25 = -0.125.
    float w = std::sin(kPi * static_cast<float>(vibrato) * p);
    if (w < 0) w *= elasticity;
    return w * (1 - p);
}

Vec3Tween::Curve PunchCurve(Vec3 punch, int vibrato, float elasticity) {
    // At least one swing, and an elasticity within 0..1, so a backswing can't outgrow the punch
    // itself.
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    return [=](const Vec3& start, const Vec3&, float p) {
        float w = PunchWave(p, vibrato, elasticity);
        return w == 0 ? start : start + punch * w;
    };
}

// The jolts of a shake: rest, then vibrato offsets of shrinking size, each turned about 180 degrees from
// the one before, then rest again; evenly spaced in time and joined by straight lines.
Vec3Tween::Curve ShakeCurve(Vec3 strength, int vibrato, float randomness, uint32_t seed) {
    // Seed 0 asks for a fresh pattern: the counter gives successive calls different seeds. Any
    // other seed repeats the same jolts.
    static uint32_t series = 0;
    if (seed == 0) seed = 0x9E3779B9u * ++series;
    vibrato = std::max(1, vibrato);
    randomness = std::clamp(randomness, 0.f, 180.f);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> first(0.f, 360.f), turn(-randomness, randomness);
    // The jolts are drawn once here and shared by copies of the curve, so a given p shows the same
    // offset on every replay.
    auto keys = std::make_shared<std::vector<Vec3>>();
    keys->push_back({});
    float angle = first(rng);
    for (int k = 0; k < vibrato; ++k) {
        // With vibrato 4 the sizes are 1, 0.75, 0.5 and 0.25.
        float size = 1 - static_cast<float>(k) / vibrato;
        float c = std::cos(angle * kPi / 180), s = std::sin(angle * kPi / 180);
        // x and z share the cosine and so swing together, while y follows the sine.
        keys->push_back(Vec3{strength.x * c, strength.y * s, strength.z * c} * size);
        angle += 180 + turn(rng);
    }
    keys->push_back({});
    return [keys](const Vec3& start, const Vec3&, float p) {
        // Besides resting at the ends, this keeps i + 1 below a valid index for an easing that
        // overshoots.
        if (!(p > 0) || p >= 1) return start;
        // Four jolts make 6 keys and 5 gaps: p = 0.5 gives 2.5, halfway between keys 2 and 3.
        float at = p * static_cast<float>(keys->size() - 1);
        auto i = static_cast<size_t>(at);
        return start + Lerp((*keys)[i], (*keys)[i + 1], at - static_cast<float>(i));
    };
}

// The path object is created empty and filled by prepare once the start value is known; prepare
// and curve hold the same object.
TweenPtr PathTween(Node* node, Getter get, Setter set, std::vector<Vec3> points, double duration, PathType type) {
    auto path = std::make_shared<Path>();
    auto prepare = [path, points = std::move(points), type](Vec3& start, Vec3& end, bool relative) {
        std::vector<Vec3> all{start};
        // Relative points are offsets from the start, not from the point before them.
        for (const Vec3& p : points) all.push_back(relative ? start + p : p);
        // Read before the list is moved into the path. With no points given, the end is the start
        // itself.
        end = all.back();
        *path = Path(type, std::move(all));
    };
    // PointAt clamps its argument, so an overshooting ease waits at an end of the path instead of
    // leaving it.
    auto curve = [path](const Vec3&, const Vec3& end, float p) { return p == 1 ? end : path->PointAt(p); };
    return Effect(node, std::move(get), std::move(set), duration, curve, prepare);
}

}  // namespace

TweenPtr Tween::PunchPosition(Node* node, Vec3 punch, double duration, int vibrato, float elasticity) {
    return Effect(node, PositionOf(node), SetPositionOf(node), duration, PunchCurve(punch, vibrato, elasticity));
}

TweenPtr Tween::PunchScale(Node* node, Vec3 punch, double duration, int vibrato, float elasticity) {
    return Effect(node, ScaleOf(node), SetScaleOf(node), duration, PunchCurve(punch, vibrato, elasticity));
}

TweenPtr Tween::PunchRotation(Node* node, Vec3 punch, double duration, int vibrato, float elasticity) {
    return Effect(node, AnglesOf(node), SetAnglesOf(node), duration, PunchCurve(punch, vibrato, elasticity));
}

TweenPtr Tween::ShakePosition(Node* node, double duration, Vec3 strength, int vibrato, float randomness,
                              uint32_t seed) {
    return Effect(node, PositionOf(node), SetPositionOf(node), duration,
                  ShakeCurve(strength, vibrato, randomness, seed));
}

TweenPtr Tween::ShakePosition(Node* node, double duration, float strength, int vibrato, float randomness,
                              uint32_t seed) {
    // A single strength shakes x and y alike and leaves z still.
    return ShakePosition(node, duration, Vec3{strength, strength, 0}, vibrato, randomness, seed);
}

TweenPtr Tween::ShakeRotation(Node* node, double duration, Vec3 strength, int vibrato, float randomness,
                              uint32_t seed) {
    return Effect(node, AnglesOf(node), SetAnglesOf(node), duration, ShakeCurve(strength, vibrato, randomness, seed));
}

TweenPtr Tween::ShakeRotation(Node* node, double duration, float strength, int vibrato, float randomness,
                              uint32_t seed) {
    // A single strength turns about z alone.
    return ShakeRotation(node, duration, Vec3{0, 0, strength}, vibrato, randomness, seed);
}

TweenPtr Tween::LocalPath(Node* node, std::vector<Vec3> points, double duration, PathType type) {
    return PathTween(node, PositionOf(node), SetPositionOf(node), std::move(points), duration, type);
}

TweenPtr Tween::MovePath(Node* node, std::vector<Vec3> points, double duration, PathType type) {
    // Reads and writes position() where LocalPath uses localPosition(), so the points are taken in
    // those terms.
    Getter get = [node] { return node->position(); };
    Setter set = [node](Vec3 v) { node->SetPosition(v); };
    return PathTween(node, std::move(get), std::move(set), std::move(points), duration, type);
}

TweenPtr Tween::LocalBezier(Node* node, Vec3 control, Vec3 end, double duration) {
    // The control point sits behind a shared pointer because a relative one is settled in prepare,
    // after the curve has been built.
    auto bend = std::make_shared<Vec3>(control);
    auto prepare = [bend, control, end](Vec3& start, Vec3& to, bool relative) {
        *bend = relative ? start + control : control;
        // In a relative flight both control and end are measured from the start.
        to = relative ? start + end : end;
    };
    auto curve = [bend](const Vec3& start, const Vec3& to, float p) { return QuadraticBezier(start, *bend, to, p); };
    return Effect(node, PositionOf(node), SetPositionOf(node), duration, curve, prepare);
}

}  // namespace engine
