// The data handed to pointer handlers, and the handler interfaces components implement to receive events.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {

// One finger (the mouse is finger 0) from press to release. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;                   // finger id
    Vec2 position;                       // where the finger is now
    Vec2 delta;                          // movement since the previous event of this finger
    Vec2 pressPosition;                  // where it went down
    bool dragging = false;               // a drag has begun
    bool eligibleForClick = false;       // releasing now would click
    Handle<Node> pointerCurrentRaycast;  // the top-most hit under the finger now
    Handle<Node> pointerPressRaycast;    // the top-most hit when it went down
    Handle<Node> pointerPress;           // the node that took the press (down or click handler)
    Handle<Node> pointerDrag;            // the node that receives the drag
};

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

// A component that implements several handlers but only wants some events at a time implements this too;
// the dispatcher then passes it over for the kinds it declines, so the events reach the nodes above it.
class IPointerEventFilter {
public:
    virtual ~IPointerEventFilter() = default;
    virtual bool HandlesPointerEvent(PointerEventKind kind) const = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
    static constexpr PointerEventKind kKind = PointerEventKind::Down;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
    static constexpr PointerEventKind kKind = PointerEventKind::Up;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
    static constexpr PointerEventKind kKind = PointerEventKind::Click;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
    static constexpr PointerEventKind kKind = PointerEventKind::BeginDrag;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
    static constexpr PointerEventKind kKind = PointerEventKind::Drag;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
    static constexpr PointerEventKind kKind = PointerEventKind::EndDrag;
};

}  // namespace engine
