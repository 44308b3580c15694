// Quads go through SDL_RenderGeometry, so rotation and the squeeze of a turn about the vertical axis come from
// the corners alone. Screen space is y-up; the renderer's pixels are y-down, so every y is flipped here.
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kHoleFeather = 1.5f;       // pixels of soft edge around a round hole
constexpr float kMaxTurnedPiece = 128;     // pixels: the largest side of one piece of a turned picture
constexpr uint64_t kMarkListedEvery = 32;  // partial frames; well below any idle limit
constexpr int kMaxTintedCopy = 256 * 256;  // pixels
constexpr uint64_t kSteadyTint = 3;        // frames a large picture keeps one opaque tint before it is baked

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

Color SdlRenderer::Greyed(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts, uint32_t target_format)
    : renderer_(renderer), fonts_(fonts), scaled_(renderer, target_format) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : textures_) {
        if (t.color) SDL_DestroyTexture(t.color);
        if (t.grey) SDL_DestroyTexture(t.grey);
    }
    for (auto& [k, t] : texts_) {
        if (t.fill) SDL_DestroyTexture(t.fill);
        if (t.outline) SDL_DestroyTexture(t.outline);
    }
    if (soft_dot_) SDL_DestroyTexture(soft_dot_);
}

std::string SdlRenderer::KeyOf(const Sprite& sprite) {
    return !sprite.textureKey.empty() ? sprite.textureKey
           : !sprite.name.empty()     ? sprite.name
                                      : fmt::format("png@{}", static_cast<const void*>(sprite.png.get()));
}

void SdlRenderer::MarkListed(const DrawList& list) {
    for (const DrawItem& item : list.items)
        if (item.sprite)
            if (auto it = textures_.find(KeyOf(*item.sprite)); it != textures_.end()) it->second.used = draws_;
}

SdlRenderer::Texture* SdlRenderer::TextureFor(const Sprite& sprite, bool grey) {
    if (!sprite.png || sprite.png->empty()) return nullptr;
    std::string key = KeyOf(sprite);
    Texture& t = textures_[key];
    if (t.failed) return nullptr;
    t.used = draws_;
    if (!t.width) {
        // The PNG header gives the size; the pixels are decoded when a copy or the picture itself is first made.
        scaled_.Register(&t.color, sprite.png, false);
        const auto& png = *sprite.png;
        auto be32 = [&](size_t at) {
            return int(uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
                       uint32_t(png[at + 3]));
        };
        if (png.size() >= 24 && png[0] == 0x89 && png[1] == 'P' && png[12] == 'I' && png[13] == 'H') {
            t.width = be32(16), t.height = be32(20);
        } else if (SDL_Surface* px = scaled_.Pixels(&t.color).pixels) {
            t.width = px->w, t.height = px->h;
        }
        if (t.width <= 0 || t.height <= 0) {
            // A broken picture draws nothing; say so once, not every frame.
            Log::Error("render: cannot decode the picture \"{}\" ({})", key, IMG_GetError());
            scaled_.Forget(&t.color);
            t = {};
            t.failed = true;
            return nullptr;
        }
    }
    if (grey && !t.greyKnown) {
        scaled_.Register(&t.grey, sprite.png, true);
        t.greyKnown = true;
    }
    return &t;
}

