// Hit tests in reverse drawing order through the inverse of each quad's projection.
#include "engine/input/Raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Solves the 2D part of the projection for the local point; false when the quad is seen edge-on.
bool InverseProject(const Mat4& m, Vec2 screen, Vec2& local) {
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) return false;
    float px = screen.x - m.at(0, 3), py = screen.y - m.at(1, 3);
    local = {(d * px - b * py) / det, (a * py - c * px) / det};
    return true;
}
}  // namespace

std::vector<Graphic*> RaycastAll(World& world, const Screen& screen, Vec2 screen_point) {
    std::vector<Graphic*> hits;
    WalkDrawOrder(world, screen, [&](const DrawVisit& v) {
        auto* g = dynamic_cast<Graphic*>(v.component);
        if (!g || !g->raycastTarget || !v.group.blocksRaycasts) return;
        if (!FacesViewer(v.matrix)) return;                       // its back faces the viewer: not drawn, not hit
        if (v.clipped && !v.clip.Contains(screen_point)) return;  // masked away
        Vec2 local;
        if (!InverseProject(v.matrix, screen_point, local)) return;
        if (g->RaycastRect().Contains(local) && (!g->raycastFilter || g->raycastFilter(local))) hits.push_back(g);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* Raycast(World& world, const Screen& screen, Vec2 screen_point) {
    auto hits = RaycastAll(world, screen, screen_point);
    return hits.empty() ? nullptr : hits.front();
}

bool ScreenPointToLocalPoint(const Node* node, Vec2 screen_point, Vec2& local) {
    return node && InverseProject(node->WorldMatrix(), screen_point, local);
}

bool RectangleContainsScreenPoint(const Node* node, Vec2 screen_point) {
    Vec2 local;
    return ScreenPointToLocalPoint(node, screen_point, local) && node->LocalRect().Contains(local);
}

Vec2 ScreenCenterOf(const Node* node) {
    if (!node) return {};
    return node->WorldMatrix().TransformPoint(Vec3(node->LocalRect().center())).xy();
}

}  // namespace engine
