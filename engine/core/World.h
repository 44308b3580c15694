// The scene: root nodes, the registry of components for the frame loop, and deferred destruction.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    // The world the game runs in; tests make their own with a fresh Engine.
    static World* Current() { return current_; }

    Node* CreateNode(std::string name, Node* parent = nullptr);
    std::vector<Node*> roots() const;
    // "root/child/grandchild" from the roots; the first segment names a root.
    Node* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (auto* t : r->GetComponentsInChildren<T>(false)) out.push_back(t);
        return out;
    }

    // Destroy at the end of this frame; the object's routines stop now.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Destroy now. Never call on the node whose routine is running.
    void DestroyImmediate(Node* node);
    void ProcessDestroys();
    void DestroyAll();

    // Frame-loop passes over every live component.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void TickRoutines(RoutineRunner::Phase phase);
    // Passes the routines' next wake-ups to the pacing.
    void RequestRoutineWakes() const;
    // Logs each component whose update or routines ask the pacing for sooner frames, to find what keeps an
    // idle game awake (CARDELOOM_TRACE_WAKES).
    static void SetTraceAsks(bool on) { trace_asks_ = on; }

private:
    friend class Node;
    void Register(Component* c) { components_.push_back(c); }
    void Unregister(Component* c);
    void Free(Node* node);
    std::unique_ptr<Node> Detach(Node* node);
    void NotifyDestroy(Node* node);
    void NotifyDestroy(Component* c);

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;
    std::vector<Handle<Node>> pending_nodes_;
    std::vector<Handle<Component>> pending_components_;
    static inline World* current_ = nullptr;
    static inline bool trace_asks_ = false;
};

// Shortcuts that read like the game code they serve.
inline void Destroy(Node* node) {
    if (node && node->world()) node->world()->Destroy(node);
}
inline void Destroy(Component* c) {
    if (c && c->node() && c->node()->world()) c->node()->world()->Destroy(c);
}

}  // namespace engine
