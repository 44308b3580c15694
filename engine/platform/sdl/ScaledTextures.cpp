// Resampled copies live until they go unused for a while or the output size changes; the decoded source of
// a picture is kept only while copies of it are being made (a resize, a card turning over).
#include "engine/platform/sdl/ScaledTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <future>
#include <map>
#include <optional>

#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr uint64_t kIdleFrames = 600;       // a copy not drawn for this many frames is freed
constexpr uint64_t kDecodedIdleFrames = 8;  // a decoded source not needed for this many is freed
// Bytes of copies past which the idle ones go at once: three screens' worth, so that the sizes a card passes
// through while it flies or turns do not stay behind on a still table.
constexpr size_t kMinCopyBudget = 8u * 1024 * 1024;
constexpr size_t kCopyBudgetScreens = 3;
// A picture drawn at a size that changes each frame (a card turning over) leaves a copy per size behind; once
// copies are being made, the sizes an area is no longer drawn at go after half this many frames.
constexpr uint64_t kPassedSizeFrames = 8;

// For each output pixel along one axis: the first input pixel it reads and the weight of each input pixel.
struct Taps {
    std::vector<int> first;
    std::vector<std::vector<float>> weights;
};

Taps MakeTaps(int in, int out) {
    Taps t;
    t.first.resize(size_t(out));
    t.weights.resize(size_t(out));
    double scale = double(in) / double(out);
    for (int i = 0; i < out; ++i) {
        std::vector<float>& w = t.weights[size_t(i)];
        if (scale >= 1) {
            // Shrinking: each output pixel is the mean of the input it covers, partial pixels in part.
            double a = i * scale, b = (i + 1) * scale;
            int j0 = int(std::floor(a)), j1 = std::min(in, int(std::ceil(b)));
            t.first[size_t(i)] = j0;
            for (int j = j0; j < j1; ++j)
                w.push_back(float((std::min(b, double(j + 1)) - std::max(a, double(j))) / scale));
        } else {
            // Growing: linear between the two nearest input pixel centres, edges held.
            double c = (i + 0.5) * scale - 0.5;
            int j0 = int(std::floor(c));
            float f = float(c - j0);
            if (j0 < 0) j0 = 0, f = 0;
            if (j0 >= in - 1) j0 = in - 1, f = 0;
            t.first[size_t(i)] = j0;
            w.push_back(1 - f);
            if (f > 0) w.push_back(f);
        }
    }
    return t;
}

// RGBA32 pixels of an encoded picture, and whether none is transparent; no pixels when it cannot be read.
ScaledTextures::Decoded DecodePicture(const std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* px = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!px) return {};
    bool opaque = true;
    SDL_LockSurface(px);
    for (int y = 0; y < px->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(px->pixels) + std::ptrdiff_t(y) * px->pitch;
        for (int x = 0; x < px->w && opaque; ++x) opaque = row[x * 4 + 3] == 255;
    }
    SDL_UnlockSurface(px);
    return {px, opaque};
}

// Pictures being decoded ahead, by their encoded bytes. Touched on the main thread only; the workers only decode.
struct Ahead {
    std::shared_ptr<const std::vector<uint8_t>> png;  // kept alive while a worker reads it
    std::future<ScaledTextures::Decoded> result;
};
std::map<const void*, Ahead>& DecodingAhead() {
    static std::map<const void*, Ahead> ahead;
    return ahead;
}

// The pixels decoded ahead for these bytes (waiting for them if need be), or nothing when none were started.
std::optional<ScaledTextures::Decoded> TakeDecodedAhead(const std::vector<uint8_t>* png) {
    auto& ahead = DecodingAhead();
    auto it = ahead.find(png);
    if (it == ahead.end()) return std::nullopt;
    ScaledTextures::Decoded d = it->second.result.get();
    ahead.erase(it);
    return d;
}

}  // namespace

