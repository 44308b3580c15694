// Once-per-frame rebuilding: a layout is laid out again only when a hash of what it depends on has changed, so
// an animation that moves a laid-out child is not undone every frame.
#include <cstring>
#include <unordered_map>

#include "engine/core/ChangeHash.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace {

using Hasher = ChangeHash;

// What lays a node out, from one pass over its components (the search for roots asks it of every node, each
// frame): an enabled layout group, an enabled size fitter.
struct Controls {
    bool group = false, fitter = false;
};
Controls ControlsOf(const Node* n) {
    Controls k;
    for (const auto& c : n->components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (ComponentAs<LayoutGroup>(c.get())) k.group = true;
        else if (ComponentAs<ContentSizeFitter>(c.get())) k.fitter = true;
    }
    return k;
}

bool IsController(const Node* n) {
    Controls k = ControlsOf(n);
    return k.group || k.fitter;
}

void HashNode(const Node* n, Hasher& h) {
    h.Add(n->RectSize());
    for (auto* f : n->GetComponents<ContentSizeFitter>()) {
        if (!f->enabled()) continue;
        h.Add(uint64_t(f->horizontalFit) * 4 + uint64_t(f->verticalFit));
        h.Add(GetLayoutSizes(n, 0).preferred), h.Add(GetLayoutSizes(n, 1).preferred);
        h.Add(GetLayoutSizes(n, 0).min), h.Add(GetLayoutSizes(n, 1).min);
    }
    for (auto* g : n->GetComponents<LayoutGroup>()) {
        if (!g->enabled()) continue;
        h.Add(g->padding.left), h.Add(g->padding.right), h.Add(g->padding.top), h.Add(g->padding.bottom);
        h.Add(uint64_t(g->childAlignment));
        if (auto* hv = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(g)) {
            h.Add(hv->spacing);
            h.Add(uint64_t(hv->childControlWidth) | uint64_t(hv->childControlHeight) << 1 |
                  uint64_t(hv->childForceExpandWidth) << 2 | uint64_t(hv->childForceExpandHeight) << 3);
        }
        if (auto* grid = dynamic_cast<const GridLayoutGroup*>(g)) {
            h.Add(grid->cellSize), h.Add(grid->spacing);
            h.Add(uint64_t(grid->constraint)), h.Add(uint64_t(grid->constraintCount));
        }
        const std::vector<Node*> children = g->LayoutChildren();
        for (auto* ch : children) {
            h.Add(reinterpret_cast<uintptr_t>(ch));
            h.Add(ch->pivot()), h.Add(ch->sizeDelta());
            for (int axis = 0; axis < 2; ++axis) {
                LayoutSizes s = GetLayoutSizes(ch, axis);
                h.Add(s.min), h.Add(s.preferred), h.Add(s.flexible);
            }
            if (IsController(ch)) HashNode(ch, h);
        }
        h.Add(children.size());
    }
}

struct Remembered {
    // Expires with the node's life token, so a new node at a reused address does not inherit an
    // old hash.
    std::weak_ptr<void> life;
    uint64_t hash = 0;
};
std::unordered_map<const Node*, Remembered>& Memory() {
    static std::unordered_map<const Node*, Remembered> m;
    return m;
}

void FindRoots(Node* n, bool parent_is_group, std::vector<Node*>& out) {
    if (!n->activeSelf()) return;
    const Controls k = ControlsOf(n);
    if (!parent_is_group && (k.group || k.fitter)) out.push_back(n);
    for (size_t i = 0; i < n->childCount(); ++i) FindRoots(n->GetChild(i), k.group, out);
}

}  // namespace

bool LayoutRebuilder::RebuildDirty(World& world) {
    auto& memory = Memory();
    std::erase_if(memory, [](const auto& kv) { return kv.second.life.expired(); });
    // The roots change only with the tree's shape; a drag or an animation leaves it as it is.
    static const World* cached_world = nullptr;
    static uint64_t cached_version = 0;
    static std::vector<Node*> roots;
    if (cached_world != &world || cached_version != Node::StructureVersion()) {
        roots.clear();
        for (auto* r : world.roots()) FindRoots(r, false, roots);
        cached_world = &world;
        cached_version = Node::StructureVersion();
    }
    bool any = false;
    for (Node* root : roots) {
        Hasher before;
        HashNode(root, before);
        auto it = memory.find(root);
        if (it != memory.end() && it->second.hash == before.h) continue;
        ForceRebuildLayoutImmediate(root);
        Hasher after;
        HashNode(root, after);
        memory[root] = {root->LifeToken(), after.h};
        any = true;
    }
    return any;
}

}  // namespace engine
