// Factories for the plain tweens: moves, anchored positions, sizes, turns, scales and any value.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// Each factory pairs a getter with a setter for one property, wraps them in a ValueTween and hands
// it to the manager through Register. The node factories pass through NodeTween, which copes with
// a null node, while Float and ColorTo take the caller's own accessors. The node lambdas hold a
// bare pointer, so they rely on the tween being tied to the node: the clock checks for a lost
// target before it applies a value.
template <class T>
TweenPtr Register(std::shared_ptr<ValueTween<T>> t) {
    // The manager stamps the tween with the current frame here, which decides how much time its
    // first step gets. It shares ownership, so t can still be returned.
    TweenManager::Get().Add(t);
    return t;
}

// Callers name T explicitly because it can't be deduced from a lambda passed as a std::function.
template <class T>
TweenPtr NodeTween(Node* node, std::function<T()> get, std::function<void(T)> set, T to, double duration,
                   typename ValueTween<T>::Prepare prepare = nullptr) {
    if (!node) {
        // A caller that lost its node still gets a tween to chain on; it times out and touches nothing.
        Log::Warning("tween asked for on no node; it will change nothing");
        return Register(ValueTween<T>::Make(nullptr, nullptr, nullptr, to, duration));
    }
    return Register(
        ValueTween<T>::Make(node, std::move(get), std::move(set), to, duration, nullptr, std::move(prepare)));
}

// The angle equal to a (mod 360) that lies within 180 degrees of b.
float Nearest(float a, float b) {
    // For a = 350 and b = 10 the difference 340 becomes -20, so the result is -10: a turn of 20
    // degrees instead of 340. The result may lie outside 0..360.
    float d = std::remainder(a - b, 360.f);  // in -180..180
    return b + d;
}

}  // namespace

TweenPtr Tween::LocalMove(Node* node, Vec3 to, double duration) {
    return NodeTween<Vec3>(
        node, [node] { return node->localPosition(); }, [node](Vec3 v) { node->SetLocalPosition(v); }, to, duration);
}

TweenPtr Tween::LocalMoveX(Node* node, float to, double duration) {
    return NodeTween<float>(
        node, [node] { return node->localPosition().x; },
        [node](float x) {
            // The other axes are read afresh at every step, so a LocalMoveY or other code can move
            // them at the same time.
            Vec3 p = node->localPosition();
            node->SetLocalPosition({x, p.y, p.z});
        },
        to, duration);
}

TweenPtr Tween::LocalMoveY(Node* node, float to, double duration) {
    return NodeTween<float>(
        node, [node] { return node->localPosition().y; },
        [node](float y) {
            // Only y is replaced, which lets this run beside a LocalMoveX on the same node.
            Vec3 p = node->localPosition();
            node->SetLocalPosition({p.x, y, p.z});
        },
        to, duration);
}

// Reads and writes the world position, so the end point stays put even if the node's parent moves
// meanwhile.
TweenPtr Tween::Move(Node* node, Vec3 world_to, double duration) {
    return NodeTween<Vec3>(
        node, [node] { return node->position(); }, [node](Vec3 v) { node->SetPosition(v); }, world_to, duration);
}

TweenPtr Tween::AnchorPos(Node* node, Vec2 to, double duration) {
    return NodeTween<Vec2>(
        node, [node] { return node->anchoredPosition(); }, [node](Vec2 v) { node->SetAnchoredPosition(v); }, to,
        duration);
}

TweenPtr Tween::AnchorPosX(Node* node, float to, double duration) {
    return NodeTween<float>(
        node, [node] { return node->anchoredPosition().x; },
        [node](float x) {
            // The current y is kept, so AnchorPosX and AnchorPosY can run together on one node.
            node->SetAnchoredPosition({x, node->anchoredPosition().y});
        },
        to, duration);
}

TweenPtr Tween::AnchorPosY(Node* node, float to, double duration) {
    return NodeTween<float>(
        node, [node] { return node->anchoredPosition().y; },
        [node](float y) {
            node->SetAnchoredPosition({node->anchoredPosition().x, y});
        },
        to, duration);
}

TweenPtr Tween::SizeDelta(Node* node, Vec2 to, double duration) {
    return NodeTween<Vec2>(
        node, [node] { return node->sizeDelta(); }, [node](Vec2 v) { node->SetSizeDelta(v); }, to, duration);
}

TweenPtr Tween::LocalRotate(Node* node, Vec3 euler_to, double duration, RotateMode mode) {
    // Left null for FastBeyond360, so the angles are used as read: 0 to 360 is a full turn, where
    // Fast would make it no turn at all.
    ValueTween<Vec3>::Prepare prepare = nullptr;
    if (mode == RotateMode::Fast) {
        // Start from the equivalent of the current angles nearest the end, so every axis turns at most
        // 180 degrees and the tween still ends on exactly the angles asked for.
        prepare = [](Vec3& start, Vec3& end, bool) {
            // The start is shifted, never the end, so the final angles are the caller's own. Each
            // axis is handled alone; from 270 to 0, the start becomes -90.
            start = {Nearest(start.x, end.x), Nearest(start.y, end.y), Nearest(start.z, end.z)};
        };
    }
    return NodeTween<Vec3>(
        node, [node] { return node->localEulerAngles(); }, [node](Vec3 e) { node->SetLocalEulerAngles(e); }, euler_to,
        duration, std::move(prepare));
}

TweenPtr Tween::Scale(Node* node, Vec3 to, double duration) {
    return NodeTween<Vec3>(
        node, [node] { return node->localScale(); }, [node](Vec3 s) { node->SetLocalScale(s); }, to, duration);
}

// All three axes end equal, even from an uneven start: (1, 2, 1) scaled to 3 ends at (3, 3, 3).
TweenPtr Tween::Scale(Node* node, float to, double duration) { return Scale(node, Vec3{to, to, to}, duration); }

// With a null target nothing ends the tween early, so whatever the accessors capture must stay
// valid until it completes or is killed.
TweenPtr Tween::Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                      double duration) {
    return Register(ValueTween<float>::Make(target, std::move(get), std::move(set), to, duration));
}

// The same lifetime rule as Float applies to the captures. The caller's functions are moved in,
// not wrapped, so a null target gives no warning here.
TweenPtr Tween::ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                        double duration) {
    return Register(ValueTween<Color>::Make(target, std::move(get), std::move(set), to, duration));
}

}  // namespace engine
