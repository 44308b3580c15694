// The drawing-order walk over canvases and the draw list built from it.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

// Returns the first usable canvas. A node whose canvases are disabled or being destroyed counts as
// having none, both when groups are collected and when they are walked.
Canvas* EnabledCanvas(const Node* n) {
    for (auto* c : n->GetComponents<Canvas>())
        if (c->enabled() && !c->IsDestroying()) return c;
    return nullptr;
}

struct SortGroup {
    const Node* node;
    int order;
};

// A canvas that may start a drawing group: every root canvas, and nested ones while they override sorting.
struct GroupCandidate {
    const Node* node;
    const Canvas* canvas;
    bool nested;
};

// Finds the candidates in hierarchy order.
void CollectCandidates(const Node* n, bool under_canvas, std::vector<GroupCandidate>& out) {
    if (!n->activeSelf()) return;
    bool here = under_canvas;
    if (Canvas* c = EnabledCanvas(n)) {
        out.push_back({n, c, under_canvas});
        here = true;
    }
    for (size_t i = 0; i < n->childCount(); ++i) CollectCandidates(n->GetChild(i), here, out);
}

// Root canvases and overriding nested canvases in hierarchy order. The candidates change only with the tree's
// shape and are kept until it changes; whether a nested one overrides (a lifted card) and the orders are read
// each time.
std::vector<SortGroup> CollectGroups(const World& world) {
    static const World* cached_world = nullptr;
    static uint64_t cached_version = 0;
    static std::vector<GroupCandidate> candidates;
    if (cached_world != &world || cached_version != Node::StructureVersion()) {
        candidates.clear();
        for (auto* r : world.roots()) CollectCandidates(r, false, candidates);
        cached_world = &world;
        cached_version = Node::StructureVersion();
    }
    std::vector<SortGroup> out;
    for (const GroupCandidate& g : candidates)
        if (!g.nested || g.canvas->overrideSorting) out.push_back({g.node, g.canvas->sortingOrder});
    return out;
}

GroupState ApplyGroups(const Node* n, GroupState s) {
    auto groups = n->GetComponents<CanvasGroup>();
    // The reset runs in a pass of its own, so it cannot discard the effect of another group on the
    // same node, whatever their order. With inherited alpha 0.5 and a group alpha of 0.5 the
    // result is 0.25, or 0.5 if the group ignores its parents.
    for (auto* g : groups)
        if (g->enabled() && g->ignoreParentGroups) s = GroupState{};
    for (auto* g : groups) {
        if (!g->enabled()) continue;
        s.alpha *= std::clamp(g->alpha, 0.f, 1.f);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

// While on is false there is no limit and rect means nothing; on with a zero-sized rect hides
// everything.
struct Clip {
    bool on = false;
    Rect rect;
};

// The result is an upright rectangle, so a rotated mask clips to the bounds of its corners rather
// than to its slanted edges.
Rect ScreenBounds(const Mat4& m, const Rect& r) {
    DrawItem q;
    Vec2 pts[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) q.corners[i] = m.TransformPoint(Vec3(pts[i])).xy();
    return q.Bounds();
}

Clip Narrow(Clip c, const Rect& r) {
    if (!c.on) return {true, r};
    float x0 = std::max(c.rect.x, r.x), y0 = std::max(c.rect.y, r.y);
    float x1 = std::min(c.rect.x + c.rect.width, r.x + r.width),
          y1 = std::min(c.rect.y + c.rect.height, r.y + r.height);
    // Masks that do not meet give size zero with the clip still on: spans 0 to 100 and 150 to 200
    // give a width of max(0, 100 - 150) = 0.
    return {true, {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)}};
}

// The masks above a node, for groups that start below a mask (a raised card inside a scroll list).
Clip ClipAbove(const Node* n) {
    Clip c;
    // Starts at the node itself because WalkNode skips a group root's own masks.
    for (const Node* p = n; p; p = p->parent())
        for (auto* mask : p->GetComponents<RectMask>())
            if (mask->enabled()) c = Narrow(c, ScreenBounds(p->WorldMatrix(), p->LocalRect()));
    return c;
}

void WalkNode(const Node* n, const Mat4& m, GroupState g, int order, bool is_group_root, Clip clip,
              const std::function<void(const DrawVisit&)>& visit) {
    if (!n->activeSelf()) return;
    if (!is_group_root) {
        // One look at the node's components for what the walk cares about (every node, every frame): a canvas
        // drawn as its own group, opacity groups, masks.
        const CanvasGroup* groups[4];
        size_t group_count = 0;
        bool masked = false, many_groups = false;
        for (const auto& comp : n->components()) {
            Component* c = comp.get();
            if (c->IsDestroying()) continue;
            if (auto* canvas = ComponentAs<Canvas>(c)) {
                if (canvas->enabled() && canvas->overrideSorting) return;  // drawn as its own group
            } else if (auto* group = ComponentAs<CanvasGroup>(c)) {
                if (group_count < 4) groups[group_count++] = group;
                else many_groups = true;
            } else if (ComponentAs<RectMask>(c)) {
                masked = masked || c->enabled();
            }
        }
        if (many_groups) g = ApplyGroups(n, g);
        else if (group_count) {
            for (size_t i = 0; i < group_count; ++i)
                if (groups[i]->enabled() && groups[i]->ignoreParentGroups) g = GroupState{};
            for (size_t i = 0; i < group_count; ++i) {
                const CanvasGroup* grp = groups[i];
                if (!grp->enabled()) continue;
                g.alpha *= std::clamp(grp->alpha, 0.f, 1.f);
                g.interactable = g.interactable && grp->interactable;
                g.blocksRaycasts = g.blocksRaycasts && grp->blocksRaycasts;
            }
        }
        if (masked) clip = Narrow(clip, ScreenBounds(m, n->LocalRect()));
    }
    for (auto& comp : n->components()) {
        if (!comp->enabled() || comp->IsDestroying()) continue;
        const auto* d = ComponentAs<const Drawable>(comp.get());
        if (!d) continue;
        DrawVisit v;
        v.node = n;
        v.component = comp.get();
        v.drawable = d;
        v.matrix = m;
        v.group = g;
        v.canvasOrder = order;
        v.clipped = clip.on;
        v.clip = clip.rect;
        visit(v);
    }
    for (size_t i = 0; i < n->childCount(); ++i) {
        const Node* ch = n->GetChild(i);
        WalkNode(ch, m * ch->LocalMatrix(), g, order, false, clip, visit);
    }
}

}  // namespace