SDL_Texture* SdlRenderer::OwnSize(const Pic& pic) {
    if (!pic.cached) return pic.plain;
    Texture& t = *pic.cached;
    SDL_Texture*& tex = pic.grey ? t.grey : t.color;
    if (tex || t.failed) return tex;
    ScaledTextures::Decoded px = scaled_.Pixels(pic.grey ? static_cast<const void*>(&t.grey) : &t.color);
    if (px.pixels) tex = scaled_.Upload(px.pixels, px.opaque);
    if (!tex) {
        Log::Error("render: cannot decode the picture of {}x{} ({})", t.width, t.height,
                   px.pixels ? SDL_GetError() : IMG_GetError());
        t.failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    if (px.opaque) opaque_.insert(tex);
    const size_t bytes = size_t(t.width) * size_t(t.height) * 4;
    t.bytes += bytes;
    texture_bytes_ += bytes;
    return tex;
}

void SdlRenderer::DropTexture(Texture& t) {
    scaled_.Forget(&t.color);
    scaled_.Forget(&t.grey);
    for (SDL_Texture* tex : {t.color, t.grey})
        if (tex) {
            opaque_.erase(tex);  // a later texture may get the same address
            SDL_DestroyTexture(tex);
        }
    texture_bytes_ -= t.bytes;
    t = {};
}

void SdlRenderer::TrimTextures() {
    // Pictures of a closed screen or a theme taken off give their pixels back after a while; past the budget the
    // least recently drawn go at once. Those drawn in this frame stay whatever the budget says.
    std::vector<std::pair<uint64_t, std::string>> idle;
    for (auto& [key, t] : textures_) {
        if (t.failed || t.used == draws_) continue;
        if (draws_ - t.used > limits_.textureIdleDraws) DropTexture(t);
        else if (t.bytes) idle.emplace_back(t.used, key);
    }
    std::erase_if(textures_, [](auto& kv) { return !kv.second.failed && !kv.second.width; });
    if (texture_bytes_ <= limits_.textureBytes) return;
    std::sort(idle.begin(), idle.end());
    for (auto& [used, key] : idle) {
        if (texture_bytes_ <= limits_.textureBytes) break;
        auto it = textures_.find(key);
        DropTexture(it->second);
        textures_.erase(it);
    }
}

SDL_Texture* SdlRenderer::SoftDot() {
    if (soft_dot_) return soft_dot_;
    const int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            Uint8* p = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch + std::ptrdiff_t(x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(a * a * (3 - 2 * a) * 255));
        }
    SDL_UnlockSurface(s);
    soft_dot_ = scaled_.Upload(s);
    SDL_FreeSurface(s);
    return soft_dot_;
}

void SdlRenderer::Push(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    ClearPending(nullptr);
    if (tex != batch_tex_) Flush();
    batch_tex_ = tex;
    int base = static_cast<int>(verts_.size());
    verts_.insert(verts_.end(), v, v + nv);
    for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
}

void SdlRenderer::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, batch_tex_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++stats_.batches;
    }
    verts_.clear();
    indices_.clear();
    batch_tex_ = nullptr;
}

