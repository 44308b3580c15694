// Queued finger events turned into press, click and drag events on the nodes under each finger.
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Raycaster.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Null when no graphic lies under the point; the handler searches below take a null start and
// return null in turn.
Node* HitNode(World& world, const Screen& screen, Vec2 pos) {
    Graphic* g = Raycast(world, screen, pos);
    return g ? g->node() : nullptr;
}

// The receiver of a drag: the nearest node that takes any part of it.
Node* FindDragHandler(Node* hit) {
    // One node receives the whole drag, so taking any one of the three kinds is enough to be
    // chosen. A node that only takes end-drag events therefore stops the walk, and a parent that
    // takes drag events gets none.
    for (Node* n = hit; n; n = n->parent())
        for (auto& c : n->components())
            if (TakesEvent<IBeginDragHandler>(c.get()) || TakesEvent<IDragHandler>(c.get()) ||
                TakesEvent<IEndDragHandler>(c.get()))
                return n;
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() { current_ = this; }

// Only the instance that is still current clears the pointer, so destroying an older dispatcher
// leaves a newer one in place.
EventSystem::~EventSystem() {
    if (current_ == this) current_ = nullptr;
}

// Presses are dropped without an up or end-drag event. Clearing the map destroys the Press objects
// that a running HandleDown, HandleMove or HandleUp refers to; the new epoch tells them to stop
// touching those references.
void EventSystem::OnDisable() {
    pointers_.clear();
    ++epoch_;
}

void EventSystem::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void EventSystem::PointerDown(int finger, Vec2 pos) { queue_.push_back({Kind::Down, finger, pos}); }
void EventSystem::PointerMove(int finger, Vec2 pos) { queue_.push_back({Kind::Move, finger, pos}); }
void EventSystem::PointerUp(int finger, Vec2 pos) { queue_.push_back({Kind::Up, finger, pos}); }
void EventSystem::Back() { queue_.push_back({Kind::Back, 0, {}}); }
void EventSystem::KeyDown(KeyPress key) { queue_.push_back({Kind::Key, 0, {}, key}); }
void EventSystem::Hover(Vec2 pos) { queue_.push_back({Kind::Hover, 0, pos}); }
void EventSystem::SecondaryClick(Vec2 pos) { queue_.push_back({Kind::Secondary, 0, pos}); }
void EventSystem::DoubleClick(Vec2 pos) { queue_.push_back({Kind::Double, 0, pos}); }

void EventSystem::HandleExtra(World& world, const Screen& screen, const Pending& p) {
    switch (p.kind) {
        case Kind::Key: onKey.Invoke(p.key); break;
        case Kind::Secondary: onSecondaryClick.Invoke(p.pos, HitNode(world, screen, p.pos)); break;
        case Kind::Double: onDoubleClick.Invoke(p.pos, HitNode(world, screen, p.pos)); break;
        case Kind::Hover: {
            hover_ = p.pos;
            Node* over = HitNode(world, screen, p.pos);
            // Only a change of node raises the event, while the hover position above is refreshed
            // every time. The handle is stored before the call, so listeners reading hovered() get
            // the new node.
            if (over == hovered_.get()) break;
            hovered_ = Handle<Node>(over);
            onHoverChanged.Invoke(over);
            break;
        }
        default: break;
    }
}

std::optional<Touch> EventSystem::GetTouch(int finger) const {
    for (auto& t : touches_)
        if (t.fingerId == finger) return t;
    return std::nullopt;
}

std::optional<Vec2> EventSystem::ReleasePosition(int finger) const {
    // A finger lifted and pressed again within one Dispatch() is in both lists; being down now
    // wins.
    if (GetTouch(finger)) return std::nullopt;
    for (auto& t : released_)
        if (t.fingerId == finger) return t.position;
    return std::nullopt;
}

const PointerEventData* EventSystem::GetPointer(int finger) const {
    auto it = pointers_.find(finger);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// Runs for every queued event, even with the pointer switch off, so touches() follows the real
// fingers independently of the presses in pointers_.
void EventSystem::TrackTouch(const Pending& p) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == p.finger; });
    switch (p.kind) {
        case Kind::Down:
            if (it == touches_.end())
                it = touches_.insert(touches_.end(), Touch{p.finger, p.pos, {}, TouchPhase::Began});
            it->position = p.pos;
            it->phase = TouchPhase::Began;
            break;
        case Kind::Move:
            if (it == touches_.end()) break;
            // Moves add up over one dispatch: from x = 100, moves to 104 and then 110 give 4 + 6 =
            // 10, although handlers are sent just the last one.
            it->deltaPosition = it->deltaPosition + (p.pos - it->position);
            it->position = p.pos;
            // A finger that lands and moves in the same dispatch still reports Began, so code
            // polling touches() does not miss the landing.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        case Kind::Up:
            if (it != touches_.end()) {
                // A finger lifted twice in one dispatch keeps only its latest release.
                std::erase_if(released_, [&](const Touch& t) { return t.fingerId == p.finger; });
                released_.push_back(*it);
                released_.back().position = p.pos;
                touches_.erase(it);
            }
            break;
        default: break;
    }
}