void WalkDrawOrder(World& world, const Screen& screen, const std::function<void(const DrawVisit&)>& visit) {
    Canvas::ApplyScreenToAll(world, screen);
    std::vector<SortGroup> groups = CollectGroups(world);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SortGroup& a, const SortGroup& b) { return a.order < b.order; });
    for (auto& sg : groups) {
        if (!sg.node->activeInHierarchy()) continue;
        WalkNode(sg.node, sg.node->WorldMatrix(), GroupStateOf(sg.node), sg.order, true, ClipAbove(sg.node), visit);
    }
}

DrawList BuildDrawList(World& world, const Screen& screen) {
    DrawList list;
    list.screenWidth = screen.width;
    list.screenHeight = screen.height;
    list.viewport = {0, 0, float(screen.width), float(screen.height)};
    // About as many items as the last frame had, without growing the list step by step.
    thread_local size_t last_count = 0;
    list.items.reserve(last_count);
    DrawContext ctx(screen, list.items);
    WalkDrawOrder(world, screen, [&](const DrawVisit& v) {
        if (v.group.alpha <= 0) return;
        // A quad whose corners wind the other way shows its back, and edge-on it shows nothing.
        if (!FacesViewer(v.matrix)) return;
        ctx.Begin(v.node, v.matrix, v.group.alpha, v.canvasOrder, v.clipped ? &v.clip : nullptr);
        v.drawable->CollectDraw(ctx);
    });
    // What the scaled canvases cover together: a screen fitted to the whole window leaves no bars, while
    // portrait-only screens in a wide window are letterboxed.
    bool any = false;
    Rect cover;
    for (Canvas* canvas : Canvas::Roots(world)) {
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        if (!scaler || !scaler->enabled()) continue;
        Rect vp = CanvasScaler::Viewport(scaler->referenceResolution, screen);
        if (!any) {
            cover = vp;
            any = true;
            continue;
        }
        float x0 = std::min(cover.x, vp.x), y0 = std::min(cover.y, vp.y);
        float x1 = std::max(cover.x + cover.width, vp.x + vp.width),
              y1 = std::max(cover.y + cover.height, vp.y + vp.height);
        cover = {x0, y0, x1 - x0, y1 - y0};
    }
    if (any) list.viewport = cover;
    last_count = list.items.size();
    return list;
}

}  // namespace engine