void SdlRenderer::Quad(const std::array<Vec2, 4>& c, float s0, float t0, float s1, float t1, UvRect uv, Color color,
                       const Pic& pic) {
    Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    SDL_Color col = ToSdl(color);
    // Upright quads (nearly everything on a card table) take the renderer's rectangle paths, which the software
    // renderer runs many times faster than its triangle rasteriser. Turned ones go through geometry, except a
    // whole picture turned half round or mirrored: that is drawn upright from a mirrored copy (the hint's arrow).
    const bool whole = s0 == 0 && t0 == 0 && s1 == 1 && t1 == 1;
    const bool uv_upright = uv.u1 >= uv.u0 && uv.v1 >= uv.v0;
    // A half turn leaves a rounding's worth of slant in the corners; far below a pixel, it is dropped.
    const bool square = std::abs(e1.y) < 1e-3f && std::abs(e2.x) < 1e-3f && e1.x != 0 && e2.y != 0;
    const int flip = !square || !uv_upright || !pic.cached || !whole || (e1.x > 0 && e2.y > 0)
                         ? 0
                         : (e1.x < 0 ? ScaledTextures::kFlipX : 0) | (e2.y < 0 ? ScaledTextures::kFlipY : 0);
    const bool upright = e1.y == 0 && e2.x == 0 && e1.x > 0 && e2.y > 0 && uv_upright;
    if (upright || flip) {
        Vec2 c0 = c[0];
        if (e1.x < 0) c0.x += e1.x, e1.x = -e1.x;
        if (e2.y < 0) c0.y += e2.y, e2.y = -e2.y;
        e1.y = e2.x = 0;
        Flush();
        // Edges snap to whole pixels, each edge on its own, so pieces that meet (the nine slices of a panel)
        // share their edge exactly instead of leaving a one-pixel seam where both rounded away.
        float x0 = std::round(c0.x + e1.x * s0), x1 = std::round(c0.x + e1.x * s1);
        float y0 = std::round(FlipY(c0.y + e2.y * t1)), y1 = std::round(FlipY(c0.y + e2.y * t0));
        if (!pic.empty() && whole) {
            // A whole picture keeps its size wherever it moves, so one copy at that size serves a card in flight.
            x1 = x0 + std::round(e1.x);
            y1 = y0 + std::round(e2.y);
        }
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
        const SDL_Rect cover{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
        if (pic.empty()) {
            ClearPending(col.a == 255 ? &cover : nullptr);
            // An opaque fill needs no blending, which lets the software renderer fill rows outright.
            SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &dst);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            int tw = pic.cached ? pic.cached->width : 0, th = pic.cached ? pic.cached->height : 0;
            if (!pic.cached) SDL_QueryTexture(pic.plain, nullptr, nullptr, &tw, &th);
            SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)), static_cast<int>(std::lround(uv.v0 * th)), 0, 0};
            src.w = static_cast<int>(std::lround(uv.u1 * tw)) - src.x;
            src.h = static_cast<int>(std::lround(uv.v1 * th)) - src.y;
            if (src.w <= 0 || src.h <= 0) return;
            // A picture drawn at another size than its own is drawn from a copy made once at that size.
            SDL_Texture* tex = nullptr;
            bool opaque = false;
            int out_w = static_cast<int>(dst.w), out_h = static_cast<int>(dst.h);
            // A small tinted or faded picture (a card's lift shadow) is drawn from a copy with the tint in its
            // pixels; a large one, which fades in and out, would leave a screen-sized copy per step of the fade.
            const uint32_t tint = uint32_t(col.r) << 24 | uint32_t(col.g) << 16 | uint32_t(col.b) << 8 | col.a;
            bool baked = tint != ScaledTextures::kWhite && out_w * out_h <= kMaxTintedCopy;
            if (tint != ScaledTextures::kWhite && !baked && col.a == 255 && pic.cached) {
                // A large picture under a lasting colour (the table's tinted background) is baked too, once the
                // tint has held for a few frames: modulating it at every draw costs as much as drawing it.
                Texture& t = *pic.cached;
                if (t.tint != tint) t.tint = tint, t.tint_since = draws_;
                baked = draws_ - t.tint_since >= kSteadyTint;
            }
            if (pic.cached && (src.w != out_w || src.h != out_h || baked || flip))
                if (ScaledTextures::Fit fit =
                        scaled_.Get(pic.grey ? static_cast<const void*>(&pic.cached->grey) : &pic.cached->color, src.x,
                                    src.y, src.w, src.h, out_w, out_h, baked ? tint : ScaledTextures::kWhite, flip);
                    fit.texture) {
                    tex = fit.texture;
                    src = {0, 0, out_w, out_h};
                    if (baked) col = {255, 255, 255, 255};
                    opaque = col.a == 255 && fit.opaque;
                }
            if (!tex && flip) {
                Triangles(c, s0, t0, s1, t1, uv, color, pic);  // no copy to be had: turned as it is
                return;
            }
            if (!tex) {
                if (!(tex = OwnSize(pic))) return;
                opaque = col.a == 255 && opaque_.count(tex);
            }
            ClearPending(opaque && src.w == out_w && src.h == out_h ? &cover : nullptr);
            SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex, col.a);
            if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
            if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        ++stats_.batches;
        return;
    }
    Triangles(c, s0, t0, s1, t1, uv, color, pic);
}

