// The winner is drawn before the wheel moves, so the turn can be planned to end on it: several whole turns
// clockwise plus the part that brings the winner's centre (give or take a little) under the pointer.
#include "engine/ui/PrizeWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"

namespace engine {

namespace {
constexpr double kSpeedUp = 0.12;  // share of the spin spent speeding up

float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

void PrizeWheel::SetSegments(std::vector<Node*> nodes) {
    std::vector<Slot> slots;
    for (size_t i = 0; i < nodes.size(); ++i)
        slots.push_back({Handle<Node>(nodes[i]), i < segments_.size() ? segments_[i].weight : 1.0f});
    segments_ = std::move(slots);
}

Node* PrizeWheel::Segment(int index) const {
    return index >= 0 && index < SegmentCount() ? segments_[size_t(index)].node.get() : nullptr;
}

Node* PrizeWheel::Content(int index) const {
    Node* s = Segment(index);
    return s ? s->Find("Content") : nullptr;
}

float PrizeWheel::Weight(int index) const {
    return index >= 0 && index < SegmentCount() ? segments_[size_t(index)].weight : 0;
}

void PrizeWheel::SetWeight(int index, float weight) {
    if (index < 0 || index >= SegmentCount()) return;
    segments_[size_t(index)].weight = std::isfinite(weight) ? std::max(weight, 0.0f) : 0.0f;
}

Node* PrizeWheel::Rotor() const {
    Node* r = rotor.get();
    return r ? r : node();
}

float PrizeWheel::Angle() const { return Rotor()->localEulerAngles().z; }

void PrizeWheel::SetAngle(float degrees) {
    Node* r = Rotor();
    Vec3 e = r->localEulerAngles();
    r->SetLocalEulerAngles({e.x, e.y, degrees});
    Pacing::RequestRedraw();
}

int PrizeWheel::PickByWeight(const std::vector<float>& weights, double u) {
    double total = 0;
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i)
        if (weights[i] > 0 && std::isfinite(weights[i])) {
            total += weights[i];
            last = static_cast<int>(i);
        }
    if (last < 0) return -1;
    const double target = std::clamp(u, 0.0, 1.0) * total;
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!(weights[i] > 0) || !std::isfinite(weights[i])) continue;
        sum += weights[i];
        if (target < sum) return static_cast<int>(i);
    }
    return last;  // u at 1, or rounding at the top end
}

double PrizeWheel::SpinCurve(double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Speed-up p = k t^2 until a, then slow-down p = 1 - c (1 - t)^3; k and c make both the position and the
    // speed meet at a.
    const double a = kSpeedUp;
    const double c = 1.0 / ((1 - a) * (1 - a) * (1 + a / 2));
    const double k = 3 * c * (1 - a) * (1 - a) / (2 * a);
    if (t < a) return k * t * t;
    const double r = 1 - t;
    return 1 - c * r * r * r;
}

bool PrizeWheel::Spin() {
    if (spinning_) return false;
    std::vector<float> weights;
    for (const Slot& s : segments_) weights.push_back(s.node ? s.weight : 0.0f);
    Random& source = random ? *random : Random::Global();
    // 53 random bits: a uniform double in [0, 1).
    const double u = static_cast<double>(source.NextU64() >> 11) / 9007199254740992.0;
    const int win = PickByWeight(weights, u);
    if (win < 0) return false;
    const float half = 180.0f / static_cast<float>(SegmentCount());
    const float off = source.Range(-stopSpread, stopSpread) * half;
    // Where the winner's centre is now, measured from the pointer; the wheel turns clockwise (angles fall).
    const float centre = Angle() + segments_[size_t(win)].node->localEulerAngles().z;
    const float part = Wrap360(centre - pointerAngle + off);
    from_ = Angle();
    to_ = from_ - (360.0f * static_cast<float>(std::max(turns, 0)) + part);
    elapsed_ = 0;
    winner_ = win;
    spinning_ = true;
    Pacing::RequestFrames();
    onSpinStart.Invoke();
    return true;
}

long PrizeWheel::EdgeIndex(float degrees) const {
    if (segments_.empty() || !segments_[0].node) return 0;
    const double step = 360.0 / static_cast<double>(segments_.size());
    const double first_edge = segments_[0].node->localEulerAngles().z + step / 2;
    return static_cast<long>(std::floor((degrees + first_edge - pointerAngle) / step));
}

void PrizeWheel::Update() {
    if (!spinning_) return;
    elapsed_ += Time::deltaTime();
    const double t = duration > 0 ? elapsed_ / duration : 1;
    const long edge = EdgeIndex(Angle());
    const float angle = t < 1 ? from_ + (to_ - from_) * static_cast<float>(SpinCurve(t)) : to_;
    SetAngle(angle);
    if (EdgeIndex(angle) != edge) onSegmentPassed.Invoke();
    if (t < 1) {
        Pacing::RequestFrames();
        return;
    }
    // At rest: the same place with a small angle, so many spins never lose precision.
    SetAngle(Wrap360(to_));
    spinning_ = false;
    onSpinStop.Invoke(winner_);
}

}  // namespace engine
