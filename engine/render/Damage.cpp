// Damage from comparing draw lists: each item's look is hashed; changed, added, removed or reordered items
// damage their old and new reach; overlapping rects merge, and too many or too large ones become a full frame.
#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/ChangeHash.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {

using Hasher = ChangeHash;

uint64_t Look(const DrawItem& it) {
    Hasher h;
    h.Add(it.kind);
    for (const Vec2& c : it.corners) h.Add(c.x), h.Add(c.y);
    h.Add(it.uv.u0), h.Add(it.uv.v0), h.Add(it.uv.u1), h.Add(it.uv.v1);
    h.Add(it.color.r), h.Add(it.color.g), h.Add(it.color.b), h.Add(it.color.a);
    h.Add(it.material);
    if (it.material == Material::HoleMask) {
        h.Add(it.hole.center.x), h.Add(it.hole.center.y), h.Add(it.hole.size.x), h.Add(it.hole.size.y);
        h.Add(it.hole.circle);
    }
    h.Add(static_cast<const void*>(it.sprite.get()));
    if (it.sprite) {
        // A sprite filled in once its package has loaded keeps its address.
        h.Add(static_cast<const void*>(it.sprite->png.get()));
        h.Str(it.sprite->textureKey);
    }
    h.Add(it.imageType);
    h.Add(it.border.left), h.Add(it.border.right), h.Add(it.border.top), h.Add(it.border.bottom);
    h.Add(it.borderScale), h.Add(it.fillCenter);
    if (it.kind == DrawKind::Text) {
        h.Str(it.text.text);
        h.Str(it.text.font);
        h.Add(it.text.fontSize), h.Add(it.text.alignment), h.Add(it.text.wrap), h.Add(it.text.lineSpacing);
        h.Add(it.text.outlineColor.r), h.Add(it.text.outlineColor.g), h.Add(it.text.outlineColor.b);
        h.Add(it.text.outlineColor.a), h.Add(it.text.outlineWidth);
    }
    return h.h;
}

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Whole pixels inside the screen; empty when nothing is left.
Rect Snap(const Rect& r, int w, int h) {
    float x0 = std::clamp(std::floor(r.x), 0.f, float(w)), y0 = std::clamp(std::floor(r.y), 0.f, float(h));
    float x1 = std::clamp(std::ceil(r.x + r.width), 0.f, float(w)),
          y1 = std::clamp(std::ceil(r.y + r.height), 0.f, float(h));
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

double Damage::Area(int screen_width, int screen_height) const {
    if (full) return double(screen_width) * screen_height;
    double a = 0;
    for (const Rect& r : rects) a += double(r.width) * r.height;
    return a;
}

Rect DamageTracker::Reach(const DrawItem& item) {
    Rect b = item.Bounds();
    float grow = 2;  // edges round to whole pixels and filtering bleeds a pixel
    if (item.kind == DrawKind::Text && !item.text.text.empty()) {
        const auto& c = item.corners;
        float w = (c[1] - c[0]).Length(), h = (c[3] - c[0]).Length();
        float px = std::max(1.f, std::round(item.text.fontSize));
        Vec2 size = TextMeasurer::Get().Measure(item.text.text, item.text.font, px,
                                                item.text.wrap ? std::max(1.f, std::floor(w + 0.5f)) : 0,
                                                item.text.lineSpacing);
        // Text wider or taller than its rect spills past it on either side, depending on the alignment.
        float over_x = std::max(0.f, size.x - w), over_y = std::max(0.f, size.y - h);
        b = {b.x - over_x, b.y - over_y, b.width + 2 * over_x, b.height + 2 * over_y};
        grow += std::ceil(std::max(0.f, item.text.outlineWidth)) + px * 0.25f;
    }
    return {b.x - grow, b.y - grow, b.width + 2 * grow, b.height + 2 * grow};
}

Damage DamageTracker::Update(const DrawList& list) {
    Damage d;
    const size_t n = list.items.size();
    std::vector<Rect> raw;
    d.reach.reserve(n);
    // Most frames list the same items in the same order as the last (a drag, an animation): each is compared with
    // the one at its index, no lookups. Otherwise items are matched by source and their ordinal within it.
    bool same_order = sources_.size() == n;
    for (size_t i = 0; i < n && same_order; ++i) same_order = sources_[i] == list.items[i].source;
    std::vector<Seen> now(n);
    if (same_order) {
        for (size_t i = 0; i < n; ++i) {
            const DrawItem& it = list.items[i];
            const Seen& old = seen_[i];
            Seen& seen = now[i];
            seen.look = Look(it);
            // An item that looks as it did reaches where it did: its text need not be measured again.
            const bool same = old.look == seen.look;
            seen.reach = same ? old.reach : Reach(it);
            if (!same) {
                raw.push_back(old.reach);
                raw.push_back(seen.reach);
            }
            d.reach.push_back(seen.reach);
        }
    } else {
        // The index of the last frame is cleared and refilled rather than made again: allocating hundreds of
        // nodes for it each frame was a good part of the cost.
        std::unordered_map<Key, size_t, KeyHash>& index = index_;
        index.clear();
        index.reserve(seen_.size());
        std::unordered_map<const void*, uint32_t>& ordinals = ordinals_;
        ordinals.clear();
        for (size_t j = 0; j < sources_.size(); ++j) index.emplace(Key{sources_[j], ordinals[sources_[j]]++}, j);
        ordinals.clear();
        std::vector<bool> matched(seen_.size());
        size_t max_old_order = 0;
        bool any_old = false;
        for (size_t i = 0; i < n; ++i) {
            const DrawItem& it = list.items[i];
            const void* source = it.source;
            Seen& seen = now[i];
            seen.look = Look(it);
            auto old = index.find(Key{source, ordinals[source]++});
            const bool same = old != index.end() && seen_[old->second].look == seen.look;
            seen.reach = same ? seen_[old->second].reach : Reach(it);
            d.reach.push_back(seen.reach);
            if (old == index.end()) {
                raw.push_back(seen.reach);
                continue;
            }
            const size_t order = old->second;
            if (!same) {
                raw.push_back(seen_[order].reach);
                raw.push_back(seen.reach);
            } else if (any_old && order < max_old_order) {
                // Drawn over something it used to be under: where they overlap changes.
                raw.push_back(seen.reach);
            }
            max_old_order = any_old ? std::max(max_old_order, order) : order;
            any_old = true;
            matched[order] = true;
        }
        for (size_t j = 0; j < seen_.size(); ++j)
            if (!matched[j]) raw.push_back(seen_[j].reach);  // gone
        sources_.resize(n);
        for (size_t i = 0; i < n; ++i) sources_[i] = list.items[i].source;
    }
    seen_ = std::move(now);
    bool same_frame = valid_ && width_ == list.screenWidth && height_ == list.screenHeight &&
                      viewport_.x == list.viewport.x && viewport_.y == list.viewport.y &&
                      viewport_.width == list.viewport.width && viewport_.height == list.viewport.height;
    width_ = list.screenWidth;
    height_ = list.screenHeight;
    viewport_ = list.viewport;
    valid_ = true;
    if (!same_frame) {
        d.full = true;
        d.reach.clear();
        return d;
    }
    // Rects merge until no two touch, so no pixel is drawn twice. Pictures are drawn 1:1 from copies made at
    // their drawn size, so a clip that cuts one gives the same pixels as drawing it whole.
    std::vector<Rect> merged;
    for (const Rect& r0 : raw) merged.push_back(Snap(r0, width_, height_));
    std::erase_if(merged, [](const Rect& r) { return r.width <= 0 || r.height <= 0; });
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < merged.size(); ++i)
            for (size_t j = i + 1; j < merged.size(); ++j)
                if (Touch(merged[i], merged[j])) {
                    merged[i] = Union(merged[i], merged[j]);
                    merged.erase(merged.begin() + long(j));
                    changed = true;
                    j = i;
                }
    }
    d.rects = std::move(merged);
    if (d.rects.size() > kMaxRects || d.Area(width_, height_) > kFullShare * double(width_) * height_) {
        d.rects.clear();
        d.reach.clear();
        d.full = true;
    }
    return d;
}

}  // namespace engine
