// A picture for images: a shared texture (encoded PNG bytes under a cache key) and the part of it to show.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

// Nine-slice borders in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// Texture coordinates, 0..1 across the texture, u to the right and v downwards as the PNG rows run:
// (u0, v0) is the top-left corner of the shown area and (u1, v1) its bottom-right corner.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    constexpr bool operator==(const UvRect&) const = default;
};

// Sprites are shared between images (std::shared_ptr<const Sprite>). The renderer decodes the PNG once per
// texture key and caches the texture; sprites cut from one atlas share the key and differ in rect.
struct Sprite {
    std::string name;
    std::string textureKey;                           // cache key of the decoded texture
    std::shared_ptr<const std::vector<uint8_t>> png;  // encoded PNG bytes of the whole texture
    int textureWidth = 0, textureHeight = 0;          // pixels of the whole texture
    Rect rect;                                        // shown area in texture pixels, y down from the top
    SpriteBorder border;                              // nine-slice borders, sprite pixels
    float pixelsPerUnit = 100;

    Vec2 size() const { return {rect.width, rect.height}; }  // pixels
    UvRect uv() const {
        if (textureWidth <= 0 || textureHeight <= 0) return {};
        return {rect.x / textureWidth, rect.y / textureHeight, (rect.x + rect.width) / textureWidth,
                (rect.y + rect.height) / textureHeight};
    }

    // A sprite showing a whole texture of the given pixel size.
    static std::shared_ptr<Sprite> FromPng(std::string key, std::shared_ptr<const std::vector<uint8_t>> png, int width,
                                           int height) {
        auto s = std::make_shared<Sprite>();
        s->name = key;
        s->textureKey = std::move(key);
        s->png = std::move(png);
        s->textureWidth = width;
        s->textureHeight = height;
        s->rect = {0, 0, float(width), float(height)};
        return s;
    }
};

}  // namespace engine
