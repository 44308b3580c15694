// Canvas roots, screen fitting and the combined state of opacity groups.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
// Finds the root canvases, fits them to the screen and folds group settings up the tree. A canvas
// is a root when no ancestor node holds an enabled canvas, so disabling one can promote those
// below it. ApplyScreenToAll sends each root through ApplyScreen, which hands over to a
// CanvasScaler on the same node if there is one. Enabling a scaler takes that path at once.
Canvas* EnabledCanvasOn(const Node* n) {
    for (auto* c : n->GetComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const {
    if (!node()) return false;
    for (const Node* n = node()->parent(); n; n = n->parent())
        if (EnabledCanvasOn(n)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    if (!node()) return root;
    for (const Node* n = node()->parent(); n; n = n->parent())
        if (auto* c = EnabledCanvasOn(n)) root = c;
    return root;
}

int Canvas::renderOrder() const {
    if (!node() || overrideSorting || IsRootCanvas()) return sortingOrder;
    for (const Node* n = node()->parent(); n; n = n->parent())
        if (auto* c = EnabledCanvasOn(n)) return c->renderOrder();
    return sortingOrder;
}

void Canvas::ApplyScreen(const Screen& screen) {
    if (!node() || !IsRootCanvas()) return;
    if (auto* scaler = GetComponent<CanvasScaler>()) {
        scaler->Apply(screen);
        return;
    }
    Node* n = node();
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetPivot({0.5f, 0.5f});
    n->SetSizeDelta({float(screen.width), float(screen.height)});
    n->SetAnchoredPosition({screen.width / 2.f, screen.height / 2.f});
    n->SetLocalEulerAngles({});
    n->SetLocalScale(Vec3::One());
}

namespace {
// Below an enabled canvas every canvas is nested, so the walk for root canvases stops at the first on each path:
// it visits the few nodes above the canvases rather than every node of every screen, each frame.
void CollectRoots(const Node* n, std::vector<Canvas*>& out) {
    if (!n->activeSelf()) return;
    if (Canvas* c = EnabledCanvasOn(n)) {
        out.push_back(c);
        return;
    }
    for (size_t i = 0; i < n->childCount(); ++i) CollectRoots(n->GetChild(i), out);
}
}  // namespace

std::vector<Canvas*> Canvas::Roots(const World& world) {
    std::vector<Canvas*> out;
    for (const Node* r : world.roots()) CollectRoots(r, out);
    return out;
}

void Canvas::ApplyScreenToAll(World& world, const Screen& screen) {
    for (Canvas* c : Roots(world)) c->ApplyScreen(screen);
}

void Canvas::OnEnable() {
    // Only canvases that carry a scaler are screen canvases for sure; others are fitted on the next frame.
    if (GetComponent<CanvasScaler>()) ApplyScreen(Screen::main());
}

void CanvasScaler::OnEnable() {
    if (auto* c = GetComponent<Canvas>()) c->ApplyScreen(Screen::main());
}

Rect CanvasScaler::Viewport(Vec2 reference, const Screen& screen) {
    if (reference.x <= 0 || reference.y <= 0) return {0, 0, float(screen.width), float(screen.height)};
    // The smaller ratio keeps both sides on screen. A 1080 x 1920 reference on a 1080 x 2400
    // screen gives min(1, 1.25) = 1, so the rect starts at y = 240.
    float s = std::min(screen.width / reference.x, screen.height / reference.y);
    float w = reference.x * s, h = reference.y * s;
    return {(screen.width - w) / 2, (screen.height - h) / 2, w, h};
}

void CanvasScaler::Apply(const Screen& screen) {
    Node* n = node();
    if (!n) return;
    Rect vp = Viewport(referenceResolution, screen);
    // The viewport width is the reference width times the fit scale, so this division gives that
    // scale back.
    scale_factor_ = referenceResolution.x > 0 ? vp.width / referenceResolution.x : 1;
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetPivot({0.5f, 0.5f});
    n->SetSizeDelta(referenceResolution);
    n->SetAnchoredPosition(vp.center());
    n->SetLocalEulerAngles({});
    n->SetLocalScale({scale_factor_, scale_factor_, 1});
}

GroupState GroupStateOf(const Node* node) {
    GroupState s;
    for (const Node* n = node; n; n = n->parent()) {
        bool stop = false;
        for (auto* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= std::clamp(g->alpha, 0.f, 1.f);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the inner loop, so every enabled group on this node still counts. Alphas
        // of 0.5 here and 0.5 above give 0.25, or 0.5 if this one ignores its parents.
        if (stop) break;
    }
    return s;
}

}  // namespace engine
