// Node hierarchy, activation, transform and rect arithmetic.
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

// Keeps the scene tree and answers questions about activity and placement from it. A parent owns
// its children and the world owns the roots, so moving a node means handing its unique_ptr from
// one list to another. A change to the active flag or the parent first drops the cached activity
// answers through HierarchyChanged, then PropagateActive runs the hooks if the outcome flipped.
// Positions are not stored whole: they are worked out on request from anchors, pivot and the
// parent's rect.
Node::Node(std::string name, World* world) : name_(std::move(name)), world_(world) {}

Node::~Node() {
    // Children go first, while this node's components still exist; each component is then
    // unregistered before it is freed.
    children_.clear();
    if (world_)
        for (auto& c : components_) world_->Unregister(c.get());
    components_.clear();
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

Node* Node::CreateChild(std::string name) { return world_->CreateNode(std::move(name), this); }

bool Node::activeInHierarchy() const {
    const uint64_t version = hierarchy_version_.load(std::memory_order_relaxed);
    // The global version starts at 1 and active_version_ at 0, so the first ask computes. A stale
    // ask refreshes ancestors too, up to the first one switched off.
    if (active_version_ != version) {
        active_in_hierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy());
        active_version_ = version;
    }
    return active_in_hierarchy_;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    // Read before active_ changes, for comparison afterwards. Under an inactive parent both
    // answers are false and no hook runs.
    bool was = activeInHierarchy();
    active_ = active;
    HierarchyChanged();
    if (activeInHierarchy() != was) PropagateActive(was);
}

// Runs the enable or disable hooks of every node whose activity in the hierarchy just flipped.
void Node::PropagateActive(bool was_active) {
    bool now = !was_active;
    // Hooks may add or destroy components, so the walk uses a snapshot of weak handles instead of
    // the live list.
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c) continue;
        if (now) {
            // Awake runs once, at the first activation, even for a disabled component.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabled_notified_ && h) {
                c->enabled_notified_ = true;
                c->OnEnable();
            }
        } else {
            // Routines stop before OnDisable and for disabled components too; a later activation
            // does not restart them here.
            c->StopAllRoutines();
            if (c->enabled_notified_) {
                c->enabled_notified_ = false;
                c->OnDisable();
            }
        }
    }
    std::vector<Handle<Node>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    // A child whose own flag is off was inactive before and stays so, hence its subtree is
    // skipped.
    for (auto& k : kids)
        if (k && k->active_) k->PropagateActive(was_active);
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Must precede Register and Awake, since the component reaches its node and siblings through
    // node_.
    raw->node_ = this;
    components_.push_back(std::move(c));
    StructureChanged();
    world_->Register(raw);
    // On an inactive node, Awake and OnEnable wait for PropagateActive.
    if (!activeInHierarchy()) return;
    Handle<Component> h(raw);
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have destroyed the component, disabled it, or already triggered OnEnable by
    // toggling it, so all three are checked, the handle first.
    if (h && raw->enabled_ && !raw->enabled_notified_) {
        raw->enabled_notified_ = true;
        raw->OnEnable();
    }
}

int Node::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    // The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C
    // A D.
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
    StructureChanged();
}

