// Scene roots, the component registry the frame loop walks, and destruction at the end of the frame.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Pacing.h"

namespace engine {

namespace {
// Keeps the scene tree and the list of components that the frame passes walk. Roots and nodes own
// what is below them, while components_ holds plain pointers whose slots are nulled when a
// component is unregistered. Destroy only marks an object, stops its routines and queues a handle;
// ProcessDestroys later sends the callbacks, frees the objects and closes the empty slots.
// RunStarts has to come before the update passes, which skip components that are not started. With
// tracing on, pacing requests are compared before and after a component's turn to log who asked
// for more.
bool TraceAsk(const Component& c, const PacingRequests& before, const char* how) {
    const PacingRequests& now = Pacing::Peek();
    if ((now.frames && !before.frames) || (now.redraw && !before.redraw) || now.wake_in < before.wake_in) {
        Log::Info("wake trace: {} {} on {} asks{}{} wake in {:.3f} s", how, c.TypeName(), c.node()->Path(),
                  now.frames ? " frames" : "", now.redraw ? " redraw" : "", now.wake_in);
        return true;
    }
    return false;
}
}  // namespace

World::World() { current_ = this; }

World::~World() {
    DestroyAll();
    // A newer world may have taken over as current; it then keeps its place.
    if (current_ == this) current_ = nullptr;
}

Node* World::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(std::move(name), this);
    Node* raw = node.get();
    if (parent) {
        raw->parent_ = parent;
        raw->HierarchyChanged();
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
        Node::StructureChanged();
    }
    return raw;
}

std::vector<Node*> World::roots() const {
    std::vector<Node*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

Node* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || r->IsDestroying()) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a failed search goes on with the next root. For a/b/c the
        // root is a, and b/c is searched below it.
        if (Node* n = r->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

namespace {
// Stops the routines of the whole subtree; the destroying_ flag is set by Destroy, on the top node
// alone.
void MarkDestroying(Node* n) {
    for (auto& c : n->components()) c->StopAllRoutines();
    for (Node* ch : n->children()) MarkDestroying(ch);
}
}  // namespace

void World::Destroy(Node* node) {
    if (!node || node->destroying_) return;
    node->destroying_ = true;
    Node::StructureChanged();
    MarkDestroying(node);
    pending_nodes_.emplace_back(node);
}

void World::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    Node::StructureChanged();
    c->StopAllRoutines();
    pending_components_.emplace_back(c);
}

void World::NotifyDestroy(Component* c) {
    Handle<Component> h(c);
    c->StopAllRoutines();
    if (c->enabled_notified_) {
        c->enabled_notified_ = false;
        c->OnDisable();
    }
    // OnDisable may have freed the component, so the handle is tested before c is read.
    if (h && c->awoken_) c->OnDestroy();
}

void World::NotifyDestroy(Node* node) {
    Handle<Node> self(node);
    // Callbacks may change the lists, so both loops walk copies made of handles. A node's own
    // components are told first, then its children's.
    std::vector<Handle<Component>> comps;
    for (auto& c : node->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (h) NotifyDestroy(h.get());
    if (!self) return;
    std::vector<Handle<Node>> kids;
    for (auto& ch : node->children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) NotifyDestroy(k.get());
}

std::unique_ptr<Node> World::Detach(Node* node) {
    auto& list = node->parent_ ? node->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [node](auto& p) { return p.get() == node; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    node->parent_ = nullptr;
    node->HierarchyChanged();
    return owned;
}

void World::Free(Node* node) {
    std::unique_ptr<Node> owned = Detach(node);
    owned.reset();
}

void World::DestroyImmediate(Node* node) {
    if (!node) return;
    Handle<Node> h(node);
    node->destroying_ = true;
    NotifyDestroy(node);
    if (h) Free(node);
}

void World::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pending_nodes_.empty() || !pending_components_.empty()) {
        auto comps = std::move(pending_components_);
        pending_components_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            NotifyDestroy(c);
            if (!h) continue;
            Node* n = c->node_;
            // The registry slot is emptied first, since the next line frees the component.
            Unregister(c);
            std::erase_if(n->components_, [c](auto& p) { return p.get() == c; });
            Node::StructureChanged();
        }
        auto nodes = std::move(pending_nodes_);
        pending_nodes_.clear();
        // The callbacks of the whole batch run before the loop below frees its nodes, so an
        // OnDestroy can still reach the others. A node freed along with a queued ancestor then
        // fails the handle test.
        for (auto& h : nodes)
            if (h) NotifyDestroy(h.get());
        for (auto& h : nodes)
            if (h) Free(h.get());
    }
    // Closes the gaps left by Unregister. This shifts indices, so it must not run during a pass
    // over components_.
    std::erase(components_, nullptr);
}

void World::DestroyAll() {
    std::vector<Handle<Node>> all;
    for (auto& r : roots_) all.emplace_back(r.get());
    for (auto& h : all)
        if (h) {
            h->destroying_ = true;
            NotifyDestroy(h.get());
        }
    roots_.clear();
    Node::StructureChanged();
    pending_nodes_.clear();
    pending_components_.clear();
    components_.clear();
}

void World::Unregister(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    // Nulled, not erased, so that a pass walking by index does not skip a component.
    if (it != components_.end()) *it = nullptr;
}

void World::RunStarts() {
    // The size is read again on each step, so components registered by a Start are reached in this
    // same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so that Start is not run twice if it leads back here.
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        PacingRequests before = trace_asks_ ? Pacing::Peek() : PacingRequests{};
        c->Update();
        // Reads the slot again: Update may have had the component unregistered, which leaves null
        // here.
        if (trace_asks_ && (c = components_[i])) TraceAsk(*c, before, "update of");
    }
}

void World::RunLateUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    }
}

void World::TickRoutines(RoutineRunner::Phase phase) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->routines_ || c->routines_->Empty()) continue;
        // Only the node's activity counts, not whether the component is enabled. An inactive node
        // pauses its routines, but their deadlines are absolute and may have passed by the time it
        // is active again.
        if (!c->node_->activeInHierarchy()) continue;
        c->routines_->Tick(phase);
    }
}

}  // namespace engine

namespace engine {

void World::RequestRoutineWakes() const {
    for (Component* c : components_) {
        // Same test as in TickRoutines: routines that would not be stepped must not keep the loop
        // awake.
        if (!c || !c->routines_ || c->routines_->Empty() || !c->node_->activeInHierarchy()) continue;
        PacingRequests before = trace_asks_ ? Pacing::Peek() : PacingRequests{};
        c->routines_->RequestWakes();
        if (trace_asks_ && TraceAsk(*c, before, "routines of"))
            for (const std::string& line : c->routines_->Describe()) Log::Info("wake trace:   {}", line);
    }
}

}  // namespace engine