void SdlRenderer::Triangles(const std::array<Vec2, 4>& c, float s0, float t0, float s1, float t1, UvRect uv,
                            Color color, const Pic& pic) {
    const Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    const SDL_Color col = ToSdl(color);
    // SDL's software triangle rasteriser loses the texture mapping of wide blended triangles, so a
    // large turned picture is drawn as a grid of small pieces that map exactly as the whole would.
    const float w = e1.Length() * (s1 - s0), h = e2.Length() * (t1 - t0);
    if (!pic.empty() && (w > kMaxTurnedPiece || h > kMaxTurnedPiece)) {
        const int n = static_cast<int>(std::ceil(w / kMaxTurnedPiece)),
                  m = static_cast<int>(std::ceil(h / kMaxTurnedPiece));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j) {
                const float a = float(i) / float(n), b = float(i + 1) / float(n);
                const float p = float(j) / float(m), q = float(j + 1) / float(m);
                // v runs down the picture while t runs up the quad.
                UvRect piece{uv.u0 + (uv.u1 - uv.u0) * a, uv.v1 - (uv.v1 - uv.v0) * q, uv.u0 + (uv.u1 - uv.u0) * b,
                             uv.v1 - (uv.v1 - uv.v0) * p};
                Quad(c, s0 + (s1 - s0) * a, t0 + (t1 - t0) * p, s0 + (s1 - s0) * b, t0 + (t1 - t0) * q, piece, color,
                     pic);
            }
        return;
    }
    auto at = [&](float s, float t) {
        Vec2 p = c[0] + e1 * s + e2 * t;
        return SDL_FPoint{p.x, FlipY(p.y)};
    };
    SDL_Vertex v[5] = {{at(s0, t0), col, {uv.u0, uv.v1}},
                       {at(s1, t0), col, {uv.u1, uv.v1}},
                       {at(s1, t1), col, {uv.u1, uv.v0}},
                       {at(s0, t1), col, {uv.u0, uv.v0}},
                       {at((s0 + s1) / 2, (t0 + t1) / 2), col, {(uv.u0 + uv.u1) / 2, (uv.v0 + uv.v1) / 2}}};
    // SDL's software renderer turns two triangles that cover a screen-aligned rectangle into a plain copy and
    // loses a quarter turn on the way; a fan round the centre keeps such quads (turned 90 or 270 degrees) right.
    SDL_Texture* tex = OwnSize(pic);
    if (!pic.empty() && !tex) return;
    bool quarter_turn = tex && std::abs(e1.x) < 1e-3f && std::abs(e2.y) < 1e-3f;
    if (quarter_turn) {
        const int fan[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
        Push(tex, v, 5, fan, 12);
        return;
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Push(tex, v, 4, idx, 6);
}

void SdlRenderer::DrawImage(const DrawItem& item) {
    bool grey = item.material == Material::Grey;
    Color color = grey ? Greyed(item.color) : item.color;
    if (!item.sprite) {
        if (item.kind == DrawKind::Custom) Quad(item.corners, 0, 0, 1, 1, {}, color, Pic{SoftDot()});
        else Quad(item.corners, 0, 0, 1, 1, {}, color, Pic{});
        return;
    }
    Texture* t = TextureFor(*item.sprite, grey);
    if (!t) return;
    const Pic pic{nullptr, t, grey};
    if (item.imageType == ImageType::Sliced && !item.border.IsZero()) {
        DrawSliced(item, pic);
        return;
    }
    Quad(item.corners, 0, 0, 1, 1, item.uv, color, pic);
}

void SdlRenderer::DrawSliced(const DrawItem& item, const Pic& pic) {
    const auto& c = item.corners;
    float w = (c[1] - c[0]).Length(), h = (c[3] - c[0]).Length();
    if (w <= 0 || h <= 0) return;
    const SpriteBorder& b = item.border;
    float fl = b.left * item.borderScale / w, fr = b.right * item.borderScale / w;
    float fb = b.bottom * item.borderScale / h, ft = b.top * item.borderScale / h;
    // A quad smaller than its borders shrinks the borders in proportion, as the middle cannot be negative.
    if (fl + fr > 1) fl /= fl + fr, fr = 1 - fl;
    if (fb + ft > 1) fb /= fb + ft, ft = 1 - fb;
    const Sprite& sp = *item.sprite;
    float tw = static_cast<float>(std::max(1, sp.textureWidth)), th = static_cast<float>(std::max(1, sp.textureHeight));
    const UvRect& uv = item.uv;
    float s[4] = {0, fl, 1 - fr, 1};
    float t[4] = {0, fb, 1 - ft, 1};
    float u[4] = {uv.u0, uv.u0 + b.left / tw, uv.u1 - b.right / tw, uv.u1};
    float v[4] = {uv.v1, uv.v1 - b.bottom / th, uv.v0 + b.top / th, uv.v0};  // by t, bottom up
    Color color = item.material == Material::Grey ? Greyed(item.color) : item.color;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (s[i + 1] <= s[i] || t[j + 1] <= t[j] || (i == 1 && j == 1 && !item.fillCenter)) continue;
            Quad(c, s[i], t[j], s[i + 1], t[j + 1], {u[i], v[j + 1], u[i + 1], v[j]}, color, pic);
        }
}