void Node::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void Node::SetParent(Node* parent, bool world_position_stays) {
    // Moving under itself or a descendant would make a cycle and is refused. Naming the current
    // parent again just makes the node its last child.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        if (parent == parent_ && parent_) SetAsLastSibling();
        return;
    }
    bool was_active = activeInHierarchy();
    // Taken before parent_ changes, because WorldMatrix walks the current parents.
    Mat4 world = WorldMatrix();
    std::unique_ptr<Node> self = world_->Detach(this);
    parent_ = parent;
    HierarchyChanged();
    (parent ? parent->children_ : world_->roots_).push_back(std::move(self));
    if (world_position_stays) {
        Mat4 local = parent ? parent->WorldMatrix().InverseAffine() * world : world;
        Vec3 c0{local.at(0, 0), local.at(1, 0), local.at(2, 0)};
        Vec3 c1{local.at(0, 1), local.at(1, 1), local.at(2, 1)};
        Vec3 c2{local.at(0, 2), local.at(1, 2), local.at(2, 2)};
        float sx = c0.Length(), sy = c1.Length(), sz = c2.Length();
        // Keep the node's own turn about x and y; the screen-plane turn and the scale come from the matrix.
        float cos_y = std::cos(euler_.y * kDegToRad);
        if (std::fabs(cos_y) > 1e-4f) sx /= std::fabs(cos_y);
        // Column lengths carry no sign, so mirroring is copied from the old scale.
        scale_ = {std::copysign(sx, scale_.x), std::copysign(sy, scale_.y), std::copysign(sz, scale_.z)};
        Vec3 up = scale_.y < 0 ? c1 * -1.f : c1;
        // A turn by z maps the y axis to (-sin z, cos z): for 30 degrees (-0.5, 0.866), and
        // atan2(0.5, 0.866) gives 30 back.
        euler_.z = std::atan2(-up.x, up.y) / kDegToRad;
        // Relies on parent_ already being the new parent, whose rect sets the anchor reference.
        SetLocalPosition({local.at(0, 3), local.at(1, 3), local.at(2, 3)});
    }
    if (activeInHierarchy() != was_active) PropagateActive(was_active);
}

// An empty path returns this node, and empty segments are skipped, so "a//b" equals "a/b".
// Inactive children are found as well; the first match at each level is final, without
// backtracking.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == seg && !ch->IsDestroying()) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Vec2 Node::RectSize() const {
    // Anchored at a point, the size is its own: no walk up the parents (asked for every node drawn, each frame).
    if (anchor_min_.x == anchor_max_.x && anchor_min_.y == anchor_max_.y) return size_delta_;
    Vec2 parent_size = parent_ ? parent_->RectSize() : Vec2{};
    // Anchors 0 and 1 under a parent 800 wide with a size delta of -20 give a width of 780.
    return (anchor_max_ - anchor_min_).Scale(parent_size) + size_delta_;
}

Rect Node::LocalRect() const {
    Vec2 size = RectSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Node::AnchorReference() const {
    if (!parent_) return {};
    Rect pr = parent_->LocalRect();
    Vec2 psize{pr.width, pr.height};
    // The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.5 it is the
    // parent's middle.
    Vec2 ref{Lerp(anchor_min_.x, anchor_max_.x, pivot_.x), Lerp(anchor_min_.y, anchor_max_.y, pivot_.y)};
    return pr.min() + ref.Scale(psize);
}

void Node::StretchToParent() {
    anchor_min_ = {0, 0};
    anchor_max_ = {1, 1};
    size_delta_ = {0, 0};
    anchored_ = {0, 0};
}

Vec3 Node::localPosition() const {
    Vec2 p = AnchorReference() + anchored_;
    return {p.x, p.y, z_};
}

void Node::SetLocalPosition(Vec3 p) {
    // Inverse of localPosition for the present anchors, pivot and parent rect; if those change
    // later, anchored_ stays and the node moves.
    anchored_ = p.xy() - AnchorReference();
    z_ = p.z;
}

Mat4 Node::LocalMatrix() const {
    // Translate * RotateEuler * Scale written out (the same numbers: every other term of those products is a
    // zero), and no rotation at all for the unturned nodes that are most of a frame's walk.
    Mat4 m = euler_.x == 0 && euler_.y == 0 && euler_.z == 0 ? Mat4{} : Mat4::RotateEuler(euler_);
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) *= scale_.x;
        m.at(row, 1) *= scale_.y;
        m.at(row, 2) *= scale_.z;
    }
    const Vec3 p = localPosition();
    m.at(0, 3) = p.x;
    m.at(1, 3) = p.y;
    m.at(2, 3) = p.z;
    return m;
}

Mat4 Node::WorldMatrix() const { return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vec3 Node::position() const {
    // A node's own turn and scale leave its pivot in place, so the parent's matrix is enough.
    return parent_ ? parent_->WorldMatrix().TransformPoint(localPosition()) : localPosition();
}

void Node::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->WorldMatrix().InverseAffine().TransformPoint(world) : world);
}

}  // namespace engine