void ScaledTextures::DecodeAhead(const std::shared_ptr<const std::vector<uint8_t>>& png) {
    if (!png || png->empty() || DecodingAhead().count(png.get())) return;
    static const int hook = AddFreedMemoryHook([] {
        for (auto& [key, a] : DecodingAhead())
            if (SDL_Surface* px = a.result.get().pixels) SDL_FreeSurface(px);
        DecodingAhead().clear();
    });
    (void)hook;
    IMG_Init(IMG_INIT_PNG);  // here, not first on a worker
    DecodingAhead()[png.get()] = {png, std::async(std::launch::async, [png] { return DecodePicture(*png); })};
}

void ScaledTextures::Desaturate(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + std::ptrdiff_t(x) * 4;
            auto l = static_cast<Uint8>((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(s);
}

size_t ScaledTextures::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.id);
    for (int v : {k.x, k.y, k.w, k.h, k.out_w, k.out_h, int(k.tint), k.flip}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

ScaledTextures::ScaledTextures(SDL_Renderer* renderer, uint32_t target_format)
    : renderer_(renderer), target_format_(target_format), texture_format_(TextureFormatFor(target_format)) {}

uint32_t ScaledTextures::TextureFormatFor(uint32_t target_format) {
    switch (target_format) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888: return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_ABGR8888;
        default: return SDL_PIXELFORMAT_RGBA32;
    }
}

SDL_Texture* ScaledTextures::Upload(SDL_Surface* surface, bool opaque) const {
    const bool exact = opaque && (target_format_ == SDL_PIXELFORMAT_RGB888 || target_format_ == SDL_PIXELFORMAT_BGR888);
    const uint32_t format = exact ? target_format_ : texture_format_;
    SDL_Surface* converted = nullptr;
    if (surface->format->format != format) {
        if (!(converted = SDL_ConvertSurfaceFormat(surface, format, 0))) return nullptr;
        surface = converted;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (converted) SDL_FreeSurface(converted);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

ScaledTextures::~ScaledTextures() {
    for (auto& [key, c] : fits_) SDL_DestroyTexture(c.texture);
    for (auto& [id, s] : sources_) FreeDecoded(s);
}

void ScaledTextures::Register(const void* id, std::shared_ptr<const std::vector<uint8_t>> png, bool grey) {
    auto known = sources_.find(id);
    if (!id || !png || (known != sources_.end() && known->second.png == png && known->second.grey == grey)) return;
    Forget(id);  // another picture under a key that was let go
    Source& s = sources_[id];
    s.png = std::move(png);
    s.grey = grey;
}

void ScaledTextures::Forget(const void* id) {
    std::erase_if(fits_, [&](auto& kv) {
        if (kv.first.id != id) return false;
        SDL_DestroyTexture(kv.second.texture);
        fit_bytes_ -= kv.second.bytes;
        return true;
    });
    if (auto it = sources_.find(id); it != sources_.end()) {
        FreeDecoded(it->second);
        sources_.erase(it);
    }
}

SDL_Surface* ScaledTextures::Decode(Source& s) {
    s.used = frame_;
    if (s.decoded || s.unreadable) return s.decoded;
    Decoded d = TakeDecodedAhead(s.png.get()).value_or(Decoded{});
    if (!d.pixels) d = DecodePicture(*s.png);
    s.decoded = d.pixels;
    s.opaque = d.opaque;
    if (!s.decoded) {
        s.unreadable = true;
        return nullptr;
    }
    if (s.grey) Desaturate(s.decoded);
    decoded_bytes_ += size_t(s.decoded->pitch) * size_t(s.decoded->h);
    return s.decoded;
}

ScaledTextures::Decoded ScaledTextures::Pixels(const void* id) {
    auto src = sources_.find(id);
    if (src == sources_.end()) return {};
    SDL_Surface* px = Decode(src->second);
    return {px, px && src->second.opaque};
}

void ScaledTextures::FreeDecoded(Source& s) {
    if (!s.decoded) return;
    decoded_bytes_ -= size_t(s.decoded->pitch) * size_t(s.decoded->h);
    SDL_FreeSurface(s.decoded);
    s.decoded = nullptr;
}

ScaledTextures::Fit ScaledTextures::Get(const void* id, int x, int y, int w, int h, int out_w, int out_h, uint32_t tint,
                                        int flip) {
    auto src = sources_.find(id);
    if (src == sources_.end() || w <= 0 || h <= 0 || out_w <= 0 || out_h <= 0) return {};
    Key key{id, x, y, w, h, out_w, out_h, tint, flip};
    const bool faded = (tint & 0xFF) != 0xFF;
    if (auto it = fits_.find(key); it != fits_.end()) {
        it->second.used = frame_;
        return {it->second.texture, src->second.opaque && !faded};
    }
    SDL_Surface* from = Decode(src->second);
    if (!from || x < 0 || y < 0 || x + w > from->w || y + h > from->h) return {};
    SDL_LockSurface(from);
    std::vector<uint8_t> px =
        Resample(static_cast<const uint8_t*>(from->pixels), from->pitch, x, y, w, h, out_w, out_h);
    SDL_UnlockSurface(from);
    if (tint != kWhite) {
        // As the renderer's colour and alpha modulation would: each channel times the tint's, over 255.
        const uint32_t m[4] = {tint >> 24, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF};
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(px[i] * m[i % 4] / 255);
    }
    if (flip & kFlipX) {
        auto* p32 = reinterpret_cast<uint32_t*>(px.data());
        for (int row = 0; row < out_h; ++row) std::reverse(p32 + size_t(row) * out_w, p32 + size_t(row + 1) * out_w);
    }
    if (flip & kFlipY) {
        auto* p32 = reinterpret_cast<uint32_t*>(px.data());
        for (int row = 0; row < out_h / 2; ++row)
            std::swap_ranges(p32 + size_t(row) * out_w, p32 + size_t(row + 1) * out_w,
                             p32 + size_t(out_h - 1 - row) * out_w);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), out_w, out_h, 32, out_w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* tex = s ? Upload(s, src->second.opaque && !faded) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!tex) {
        Log::Warning("render: cannot make a {}x{} copy of a picture ({})", out_w, out_h, SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    Copy& c = fits_[key];
    c.texture = tex;
    c.bytes = size_t(out_w) * size_t(out_h) * 4;
    c.used = frame_;
    fit_bytes_ += c.bytes;
    ++made_;
    made_frame_ = frame_;
    return {tex, src->second.opaque && !faded};
}

void ScaledTextures::EndFrame(int out_w, int out_h) {
    ++frame_;
    bool resized = out_w != out_w_ || out_h != out_h_;
    out_w_ = out_w, out_h_ = out_h;
    const size_t budget = std::max(kMinCopyBudget, size_t(out_w) * size_t(out_h) * 4 * kCopyBudgetScreens);
    bool over = fit_bytes_ > budget;
    if (resized || over || frame_ % 64 == 0)
        std::erase_if(fits_, [&](auto& kv) {
            uint64_t idle = frame_ - kv.second.used;
            if (!resized && idle < kIdleFrames && !(over && idle > 1)) return false;
            SDL_DestroyTexture(kv.second.texture);
            fit_bytes_ -= kv.second.bytes;
            return true;
        });
    if (!resized && frame_ - made_frame_ <= kPassedSizeFrames) DropPassedSizes();
    for (auto& [id, s] : sources_)
        if (s.decoded && frame_ - s.used > kDecodedIdleFrames) FreeDecoded(s);
}

void ScaledTextures::DropPassedSizes() {
    // Per area of a picture, the frame it was last drawn in at any size; sizes not drawn since go.
    std::unordered_map<Key, uint64_t, KeyHash> latest;
    auto area = [](const Key& k) { return Key{k.id, k.x, k.y, k.w, k.h, 0, 0, kWhite}; };
    for (auto& [key, c] : fits_) {
        uint64_t& l = latest[area(key)];
        l = std::max(l, c.used);
    }
    std::erase_if(fits_, [&](auto& kv) {
        if (frame_ - kv.second.used <= kPassedSizeFrames / 2 || kv.second.used >= latest[area(kv.first)]) return false;
        SDL_DestroyTexture(kv.second.texture);
        fit_bytes_ -= kv.second.bytes;
        return true;
    });
}

std::vector<uint8_t> ScaledTextures::Resample(const uint8_t* rgba, int pitch, int x, int y, int w, int h, int out_w,
                                              int out_h) {
    std::vector<uint8_t> out(size_t(out_w) * size_t(out_h) * 4);
    if (w % out_w == 0 && h % out_h == 0 && w / out_w <= 16 && h / out_h <= 16) {
        // Shrinking by whole factors (a window at half the design size): plain block means, in integers.
        int kx = w / out_w, ky = h / out_h;
        uint32_t n = uint32_t(kx * ky);
        for (int k = 0; k < out_h; ++k)
            for (int i = 0; i < out_w; ++i) {
                uint8_t* o = &out[(size_t(k) * size_t(out_w) + size_t(i)) * 4];
                if (kx == 2 && ky == 2) {
                    // Half size, the common case: an opaque block's premultiplied mean is its plain mean,
                    // (255 s + 510) / 1020 == (s + 2) / 4, so the same bytes come out without the divisions.
                    const uint8_t* a = rgba + std::ptrdiff_t(y + k * 2) * pitch + std::ptrdiff_t(x + i * 2) * 4;
                    const uint8_t* b = a + pitch;
                    if ((a[3] & a[7] & b[3] & b[7]) == 255) {
                        for (int c = 0; c < 3; ++c) o[c] = uint8_t((a[c] + a[c + 4] + b[c] + b[c + 4] + 2u) >> 2);
                        o[3] = 255;
                        continue;
                    }
                }
                uint32_t acc[4] = {0, 0, 0, 0};
                for (int v = 0; v < ky; ++v) {
                    const uint8_t* p = rgba + std::ptrdiff_t(y + k * ky + v) * pitch + std::ptrdiff_t(x + i * kx) * 4;
                    for (int u = 0; u < kx; ++u, p += 4) {
                        acc[0] += uint32_t(p[0]) * p[3], acc[1] += uint32_t(p[1]) * p[3];
                        acc[2] += uint32_t(p[2]) * p[3], acc[3] += p[3];
                    }
                }
                for (int c = 0; c < 3; ++c) o[c] = acc[3] ? uint8_t((acc[c] + acc[3] / 2) / acc[3]) : 0;
                o[3] = uint8_t((acc[3] + n / 2) / n);
            }
        return out;
    }
    Taps tx = MakeTaps(w, out_w), ty = MakeTaps(h, out_h);
    // Across first: every input row of the area becomes out_w premultiplied pixels.
    std::vector<float> across(size_t(h) * size_t(out_w) * 4);
    for (int r = 0; r < h; ++r) {
        const uint8_t* row = rgba + std::ptrdiff_t(y + r) * pitch + std::ptrdiff_t(x) * 4;
        float* o = &across[size_t(r) * size_t(out_w) * 4];
        for (int i = 0; i < out_w; ++i, o += 4) {
            float acc[4] = {0, 0, 0, 0};
            const uint8_t* p = row + std::ptrdiff_t(tx.first[size_t(i)]) * 4;
            for (float wt : tx.weights[size_t(i)]) {
                float a = p[3] * wt;
                acc[0] += p[0] * a, acc[1] += p[1] * a, acc[2] += p[2] * a, acc[3] += a;
                p += 4;
            }
            std::copy(acc, acc + 4, o);
        }
    }
    // Then down, and back from premultiplied.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); };
    std::vector<float> acc(size_t(out_w) * 4);
    for (int k = 0; k < out_h; ++k) {
        std::fill(acc.begin(), acc.end(), 0.f);
        int j = ty.first[size_t(k)];
        for (float wt : ty.weights[size_t(k)]) {
            const float* p = &across[size_t(j++) * size_t(out_w) * 4];
            for (size_t c = 0; c < acc.size(); ++c) acc[c] += p[c] * wt;
        }
        uint8_t* o = &out[size_t(k) * size_t(out_w) * 4];
        for (int i = 0; i < out_w; ++i, o += 4) {
            const float* a = &acc[size_t(i) * 4];
            for (int c = 0; c < 3; ++c) o[c] = a[3] > 0 ? byte(a[c] / a[3]) : 0;
            o[3] = byte(a[3]);
        }
    }
    return out;
}

}  // namespace engine