void SdlRenderer::DrawHoleMask(const DrawItem& item) {
    Rect b = item.Bounds();
    float bx0 = b.x, by0 = b.y, bx1 = b.x + b.width, by1 = b.y + b.height;
    Vec2 hc = item.hole.center;
    float rx = item.hole.size.x / 2, ry = item.hole.size.y / 2;
    SDL_Color col = ToSdl(item.color);
    auto rect = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        Quad({Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}, 0, 0, 1, 1, {}, item.color, Pic{});
    };
    bool inside = hc.x > bx0 && hc.x < bx1 && hc.y > by0 && hc.y < by1;
    if (rx <= 0 || ry <= 0 || !item.hole.circle || !inside) {
        if (rx <= 0 || ry <= 0) {
            rect(bx0, by0, bx1, by1);
            return;
        }
        float hx0 = std::clamp(hc.x - rx, bx0, bx1), hx1 = std::clamp(hc.x + rx, bx0, bx1);
        float hy0 = std::clamp(hc.y - ry, by0, by1), hy1 = std::clamp(hc.y + ry, by0, by1);
        rect(bx0, by0, bx1, hy0);
        rect(bx0, hy1, bx1, by1);
        rect(bx0, hy0, hx0, hy1);
        rect(hx1, hy0, bx1, hy1);
        return;
    }
    // A ring from the ellipse out to the quad's edges. The quad's corners are among the angles, so each outer
    // edge of the ring runs along one side of the quad and the ring covers it exactly.
    std::vector<float> angles;
    const int n = 96;
    for (int i = 0; i < n; ++i) angles.push_back(static_cast<float>(i) * 2 * 3.14159265f / n);
    for (Vec2 corner : {Vec2{bx1, by1}, Vec2{bx0, by1}, Vec2{bx0, by0}, Vec2{bx1, by0}}) {
        float ang = std::atan2(corner.y - hc.y, corner.x - hc.x);
        angles.push_back(ang < 0 ? ang + 2 * 3.14159265f : ang);
    }
    std::sort(angles.begin(), angles.end());
    SDL_Color clear = col;
    clear.a = 0;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (float ang : angles) {
        float dx = std::cos(ang), dy = std::sin(ang);
        float tx = dx > 1e-6f ? (bx1 - hc.x) / dx : dx < -1e-6f ? (bx0 - hc.x) / dx : 1e9f;
        float ty = dy > 1e-6f ? (by1 - hc.y) / dy : dy < -1e-6f ? (by0 - hc.y) / dy : 1e9f;
        float t_out = std::min(tx, ty);
        // Distance along this ray to the ellipse, then the feather just outside it.
        float t_in = 1 / std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
        float t_soft = std::min(t_in + kHoleFeather, t_out);
        t_in = std::min(t_in, t_out);
        v.push_back({{hc.x + dx * t_in, FlipY(hc.y + dy * t_in)}, clear, {0, 0}});
        v.push_back({{hc.x + dx * t_soft, FlipY(hc.y + dy * t_soft)}, col, {0, 0}});
        v.push_back({{hc.x + dx * t_out, FlipY(hc.y + dy * t_out)}, col, {0, 0}});
    }
    int m = static_cast<int>(angles.size());
    for (int i = 0; i < m; ++i) {
        int a = i * 3, b2 = ((i + 1) % m) * 3;
        for (int k = 0; k < 2; ++k) {
            int quad[6] = {a + k, b2 + k, b2 + k + 1, a + k, b2 + k + 1, a + k + 1};
            idx.insert(idx.end(), quad, quad + 6);
        }
    }
    Push(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::Draw(const DrawList& list, const Damage* damage) {
    ++draws_;
    stats_ = {};
    int out_w = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &height_);
    if (!damage || damage->full) {
        stats_.pixels = static_cast<double>(out_w) * height_;
        DrawRegion(list, out_w, nullptr);
    } else {
        // A partial frame draws only what it touches; now and then everything still on screen counts as
        // drawn, so a picture outside the damage is not dropped while it shows.
        if (draws_ % kMarkListedEvery == 0) MarkListed(list);
        for (const Rect& r : damage->rects) {
            stats_.pixels += static_cast<double>(r.width) * r.height;
            DrawRegion(list, out_w, &r, damage->reach.size() == list.items.size() ? &damage->reach : nullptr);
        }
    }
    TrimTextures();
    stats_.textures = static_cast<int>(textures_.size());
    stats_.textureBytes = texture_bytes_;
    stats_.textBlocks = texts_.size();
    scaled_.EndFrame(out_w, height_);
    stats_.scaledCopies = static_cast<int>(scaled_.count());
    stats_.scaledMade = scaled_.made();
    stats_.scaledBytes = scaled_.bytes();
    stats_.decodedBytes = scaled_.decodedBytes();
}

