// The pointer dispatcher: the platform and tests inject finger and back-key events, Dispatch() delivers them in
// the frame loop's input stage to the nodes hit under each finger, top-most first by drawing order.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Keys.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Screen.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary };

// A finger that is down now, as the game's touch helpers see it.
struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // movement during the last dispatched frame
    TouchPhase phase = TouchPhase::Began;
};

// One per world, on a node of its own. The component's enabled flag is the global switch: while it is off no
// pointer event is dispatched (fingers are still tracked in touches(), and a press in progress is dropped).
class EventSystem : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    // The most recently created live dispatcher.
    static EventSystem* current() { return current_; }

    float dragThreshold = 10;  // pixels a finger moves before a drag begins

    // Injection: queued now, delivered by Dispatch().
    void PointerDown(int finger, Vec2 pos);
    void PointerMove(int finger, Vec2 pos);
    void PointerUp(int finger, Vec2 pos);
    void Back();
    // Desktop extras: a key press, the mouse moving with no button held, a right click, and the second press
    // of a double click (delivered instead of a press, so it never starts a second tap).
    void KeyDown(KeyPress key);
    void Hover(Vec2 pos);
    void SecondaryClick(Vec2 pos);
    void DoubleClick(Vec2 pos);

    // Delivers the queued events. The screen is Screen::main() unless one is given.
    void Dispatch();
    void Dispatch(const Screen& screen);

    // True during the frame whose Dispatch() saw a back key.
    bool BackPressed() const { return back_pressed_; }
    Event<> onBack;  // raised by Dispatch() for each back key, also while the pointer switch is off
    // Raised by Dispatch() while the pointer switch is on; the node is the top-most hit, or null.
    Event<KeyPress> onKey;
    Event<Vec2, Node*> onSecondaryClick;
    Event<Vec2, Node*> onDoubleClick;
    Event<Node*> onHoverChanged;
    // Where the mouse hovers with no button held, and the top-most node under it (empty when it left).
    std::optional<Vec2> hoverPosition() const { return hover_; }
    Node* hovered() const { return hovered_.get(); }
    // Raised by Dispatch() for each press anywhere on the screen, before it is hit-tested, also while the
    // pointer switch is off: "tap anywhere to go on" listens here.
    Event<> onPointerDown;

    const std::vector<Touch>& touches() const { return touches_; }
    std::optional<Touch> GetTouch(int finger) const;
    int touchCount() const { return int(touches_.size()); }
    // Where a finger was lifted during the last Dispatch(), so a drag can still place its cards where the
    // finger let go when the last move and the release arrive in one frame. Empty for a finger still down.
    std::optional<Vec2> ReleasePosition(int finger) const;
    // The press in progress for a finger, or null.
    const PointerEventData* GetPointer(int finger) const;

    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "EventSystem"; }

private:
    enum class Kind { Down, Move, Up, Back, Key, Hover, Secondary, Double };
    struct Pending {
        Kind kind;
        int finger;
        Vec2 pos;
        KeyPress key{};
    };
    void HandleExtra(World& world, const Screen& screen, const Pending& p);
    void HandleDown(World& world, const Screen& screen, int finger, Vec2 pos);
    void HandleMove(int finger, Vec2 pos);
    void HandleUp(World& world, const Screen& screen, int finger, Vec2 pos);
    void TrackTouch(const Pending& p);

    std::vector<Pending> queue_;
    // Each kind of event bubbles on its own from the node hit at the press, so a tap handler on a card and a
    // press handler on its pile both get theirs.
    struct Press {
        PointerEventData data;
        Handle<Node> up, click;
    };
    std::map<int, Press> pointers_;
    std::vector<Touch> touches_;
    std::vector<Touch> released_;  // fingers lifted during the last Dispatch()
    bool back_pressed_ = false;
    std::optional<Vec2> hover_;
    Handle<Node> hovered_;
    uint64_t epoch_ = 0;  // bumped when presses are dropped, so handlers that switch us off end the delivery
    static inline EventSystem* current_ = nullptr;
};

// Whether a live, enabled component takes events of Handler's kind.
template <class Handler>
bool TakesEvent(const Component* c) {
    if (!c->enabled() || c->IsDestroying() || !dynamic_cast<const Handler*>(c)) return false;
    auto* filter = dynamic_cast<const IPointerEventFilter*>(c);
    return !filter || filter->HandlesPointerEvent(Handler::kKind);
}

// Walks up from a node to the nearest one with a component taking Handler's events; null when none.
template <class Handler>
Node* FindEventHandler(Node* node) {
    for (Node* n = node; n; n = n->parent())
        for (auto& c : n->components())
            if (TakesEvent<Handler>(c.get())) return n;
    return nullptr;
}

// Calls the handler on every component of node taking Handler's events; returns whether one was called.
template <class Handler, class Fn>
bool ExecuteOn(Node* node, Fn&& fn) {
    if (!node || !node->activeInHierarchy()) return false;
    std::vector<Handle<Component>> targets;
    for (auto& c : node->components())
        if (TakesEvent<Handler>(c.get())) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (auto* c = h.get()) fn(*dynamic_cast<Handler*>(c));
    return !targets.empty();
}

}  // namespace engine
