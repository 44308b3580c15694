// The hole follows the target through both nodes' transforms, so it stays right under scaled canvases.
#include "engine/fx/HoleMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

void HoleMask::Follow(Node* n) {
    target = n;
    manual_ = false;
    Apply();
}

void HoleMask::SetHole(Vec2 center, Vec2 size, bool round) {
    target.reset();
    manual_ = true;
    circle = round;
    if (auto* image = GetComponent<Image>()) {
        image->material = Material::HoleMask;
        image->hole = {center, size, round};
    }
}

void HoleMask::Apply() {
    Node* self = node();
    Image* image = GetComponent<Image>();
    if (!self || !image) return;
    image->material = Material::HoleMask;
    if (manual_) return;
    Node* t = target.get();
    if (!t) {
        // A target that went away leaves the overlay whole rather than a hole in a stale place.
        image->hole.size = {0, 0};
        return;
    }
    Rect r = t->LocalRect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : {r.min(), Vec2{r.x + r.width, r.y}, r.max(), Vec2{r.x, r.y + r.height}}) {
        Vec3 p = self->InverseTransformPoint(t->TransformPoint(Vec3(c)));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    image->hole = {Vec2{(x0 + x1) / 2, (y0 + y1) / 2}, Vec2{x1 - x0 + 2 * padding.x, y1 - y0 + 2 * padding.y}, circle};
}

}  // namespace engine