void SdlRenderer::SetClip(const Rect* clip) {
    PixelRect want;
    if (clip) {
        // Outwards to whole pixels, so an edge pixel the mask half covers is kept.
        const int x0 = static_cast<int>(std::floor(clip->x)), x1 = static_cast<int>(std::ceil(clip->x + clip->width));
        const int y0 = static_cast<int>(std::floor(FlipY(clip->y + clip->height)));
        const int y1 = static_cast<int>(std::ceil(FlipY(clip->y)));
        want = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    if (want.x == clip_.x && want.y == clip_.y && want.w == clip_.w && want.h == clip_.h) return;
    Flush();
    clip_ = want;
    const SDL_Rect r{want.x, want.y, want.w, want.h};
    SDL_RenderSetClipRect(renderer_, clip ? &r : nullptr);
}

void SdlRenderer::ClearPending(const SDL_Rect* covered) {
    if (!clear_pending_) return;
    clear_pending_ = false;
    // An opaque first item over the whole region overwrites every pixel of it: the table colour would not show.
    const PixelRect& r = region_clip_;
    // The clip in force must be the region's own (a whole frame has none), not a mask inside it.
    const PixelRect in_force = clip_.w < 0 ? PixelRect{0, 0, r.w, r.h} : clip_;
    const bool whole = covered && in_force.x == r.x && in_force.y == r.y && in_force.w == r.w && in_force.h == r.h &&
                       covered->x <= r.x && covered->y <= r.y && covered->x + covered->w >= r.x + r.w &&
                       covered->y + covered->h >= r.y + r.h;
    if (whole) return;
    Flush();
    SDL_BlendMode mode;
    Uint8 cr, cg, cb, ca;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_GetRenderDrawColor(renderer_, &cr, &cg, &cb, &ca);
    const PixelRect kept = clip_;
    const SDL_Rect region{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &region);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color tc = ToSdl(table_color_);
    SDL_SetRenderDrawColor(renderer_, tc.r, tc.g, tc.b, 255);
    SDL_RenderFillRect(renderer_, &region);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, cr, cg, cb, ca);
    const SDL_Rect back{kept.x, kept.y, kept.w, kept.h};
    SDL_RenderSetClipRect(renderer_, kept.w >= 0 ? &back : nullptr);
}

