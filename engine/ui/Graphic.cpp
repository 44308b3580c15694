// Image drawing: simple, nine-sliced and filled quads, aspect fitting and native size.
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {
// Turns an Image's settings and its node's rect into a single DrawItem for the renderer. DrawnRect
// settles the rect first, CollectDraw then crops it for a partial fill, and only the final rect is
// converted to corners. SpriteUnits is the shared step from sprite pixels to canvas units, so
// native size, preferred size and slice borders agree.
constexpr float kReferencePixelsPerUnit = 100;

// At pixelsPerUnit 200 the factor is 0.5, so a 64-pixel sprite spans 32 units. Zero or negative
// values count as 100, which avoids a division by zero.
float SpriteUnits(const Sprite& s) { return kReferencePixelsPerUnit / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100); }
}  // namespace

Rect Graphic::RaycastRect() const { return node() ? node()->LocalRect() : Rect{}; }

// Shrinks one side and leaves the other: a square sprite in a 200x100 rect gets width 100. The
// spare 100 is split by the pivot, so pivot.x 0.5 moves x by 50 and pivot.x 0 keeps the left edge.
Rect Image::DrawnRect() const {
    Rect r = node() ? node()->LocalRect() : Rect{};
    if (!preserveAspect || !sprite || type == ImageType::Sliced) return r;
    Vec2 s = sprite->size();
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = s.x / s.y;
    Vec2 pivot = node()->pivot();
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::SetNativeSize() {
    if (!sprite || !node()) return;
    Vec2 size = sprite->size() * SpriteUnits(*sprite);
    Node* n = node();
    // Anchors must meet in a point, otherwise the parent's stretch would be added to the size set
    // next.
    n->SetAnchorMax(n->anchorMin());
    n->SetSizeDelta(size);
}

float Image::preferredWidth() const { return sprite ? sprite->size().x * SpriteUnits(*sprite) : 0; }
float Image::preferredHeight() const { return sprite ? sprite->size().y * SpriteUnits(*sprite) : 0; }

void Image::CollectDraw(DrawContext& ctx) const {
    DrawItem item;
    item.kind = DrawKind::Image;
    item.color = color;
    item.color.a *= ctx.alpha();
    item.material = material;
    item.sprite = sprite;
    item.uv = sprite ? sprite->uv() : UvRect{};
    Rect r = DrawnRect();
    if (type == ImageType::Sliced && sprite && !sprite->border.IsZero()) {
        item.imageType = ImageType::Sliced;
        item.border = sprite->border;
        item.borderScale = SpriteUnits(*sprite) * ctx.PixelScale();
        item.fillCenter = fillCenter;
    } else if (type == ImageType::Filled) {
        float amount = std::clamp(fillAmount, 0.f, 1.f);
        if (amount <= 0) return;
        UvRect uv = item.uv;
        if (fillMethod == FillMethod::Horizontal) {
            // Rect and uv lose the same fraction, so the sprite is cropped, not squeezed. With
            // amount 0.25 and width 200, origin 0 keeps the first 50 units; any other origin
            // starts at x + 150.
            float w = r.width * amount, du = (uv.u1 - uv.u0) * amount;
            if (fillOrigin == 0) {
                r.width = w;
                uv.u1 = uv.u0 + du;
            } else {
                r.x += r.width - w;
                r.width = w;
                uv.u0 = uv.u1 - du;
            }
        } else {
            // v runs downwards, so the bottom of the rect is the end of the v range.
            float h = r.height * amount, dv = (uv.v1 - uv.v0) * amount;
            if (fillOrigin == 0) {
                r.height = h;
                uv.v0 = uv.v1 - dv;
            } else {
                r.y += r.height - h;
                r.height = h;
                uv.v1 = uv.v0 + dv;
            }
        }
        item.uv = uv;
    }
    if (material == Material::HoleMask) {
        item.hole.center = ctx.ToScreen(hole.center);
        item.hole.size = hole.size * ctx.PixelScale();
        item.hole.circle = hole.circle;
    }
    item.corners = ctx.Corners(r);
    ctx.Emit(std::move(item), this);
}

}  // namespace engine