void EventSystem::Dispatch() { Dispatch(Screen::main()); }

void EventSystem::Dispatch(const Screen& screen) {
    back_pressed_ = false;
    released_.clear();
    // Last frame's movement and phases are reset before new events are applied, so a finger with
    // no event this time reads as Stationary with zero delta.
    for (auto& t : touches_) {
        t.deltaPosition = {};
        t.phase = TouchPhase::Stationary;
    }
    std::vector<Pending> batch;
    batch.swap(queue_);  // handlers may inject more; those wait for the next frame
    World* world = node() ? node()->world() : nullptr;
    for (size_t i = 0; i < batch.size(); ++i) {
        const Pending& p = batch[i];
        // Comes before any listener or handler runs, so they see touches() with this event already
        // applied.
        TrackTouch(p);
        if (p.kind == Kind::Back) {
            back_pressed_ = true;
            onBack.Invoke();
            continue;
        }
        if (p.kind == Kind::Down) onPointerDown.Invoke();
        // Tested for each event and after onPointerDown, because a listener or an earlier event's
        // handler may have switched the dispatcher off. Events skipped here are discarded, not
        // kept for later.
        if (!world || !IsActiveAndEnabled() || IsDestroying()) continue;
        // A run of moves of one finger is delivered as its last position.
        if (p.kind == Kind::Move && i + 1 < batch.size() && batch[i + 1].kind == Kind::Move &&
            batch[i + 1].finger == p.finger)
            continue;
        if (p.kind == Kind::Key || p.kind == Kind::Hover || p.kind == Kind::Secondary || p.kind == Kind::Double) {
            HandleExtra(*world, screen, p);
            continue;
        }
        if (p.kind == Kind::Down) HandleDown(*world, screen, p.finger, p.pos);
        if (p.kind == Kind::Move) HandleMove(p.finger, p.pos);
        if (p.kind == Kind::Up) HandleUp(*world, screen, p.finger, p.pos);
    }
}

void EventSystem::HandleDown(World& world, const Screen& screen, int finger, Vec2 pos) {
    // A finger that goes down again without having been released ends its old press first.
    if (auto old = pointers_.find(finger); old != pointers_.end())
        HandleUp(world, screen, finger, old->second.data.position);
    uint64_t epoch = epoch_;
    Press& press = pointers_[finger];
    press = Press{};
    PointerEventData& d = press.data;
    d.pointerId = finger;
    d.position = d.pressPosition = pos;
    d.eligibleForClick = true;
    Node* hit = HitNode(world, screen, pos);
    d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
    d.pointerDrag = FindDragHandler(hit);
    Node* down = FindEventHandler<IPointerDownHandler>(hit);
    press.up = FindEventHandler<IPointerUpHandler>(hit);
    press.click = FindEventHandler<IPointerClickHandler>(hit);
    // Without a down handler the click receiver counts as the pressed node.
    d.pointerPress = down ? down : press.click.get();
    if (down)
        ExecuteOn<IPointerDownHandler>(down, [&](IPointerDownHandler& h) {
            // Several components of the node may take the event; if one of them disables the
            // dispatcher, d no longer exists and the remaining ones must not be called with it.
            if (epoch == epoch_) h.OnPointerDown(d);
        });
}

