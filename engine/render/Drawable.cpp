// Projection helpers of the draw context and facing tests of draw items.
#include "engine/render/Drawable.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Projects node rects to screen pixels and appends the resulting quads to a shared draw list.
// Begin loads one node's matrix, alpha, order and mask; the projection helpers and Emit then read
// that state, so it has to run before them for each node. The facing tests rely on signed area,
// positive for counter-clockwise corners: a unit square starting at its bottom-left sums to 2,
// twice its area.
bool DrawItem::FrontFacing() const {
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return area > 0;
}

Rect DrawItem::Bounds() const {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool FacesViewer(const Mat4& m) {
    float det = m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0);
    float lx = std::hypot(m.at(0, 0), m.at(1, 0), m.at(2, 0));
    float ly = std::hypot(m.at(0, 1), m.at(1, 1), m.at(2, 1));
    // Scaling the threshold by both axis lengths makes the test independent of the node's size. An
    // axis scaled to zero gives 0 > 0, so the node does not face.
    return det > 1e-5f * lx * ly;
}

void DrawContext::Begin(const Node* node, const Mat4& matrix, float alpha, int canvas_order, const Rect* clip) {
    // A null clip leaves the previous node's rect in clip_, so clipped_ must be tested before that
    // rect is read.
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    node_ = node;
    matrix_ = matrix;
    alpha_ = alpha;
    canvas_order_ = canvas_order;
}

Vec2 DrawContext::ToScreen(Vec2 local) const { return matrix_.TransformPoint(Vec3(local)).xy(); }

std::array<Vec2, 4> DrawContext::Corners(const Rect& r) const {
    return {ToScreen({r.x, r.y}), ToScreen({r.x + r.width, r.y}), ToScreen({r.x + r.width, r.y + r.height}),
            ToScreen({r.x, r.y + r.height})};
}

float DrawContext::PixelScale() const { return std::sqrt(std::fabs(Determinant())); }

void DrawContext::Emit(DrawItem item, const Drawable* source) {
    if (item.color.a <= 0) return;
    if (clipped_) {
        // Wholly outside the mask: nothing to draw.
        Rect b = item.Bounds();
        if (b.x > clip_.x + clip_.width || b.x + b.width < clip_.x || b.y > clip_.y + clip_.height ||
            b.y + b.height < clip_.y)
            return;
        item.clipped = true;
        item.clip = clip_;
    }
    item.canvasOrder = canvas_order_;
    // Taken before push_back, so the key equals the item's index.
    item.sortKey = out_.size();
    item.source = source;
    item.node = node_;
    out_.push_back(std::move(item));
}

}  // namespace engine
