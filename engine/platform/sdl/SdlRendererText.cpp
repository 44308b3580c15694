// Text blocks for the renderer: laid out and rendered once per string, font, size, wrap width and alignment,
// tinted by vertex colour when drawn, and placed on whole pixels when upright so that glyphs stay crisp.
#include <SDL.h>

#include <fmt/format.h>
#include <algorithm>

#include <cmath>

#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

SdlRenderer::TextBlock* SdlRenderer::TextFor(const TextParams& p, int wrap_width, int halign) {
    int px = std::max(1, static_cast<int>(std::lround(p.fontSize)));
    int outline =
        p.outlineWidth > 0 && p.outlineColor.a > 0 ? std::max(1, static_cast<int>(std::lround(p.outlineWidth))) : 0;
    std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", p.text, p.font, px, wrap_width, halign,
                                  p.lineSpacing, outline);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = draws_;
        return it->second.fill ? &it->second : nullptr;
    }
    if (texts_.size() >= limits_.textBlocks) TrimTexts();
    TextBlock& block = texts_[key];
    block.used = draws_;
    SdlFonts::Layout layout = fonts_.LayoutText(p.text, p.font, px, wrap_width, p.lineSpacing);
    auto make = [&](int pass_outline) -> SDL_Texture* {
        SDL_Surface* s = fonts_.RenderBlock(layout, p.font, p.text, px, halign, pass_outline);
        if (!s) return nullptr;
        SDL_Texture* tex = scaled_.Upload(s);
        SDL_FreeSurface(s);
        return tex;
    };
    block.fill = make(0);
    block.outline = outline > 0 ? make(outline) : nullptr;
    block.width = layout.width;
    block.height = layout.height;
    block.pad = outline;
    return block.fill ? &block : nullptr;
}

void SdlRenderer::TrimTexts() {
    auto drop = [](const TextBlock& b) {
        if (b.fill) SDL_DestroyTexture(b.fill);
        if (b.outline) SDL_DestroyTexture(b.outline);
    };
    // Texts not drawn for a while (old scores, closed dialogs) go first. Blocks drawn in this frame stay: a
    // turned one may still be waiting in the batch.
    std::erase_if(texts_, [&](auto& kv) {
        if (draws_ - kv.second.used < limits_.textIdleDraws) return false;
        drop(kv.second);
        return true;
    });
    if (texts_.size() < limits_.textBlocks) return;
    // Still full (a screen of many changing labels): the least recently drawn make room, down to three quarters.
    std::vector<std::pair<uint64_t, const std::string*>> order;
    for (auto& [key, b] : texts_)
        if (b.used != draws_) order.emplace_back(b.used, &key);
    std::sort(order.begin(), order.end());
    size_t target = limits_.textBlocks * 3 / 4;
    std::vector<std::string> gone;
    for (auto& [used, key] : order) {
        if (texts_.size() - gone.size() <= target) break;
        gone.push_back(*key);
    }
    for (auto& key : gone) {
        auto it = texts_.find(key);
        drop(it->second);
        texts_.erase(it);
    }
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const auto& c = item.corners;
    Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    float w = e1.Length(), h = e2.Length();
    if (item.text.text.empty() || w <= 0.5f || h <= 0.5f) return;
    int a = static_cast<int>(item.text.alignment);
    int halign = a % 3, valign = a / 3;
    TextBlock* block =
        TextFor(item.text, item.text.wrap ? std::max(1, static_cast<int>(std::floor(w + 0.5f))) : 0, halign);
    if (!block) return;
    ++stats_.texts;
    float ox = halign == 0 ? 0 : halign == 1 ? (w - block->width) / 2 : w - block->width;
    float oy = valign == 0 ? 0 : valign == 1 ? (h - block->height) / 2 : h - block->height;  // down from the top
    // Upright text lands on whole pixels so that glyphs map one to one and stay crisp.
    bool upright = std::abs(e1.y) < 1e-3f && std::abs(e2.x) < 1e-3f && e1.x > 0 && e2.y > 0;
    Color color = item.material == Material::Grey ? Greyed(item.color) : item.color;
    auto place = [&](SDL_Texture* tex, float x, float y, float bw, float bh, Color col) {
        if (upright) {
            float left = std::round(c[3].x + x), top = std::round(FlipY(c[3].y) + y);
            float bottom_y = FlipY(top + bh);  // back to y-up for Quad
            Quad({Vec2{left, bottom_y}, Vec2{left + bw, bottom_y}, Vec2{left + bw, bottom_y + bh},
                  Vec2{left, bottom_y + bh}},
                 0, 0, 1, 1, {}, col, Pic{tex});
        } else {
            Quad(c, x / w, 1 - (y + bh) / h, (x + bw) / w, 1 - y / h, {}, col, Pic{tex});
        }
    };
    if (block->outline) {
        Color oc = item.text.outlineColor;
        oc.a *= item.color.a;
        float pad = static_cast<float>(block->pad);
        place(block->outline, ox - pad, oy - pad, block->width + 2 * pad, block->height + 2 * pad, oc);
    }
    place(block->fill, ox, oy, static_cast<float>(block->width), static_cast<float>(block->height), color);
}

}  // namespace engine