void EventSystem::HandleMove(int finger, Vec2 pos) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    uint64_t epoch = epoch_;
    Press& press = it->second;
    PointerEventData& d = press.data;
    // Measured from the last delivered position, so it also covers moves that were merged away.
    d.delta = pos - d.position;
    d.position = pos;
    Node* drag = d.pointerDrag.get();
    // With no drag receiver the press stays eligible for a click however far the finger travels;
    // only the place of release decides.
    if (!drag) return;
    if (!d.dragging) {
        // Distance is taken from the press point, not the last move. With the default of 10, a
        // press at (100, 100) moved to (104, 103) is 5 away and waits; at (106, 108) it is exactly
        // 10 and the drag begins.
        if (Vec2::Distance(pos, d.pressPosition) < dragThreshold) return;
        d.dragging = true;
        // Once a drag begins the press can no longer click; a pressed node that is not the dragged one lets go.
        d.eligibleForClick = false;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) {
            if (epoch == epoch_) h.OnBeginDrag(d);
        });
        // After an epoch change press and d are gone, so return before reading either.
        if (epoch != epoch_) return;
        if (Node* up = press.up.get(); up && up != drag) {
            ExecuteOn<IPointerUpHandler>(up, [&](IPointerUpHandler& h) {
                if (epoch == epoch_) h.OnPointerUp(d);
            });
            if (epoch != epoch_) return;
            // Forgetting the receiver keeps HandleUp from sending it a second up event. When the
            // dragged node is also the up receiver, it keeps its up event until the real release.
            press.up.reset();
            d.pointerPress.reset();
        }
    }
    // Looked up again because the begin-drag or up handlers may have destroyed the node. The move
    // that starts a drag also delivers its first OnDrag.
    if (Node* target = d.pointerDrag.get())
        ExecuteOn<IDragHandler>(target, [&](IDragHandler& h) {
            if (epoch == epoch_) h.OnDrag(d);
        });
}

// Delivers up, then click, then end-drag. The press stays in pointers_ until all have run, so
// GetPointer() still finds it from inside those handlers.
void EventSystem::HandleUp(World& world, const Screen& screen, int finger, Vec2 pos) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    uint64_t epoch = epoch_;
    Press& press = it->second;
    PointerEventData& d = press.data;
    d.delta = pos - d.position;
    d.position = pos;
    Node* over = HitNode(world, screen, pos);
    d.pointerCurrentRaycast = over;
    if (Node* up = press.up.get())
        ExecuteOn<IPointerUpHandler>(up, [&](IPointerUpHandler& h) {
            if (epoch == epoch_) h.OnPointerUp(d);
        });
    if (epoch != epoch_) return;
    // A click needs the release over the same receiver the press found.
    Node* click = press.click.get();
    // Receivers are compared rather than the nodes hit, so pressing one child of a button and
    // releasing over another still clicks.
    if (click && d.eligibleForClick && FindEventHandler<IPointerClickHandler>(over) == click)
        ExecuteOn<IPointerClickHandler>(click, [&](IPointerClickHandler& h) {
            if (epoch == epoch_) h.OnPointerClick(d);
        });
    if (epoch != epoch_) return;
    // A press that never passed the threshold had no begin-drag, so it gets no end-drag either.
    if (Node* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) {
            if (epoch == epoch_) h.OnEndDrag(d);
        });
    if (epoch != epoch_) return;
    pointers_.erase(finger);
}

}  // namespace engine