void SdlRenderer::DrawRegion(const DrawList& list, int out_w, const Rect* region, const std::vector<Rect>* reach) {
    SDL_Color tc = ToSdl(table_color_);
    SetClip(region);
    // The region is cleared to the table colour when its first item is drawn, unless that item covers it.
    region_clip_ = region ? clip_ : PixelRect{0, 0, out_w, height_};
    clear_pending_ = true;
    // Untextured quads take the renderer's draw blend mode; textured ones their texture's.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        // Items wholly outside the region are skipped: by their reach when the damage gives it (text included),
        // else pictures by their bounds, while text, which may spill past its rect, is left to the clip.
        if (region && reach) {
            const Rect& b = (*reach)[i];
            if (b.x > region->x + region->width || b.x + b.width < region->x || b.y > region->y + region->height ||
                b.y + b.height < region->y)
                continue;
        } else if (region && item.kind != DrawKind::Text) {
            Rect b = item.Bounds();
            if (b.x - 2 > region->x + region->width || b.x + b.width + 2 < region->x ||
                b.y - 2 > region->y + region->height || b.y + b.height + 2 < region->y)
                continue;
        }
        // An item under a mask shows only inside it (and inside the region being redrawn).
        if (item.clipped) {
            Rect c = item.clip;
            if (region) {
                const float x0 = std::max(c.x, region->x), y0 = std::max(c.y, region->y);
                const float x1 = std::min(c.x + c.width, region->x + region->width),
                            y1 = std::min(c.y + c.height, region->y + region->height);
                if (x1 <= x0 || y1 <= y0) continue;
                c = {x0, y0, x1 - x0, y1 - y0};
            }
            SetClip(&c);
        } else {
            SetClip(region);
        }
        ++stats_.items;
        switch (item.kind) {
            case DrawKind::Text: DrawText(item); break;
            case DrawKind::Image:
            case DrawKind::Custom:
                if (item.material == Material::HoleMask) DrawHoleMask(item);
                else DrawImage(item);
                break;
        }
    }
    Flush();
    SetClip(region);
    ClearPending(nullptr);  // nothing was drawn
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, tc.r, tc.g, tc.b, 255);
    // Letterbox: whatever spilled past the canvas is covered with the table colour.
    const Rect& vp = list.viewport;
    if (vp.width > 0 && vp.height > 0) {
        float top = FlipY(vp.y + vp.height), bottom = FlipY(vp.y);
        SDL_FRect bars[4] = {{0, 0, static_cast<float>(out_w), top},
                             {0, bottom, static_cast<float>(out_w), static_cast<float>(height_) - bottom},
                             {0, top, vp.x, bottom - top},
                             {vp.x + vp.width, top, static_cast<float>(out_w) - vp.x - vp.width, bottom - top}};
        for (auto& r : bars)
            if (r.w > 0 && r.h > 0) SDL_RenderFillRectF(renderer_, &r);
    }
    SetClip(nullptr);
}

}  // namespace engine
