// Card movements shared by the piles.
#include "table/PokerMotion.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "table/NormalPoker.h"
#include "table/TableAssets.h"

namespace cardeloom {

// Turns card moves, scales and shakes into tweens. The two flights hand their tween back so the
// caller can follow it, while the shake, pulse and lift run on their own. The shake and pulse
// sequences are targeted at the node they move, so a later Kill on that node ends them. Lift and
// SetDown are a pair that share the child named by kLiftShadow.
engine::Vec3 PokerMotion::FlightControl(engine::Vec3 start, engine::Vec3 end) {
    float dx = end.x - start.x, dy = end.y - start.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    engine::Vec2 dir{0, -1};
    // The bend is a unit vector square to the flight with a positive y, so rising and falling
    // flights both bow towards higher y; a level flight keeps (0, -1), as dy cannot divide. From
    // (0, 0) to (300, 400), dir is (-0.6, 0.8), the distance 500 and the control point (120, 240).
    if (dy != 0) {
        engine::Vec2 v{-dx / dy, 1};
        dir = v / v.Length();
    }
    engine::Vec3 mid{(start.x + end.x) / 2, (start.y + end.y) / 2, start.z};
    return {mid.x + dir.x * 0.1f * distance, mid.y + dir.y * 0.1f * distance, start.z};
}

engine::TweenPtr PokerMotion::CurvedFlight(engine::Node* node, engine::Vec3 end, double duration) {
    engine::Vec3 start = node->localPosition();
    end.z = start.z;
    return engine::Tween::LocalBezier(node, FlightControl(start, end), end, duration)->SetEase(engine::Ease::InOutSine);
}

engine::TweenPtr PokerMotion::StraightMove(engine::Node* node, engine::Vec3 end, double duration) {
    return engine::Tween::LocalMove(node, end, duration);
}

void PokerMotion::RefusalShake(NormalPoker* poker) {
    engine::Node* punch = poker ? poker->punch_transform.get() : nullptr;
    if (!punch) return;
    // A repeated tap can land mid-shake, so the picture returns to zero first; otherwise the new
    // punches would start from a shifted place.
    engine::TweenManager::Get().Kill(punch);
    punch->SetLocalPosition({0, 0, 0});
    auto seq = engine::Sequence::Create();
    const engine::Vec3 offsets[4] = {{10, 10, 0}, {-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}};
    for (auto offset : offsets)
        seq->Append(engine::Tween::PunchPosition(punch, offset, 0.05, 10, 1)->SetEase(engine::Ease::Linear));
    seq->SetTarget(punch);
}

void PokerMotion::ScalePulse(engine::Node* node) {
    auto seq = engine::Sequence::Create();
    seq->Append(engine::Tween::Scale(node, 1.2f, 0.05));
    seq->Append(engine::Tween::Scale(node, 1.0f, 0.05));
    seq->SetTarget(node);
}

void PokerMotion::Stop(engine::Node* node) {
    if (node) engine::TweenManager::Get().Kill(node);
}

void PokerMotion::Lift(engine::Node* node) {
    if (!node) return;
    if (!node->Find(kLiftShadow)) {
        // The card's halo, darkened: a soft edge all round, offset down and to the right as if lit from above.
        engine::Node* shadow = node->CreateChild(kLiftShadow);
        shadow->SetSizeDelta({193, 257});
        shadow->SetAnchoredPosition({7, -12});
        shadow->SetAsFirstSibling();
        auto* image = shadow->AddComponent<engine::Image>();
        image->sprite = TableAssets::GetSprite("assets/builds/common/textures/play_solitaire/hint_glow.png");
        image->color = image->sprite ? engine::Color{0, 0, 0, 0.42f} : engine::Color{0, 0, 0, 0.18f};
        image->raycastTarget = false;
    }
    engine::Tween::Scale(node, kLiftScale, 0.08);
}

void PokerMotion::SetDown(engine::Node* node) {
    if (!node) return;
    // Ends a growth from Lift that is still running, which would overwrite the scale set next. It
    // ends the node's other tweens too, so a drop move has to start afterwards.
    engine::TweenManager::Get().Kill(node);
    node->SetLocalScale({1, 1, 1});
    if (engine::Node* shadow = node->Find(kLiftShadow)) {
        shadow->SetActive(false);
        shadow->SetName("lift_shadow_gone");  // a lift in this same frame makes a new one
        engine::Destroy(shadow);
    }
}

}  // namespace cardeloom
