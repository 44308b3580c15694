// The reward animations' shared helpers.
#include "rewards/RewardEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"

namespace cardeloom {

namespace {
// Turns canvas units into world positions, creates reward prefabs and builds the two token
// flights. Units and UnitLength both measure on the root canvas found here, so a node inside a
// nested canvas gets the same scale as the rest of its screen; without any canvas the node itself
// serves. FlyToTarget takes its push distance from UnitLength, while CurveTo works in the parent's
// space.
engine::Node* CanvasNode(engine::Node* under) {
    auto* canvas = under ? under->GetComponentInParent<engine::Canvas>() : nullptr;
    if (canvas) canvas = canvas->rootCanvas() ? canvas->rootCanvas() : canvas;
    return canvas ? canvas->node() : under;
}
}  // namespace

// Only x and y are scaled: {2, 4, 0} becomes the canvas point (200, 400), and z passes through as
// given.
engine::Vec3 RewardEffects::Units(engine::Node* under, engine::Vec3 units) {
    engine::Node* canvas = CanvasNode(under);
    engine::Vec3 local{units.x * kUnit, units.y * kUnit, units.z};
    return canvas ? canvas->TransformPoint(local) : local;
}

float RewardEffects::UnitLength(engine::Node* under) {
    // The difference of two transformed points drops the canvas position and leaves its scale: at
    // scale 0.5 one unit is 50. Only x is compared, so the canvas must not be rotated.
    engine::Vec3 a = Units(under, {0, 0, 0}), b = Units(under, {1, 0, 0});
    return b.x - a.x;
}

engine::Vec3 RewardEffects::InsideDisc(float sx, float sy) {
    auto& random = engine::Random::Global();
    float angle = random.Range(0.f, 6.2831853f);
    // The square root spreads the points evenly over the area; a plain random radius would crowd
    // them at the centre. A draw of 0.25 gives radius 0.5, and that inner half radius does hold a
    // quarter of the disc.
    float radius = std::sqrt(random.value());
    return {std::cos(angle) * radius * sx, std::sin(angle) * radius * sy, 0};
}

engine::Node* RewardEffects::Create(const std::string& prefab, engine::Node* parent) {
    auto asset = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(prefab);
    if (!asset) {
        engine::Log::Error("{} is not loaded", prefab);
        return nullptr;
    }
    return engine::Instantiate(*asset, parent);
}

bool RewardEffects::SetText(engine::Node* node, const std::string& path, const std::string& text) {
    engine::Node* n = node && !path.empty() ? node->Find(path) : node;
    auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
    if (!label) return false;
    label->text = text;
    return true;
}

// Reuses an existing group, so repeated fades act on the same one; a null node gives null.
engine::CanvasGroup* RewardEffects::Group(engine::Node* node) {
    if (!node) return nullptr;
    auto* group = node->GetComponent<engine::CanvasGroup>();
    return group ? group : node->AddComponent<engine::CanvasGroup>();
}

void RewardEffects::HoldInput(double seconds) {
    Corvinel::Helpers::MyStackHelper::AppendInputBusy(static_cast<float>(seconds), {});
}

engine::TweenPtr RewardEffects::FlyToTarget(engine::Node* node, engine::Vec3 target, float away, double delay,
                                            bool destroy) {
    if (!node) return nullptr;
    // The start is read at the call, not after the delay, so the node should rest until then. From
    // (300, 0) to a target at the origin, with away 1 and a unit of 100, it backs off to (400, 0)
    // and then lands.
    engine::Vec3 from = node->position();
    engine::Vec3 d{from.x - target.x, from.y - target.y, 0};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A node already on its target has no direction to back off in; it goes straight up, which
    // also avoids dividing by zero.
    if (len < 1e-3f) d = {0, 1, 0}, len = 1;
    float push = away * UnitLength(node);
    engine::Vec3 back{from.x + d.x / len * push, from.y + d.y / len * push, from.z};
    auto seq = engine::Sequence::Create();
    seq->AppendInterval(delay);
    seq->Append(engine::Tween::Move(node, back, 0.2)->SetEase(engine::Ease::InOutCirc));
    seq->Append(engine::Tween::Move(node, {target.x, target.y, from.z}, 0.2));
    if (destroy) {
        engine::Handle<engine::Node> h(node);
        seq->AppendCallback([h] {
            if (h) engine::Destroy(h.get());
        });
    }
    seq->SetTarget(node);
    return seq;
}

engine::TweenPtr RewardEffects::CurveTo(engine::Node* node, engine::Vec3 end, double duration) {
    if (!node || !node->parent()) return nullptr;
    engine::Node* parent = node->parent();
    // The tween moves the local position, so the world point end is first brought into the
    // parent's space.
    engine::Vec3 a = node->localPosition(), b = parent->InverseTransformPoint(end);
    // The bend lies off the middle of the straight line, a third of its length to the left.
    engine::Vec3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    // The line's direction turned a quarter to the left, a third as long: from (0, 0) to (300, 0)
    // the control point is (150, 100).
    engine::Vec3 control{mid.x - (b.y - a.y) / 3, mid.y + (b.x - a.x) / 3, mid.z};
    return engine::Tween::LocalBezier(node, control, b, duration)->SetEase(engine::Ease::InOutSine);
}

}  // namespace cardeloom

#include "framework/ScenesManager/MySceneManager.h"

namespace cardeloom {
// A scene that is being destroyed counts as none, so callers do not start routines on it.
Corvinel::ScenesManager::BaseScene* RewardPlayScene() {
    auto* scene = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetDownScene();
    return scene && !scene->IsDestroying() ? scene : nullptr;
}
void RewardEffects::WarnOnce(const std::string& what) {
    static std::vector<std::string> told;
    // Matches the whole text, so messages that differ only in a line number are each logged once.
    if (std::find(told.begin(), told.end(), what) != told.end()) return;
    told.push_back(what);
    engine::Log::Warning("{}", what);
}

}  // namespace cardeloom
