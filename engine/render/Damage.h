// What changed on screen between two frames: the draw lists are compared item by item, so a node that moved,
// appeared, disappeared, or changed its picture, text, colour or opacity damages where it was and where it is.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Screen pixels, origin bottom-left, whole pixels.
struct Damage {
    bool full = false;        // redraw everything
    std::vector<Rect> rects;  // when not full: the regions to redraw, not overlapping
    // When not full: where each item of the list can put pixels (its Reach), in list order, so that drawing a
    // region skips the items outside it without measuring their text again.
    std::vector<Rect> reach;
    bool empty() const { return !full && rects.empty(); }
    // Pixels the damage covers on a screen of the given size.
    double Area(int screen_width, int screen_height) const;
};

class DamageTracker {
public:
    // Damage larger than this share of the screen is drawn as a full frame: one pass beats many clipped ones.
    static constexpr double kFullShare = 0.5;
    static constexpr size_t kMaxRects = 8;

    // Compares this frame's list with the last one given and remembers it.
    Damage Update(const DrawList& list);
    // The next Update is a full frame (the window's pixels were lost or the renderer changed).
    void Invalidate() { valid_ = false; }

    // Where an item can put pixels: its bounds, grown for text that overflows its rect and for edge rounding.
    static Rect Reach(const DrawItem& item);

private:
    struct Seen {
        uint64_t look = 0;
        Rect reach;
    };
    struct Key {
        const void* source;
        uint32_t ordinal;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.source) ^ (size_t(k.ordinal) * 0x9e3779b97f4a7c15ull);
        }
    };
    // The last frame's items in drawing order: what each came from and how it looked.
    std::vector<const void*> sources_;
    std::vector<Seen> seen_;
    std::unordered_map<Key, size_t, KeyHash> index_;  // reused: (source, ordinal) to index in the last frame
    std::unordered_map<const void*, uint32_t> ordinals_;
    int width_ = 0, height_ = 0;
    Rect viewport_;
    bool valid_ = false;
};

}  // namespace engine
