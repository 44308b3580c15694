// Builds small scenes for the renderer tests: a scaled canvas over a dark background, and pictures made
// in memory, so every expected pixel can be worked out by hand.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace fixture {

inline constexpr engine::Color kBackground = engine::Color::FromRgba8(40, 40, 40);

// A sprite of w x h pixels whose colour at (x, y from the top) comes from fn.
inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& key, int w, int h,
                                                  const std::function<engine::Color(int, int)>& fn) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color c = fn(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = uint8_t(c.r * 255 + 0.5f), p[1] = uint8_t(c.g * 255 + 0.5f), p[2] = uint8_t(c.b * 255 + 0.5f);
            p[3] = uint8_t(c.a * 255 + 0.5f);
        }
    auto png = std::make_shared<std::vector<uint8_t>>(engine::EncodePng(w, h, rgba.data()));
    return engine::Sprite::FromPng(key, png, w, h);
}

// A root canvas fitted from 1080 x 1920 with a full-size dark background image.
inline engine::Node* MakeCanvas(engine::World& world) {
    engine::Node* canvas = world.CreateNode("canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::Node* bg = canvas->CreateChild("bg");
    bg->StretchToParent();
    bg->AddComponent<engine::Image>()->color = kBackground;
    return canvas;
}

// An image node centred at pos (canvas units from the canvas centre) with the given size.
inline engine::Image* MakeImage(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                engine::Color color) {
    engine::Node* n = parent->CreateChild(name);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(size);
    auto* img = n->AddComponent<engine::Image>();
    img->color = color;
    return img;
}

// True when two colours differ by at most tol in each channel (0..255 steps).
inline bool Near(engine::Color a, engine::Color b, int tol = 3) {
    auto d = [&](float x, float y) { return std::abs(x - y) * 255 <= tol + 0.01f; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

}  // namespace fixture

#include <ostream>
namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << int(c.r * 255 + 0.5f) << "," << int(c.g * 255 + 0.5f) << "," << int(c.b * 255 + 0.5f) << ","
        << int(c.a * 255 + 0.5f) << ")";
}
}  // namespace engine
