// A scrolling list: a drag moves the content inside its viewport, a flick carries on with slowing momentum,
// and the content never leaves the viewport's edges. Clipping comes from a RectMask on the viewport.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerEventFilter {
public:
    Handle<Node> content;             // the node that moves, a child of the viewport
    Handle<Node> viewport;            // the visible window; this node when empty
    bool horizontal = false;          // scrolls along x
    bool vertical = true;             // scrolls along y
    bool inertia = true;              // keeps moving after a flick
    float decelerationRate = 0.135f;  // share of the speed left after one second of coasting

    // Speed of the coasting content, viewport units per second.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // How far the content is scrolled from its start (top or left edge), viewport units; 0 when it fits.
    Vec2 ScrollOffset() const;
    // The furthest it can be scrolled along each axis.
    Vec2 MaxScrollOffset() const;
    // Moves the content to a scroll offset, clamped to what the content allows.
    void SetScrollOffset(Vec2 offset);

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ScrollRect"; }

private:
    Node* Viewport() const;
    // The content's rect in the viewport's units, and the viewport's own.
    Rect ContentBounds() const;
    // Moves the content by a viewport-space delta, stopping at its edges along blocked axes.
    void MoveBy(Vec2 delta);
    bool ToViewport(Vec2 screen, Vec2& local) const;

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 last_local_{};
    double last_drag_time_ = 0;
};

}  // namespace engine
