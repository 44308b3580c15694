// Dragging follows the finger in the viewport's units; on release the last drag speed coasts on and decays
// exponentially, and the content is held between its edges so a list never scrolls into emptiness.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/input/Raycaster.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1.0f;  // below this the coasting ends, units per second
constexpr double kStaleDrag = 0.1;  // a finger held still this long before release flicks nothing, seconds
}  // namespace

Node* ScrollRect::Viewport() const {
    Node* v = viewport.get();
    return v ? v : node();
}

Rect ScrollRect::ContentBounds() const {
    Node* c = content.get();
    if (!c) return {};
    Rect r = c->LocalRect();
    Vec3 at = c->localPosition();
    return {r.x + at.x, r.y + at.y, r.width, r.height};
}

Vec2 ScrollRect::ScrollOffset() const {
    if (!content) return {};
    Rect view = Viewport()->LocalRect(), c = ContentBounds();
    return {view.x - c.x, c.max().y - view.max().y};
}

Vec2 ScrollRect::MaxScrollOffset() const {
    if (!content) return {};
    Rect view = Viewport()->LocalRect(), c = ContentBounds();
    return {std::max(0.0f, c.width - view.width), std::max(0.0f, c.height - view.height)};
}

void ScrollRect::SetScrollOffset(Vec2 offset) {
    Node* c = content.get();
    if (!c) return;
    Vec2 max = MaxScrollOffset(), now = ScrollOffset();
    Vec2 want{std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
    // A larger x offset moves the content left, a larger y offset moves it up.
    Vec2 p = c->anchoredPosition();
    c->SetAnchoredPosition({p.x - (want.x - now.x), p.y + (want.y - now.y)});
    Pacing::RequestRedraw();
}

void ScrollRect::MoveBy(Vec2 delta) {
    Vec2 now = ScrollOffset();
    Vec2 want = now;
    if (horizontal) want.x -= delta.x;
    if (vertical) want.y += delta.y;
    Vec2 max = MaxScrollOffset();
    // Coasting into an edge stops there.
    if (want.x < 0 || want.x > max.x) velocity_.x = 0;
    if (want.y < 0 || want.y > max.y) velocity_.y = 0;
    SetScrollOffset(want);
}

bool ScrollRect::ToViewport(Vec2 screen, Vec2& local) const {
    return ScreenPointToLocalPoint(Viewport(), screen, local);
}

bool ScrollRect::HandlesPointerEvent(PointerEventKind kind) const {
    // A list that cannot scroll lets drags pass to whatever lies above it.
    if (kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag)
        return horizontal || vertical;
    return kind == PointerEventKind::Down;
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    // A finger on a coasting list catches it.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !ToViewport(data.position, last_local_)) return;
    dragging_ = true;
    velocity_ = {};
    last_drag_time_ = Time::realtimeSinceStartup();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    Vec2 local;
    if (!ToViewport(data.position, local)) return;
    Vec2 delta = local - last_local_;
    last_local_ = local;
    MoveBy(delta);
    double now = Time::realtimeSinceStartup();
    double dt = std::max(now - last_drag_time_, 1e-3);
    last_drag_time_ = now;
    if (inertia) {
        // A smoothed speed, so one jittery sample does not decide the flick.
        Vec2 sample{static_cast<float>(delta.x / dt), static_cast<float>(delta.y / dt)};
        velocity_ = velocity_ * 0.2f + sample * 0.8f;
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia || Time::realtimeSinceStartup() - last_drag_time_ > kStaleDrag) velocity_ = {};
}

void ScrollRect::Update() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    if (!horizontal && !vertical) {
        velocity_ = {};
        return;
    }
    float dt = static_cast<float>(Time::unscaledDeltaTime());
    MoveBy(velocity_ * dt);
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (std::abs(velocity_.x) < kStopSpeed && std::abs(velocity_.y) < kStopSpeed) velocity_ = {};
    else Pacing::RequestFrames();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
