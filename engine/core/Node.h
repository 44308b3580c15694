// The scene object: a name, ordered children, an active flag, a transform with a UI rect, and components.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Declares the scene node and its rect. A node owns its children and components, while its links
// to parent and world are plain back pointers. Setters for the transform and rect just store
// values; sizes, positions and matrices are worked out from them and the parent chain when asked
// for. Attaching components and changing activity go through private helpers that run the
// lifecycle hooks.
class World;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two touching rects is in
    // both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class Node : public Object {
public:
    explicit Node(std::string name, World* world);
    ~Node() override;

    // Hierarchy.
    const std::string& name() const { return name_; }
    // Find and Path read the current name, so a rename changes the paths that lead here. Names
    // need not be unique among siblings; Find takes the first match.
    void SetName(std::string name) { name_ = std::move(name); }
    Node* parent() const { return parent_; }
    World* world() const { return world_; }
    size_t childCount() const { return children_.size(); }
    // Returns null past the end instead of failing.
    Node* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::vector<Node*> children() const;
    Node* CreateChild(std::string name);
    // Moves this node under parent (null: the world's roots). With world_position_stays the node keeps its
    // place on screen.
    void SetParent(Node* parent, bool world_position_stays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Walks child names, "a/b/c", from this node.
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;
    std::string Path() const;

    // Activity.
    bool activeSelf() const { return active_; }
    // Bumped by every change to the tree's shape that per-frame searches over it depend on: nodes made, moved,
    // reordered, shown or hidden, destroyed; components added, enabled or disabled, destroyed. A search may keep
    // its answer while the number stays the same.
    static uint64_t StructureVersion() { return structure_version_.load(std::memory_order_relaxed); }
    static void StructureChanged() { structure_version_.fetch_add(1, std::memory_order_relaxed); }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // The node's T, added when it has none.
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Transform. Positions are in the parent's units (canvas reference pixels for UI), angles in degrees.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return euler_; }
    // No cached matrix needs refreshing; the next LocalMatrix or WorldMatrix call picks up the new
    // angles.
    void SetLocalEulerAngles(Vec3 e) { euler_ = e; }
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().TransformPoint(local); }
    // Builds and inverts the whole matrix chain per call; for many points, keep the inverse and
    // reuse it. When the matrix cannot be inverted, as with a zero scale, InverseAffine gives the
    // identity and the point comes back unchanged.
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().InverseAffine().TransformPoint(world); }

    // UI rect. The anchored position is the pivot's offset from the anchor reference point.
    Vec2 anchorMin() const { return anchor_min_; }
    Vec2 anchorMax() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return size_delta_; }
    Vec2 anchoredPosition() const { return anchored_; }
    // Moving an anchor does not adjust the offset, so the node shifts: in a 400-wide parent with
    // pivot 0.5, moving both x anchors from 0.5 to 0 takes the reference from 0 to -200.
    void SetAnchorMin(Vec2 v) { anchor_min_ = v; }
    void SetAnchorMax(Vec2 v) { anchor_max_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) { anchor_min_ = min, anchor_max_ = max; }
    // The rect moves around the pivot: at width 100, going from 0.5 to 0 changes its local span
    // from -50..50 to 0..100.
    void SetPivot(Vec2 v) { pivot_ = v; }
    void SetSizeDelta(Vec2 v) { size_delta_ = v; }
    void SetAnchoredPosition(Vec2 v) { anchored_ = v; }
    // Stretches over the whole parent.
    void StretchToParent();
    Vec2 RectSize() const;
    Rect LocalRect() const;  // in this node's own space, pivot at the origin

private:
    friend class World;
    void Attach(std::unique_ptr<Component> c);
    Vec2 AnchorReference() const;
    void PropagateActive(bool was_active);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !activeInHierarchy()) return;
        // Appends to one shared list, so the result has a node's own components before those of
        // its children.
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, include_inactive);
    }

    std::string name_;
    World* world_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    // activeInHierarchy, asked for every component several times a frame, is kept until any node's activity or
    // parent changes anywhere (rare next to the asking): a change bumps the version, which drops every answer.
    void HierarchyChanged() {
        hierarchy_version_.fetch_add(1, std::memory_order_relaxed);
        StructureChanged();
    }
    static inline std::atomic<uint64_t> hierarchy_version_{1};
    static inline std::atomic<uint64_t> structure_version_{1};
    mutable uint64_t active_version_ = 0;
    mutable bool active_in_hierarchy_ = true;
    float z_ = 0;
    Vec3 euler_{};
    Vec3 scale_ = Vec3::One();
    Vec2 anchor_min_{0.5f, 0.5f}, anchor_max_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 size_delta_{100, 100}, anchored_{};
};

// Defined here because it needs the full Node type, which Component.h just forward-declares. An
// unattached component gets null.
template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine
