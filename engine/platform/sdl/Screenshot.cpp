// The offscreen renderer: SDL's software renderer drawing into an RGBA surface, written out with SDL_image.
#include "engine/platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws game frames into an SDL surface in memory instead of a window, and turns such frames into
// raw pixels or PNG data and back. A render call first makes sure that a surface, a software
// renderer and a drawing object of the list's size exist, then draws the list and presents it. The
// frame stays in the surface, where reading and saving pick it up, so both need a successful
// render first. The PNG helpers at the end work on plain byte buffers and need no renderer.
static_assert(kWindowPixelFormat == SDL_PIXELFORMAT_RGB888);

Color Pixels::At(int x, int y) const {
    // Coordinates outside the picture give the clear colour instead of reading past the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are stored top first while y counts from the bottom: with a height of 100, y = 0 reads
    // row 99 and y = 99 reads row 0.
    const uint8_t* p = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

namespace {
// Copies a surface into tightly packed RGBA rows, converting it first when its format differs. A
// failed conversion gives empty Pixels.
Pixels FromSurface(SDL_Surface* frame) {
    SDL_Surface* s = frame->format->format == SDL_PIXELFORMAT_RGBA32
                         ? frame
                         : SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return {};
    Pixels out;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Row by row, because the surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    // Only the converted copy is ours to free; the frame stays with the caller.
    if (s != frame) SDL_FreeSurface(s);
    return out;
}
}  // namespace

struct OffscreenRenderer::Impl {
    SdlFonts fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    Color table = Color::FromRgba8(22, 94, 58);
    uint32_t format = 0;

    void Free() {
        // Users go before what they use: the drawing object holds the renderer, and the renderer
        // draws into the surface.
        draw.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    ~Impl() { Free(); }
};

OffscreenRenderer::OffscreenRenderer(uint32_t format) : impl_(std::make_unique<Impl>()) {
    impl_->format = format ? format : uint32_t(SDL_PIXELFORMAT_RGBA32);
}
OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::SetTableColor(Color c) {
    // Kept here as well, so that a drawing object made later by Ensure starts with the same
    // colour.
    impl_->table = c;
    if (impl_->draw) impl_->draw->SetTableColor(c);
}

// Keeps the current surface when the size matches, else rebuilds all three objects. After a
// failure none of them is left, so a surface always comes with its renderer and drawing object.
bool OffscreenRenderer::Ensure(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (impl_->surface && impl_->surface->w == width && impl_->surface->h == height) return true;
    impl_->Free();
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, impl_->format);
    impl_->renderer = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
    if (!impl_->renderer) {
        Log::Error("render: cannot make an offscreen {}x{} frame ({})", width, height, SDL_GetError());
        impl_->Free();
        return false;
    }
    impl_->draw = std::make_unique<SdlRenderer>(impl_->renderer, impl_->fonts, impl_->format);
    impl_->draw->SetTableColor(impl_->table);
    return true;
}

bool OffscreenRenderer::Render(World& world, const Screen& screen) {
    DrawList list = BuildDrawList(world, screen);
    // The other overload sizes the surface from these fields.
    list.screenWidth = screen.width;
    list.screenHeight = screen.height;
    return Render(list);
}

bool OffscreenRenderer::Render(const DrawList& list, const Damage* damage) {
    // Must be worked out before Ensure, which would make the sizes match. A new surface holds no
    // earlier frame to update in part, so the damage is then ignored.
    bool kept = impl_->surface && impl_->surface->w == list.screenWidth && impl_->surface->h == list.screenHeight;
    if (!Ensure(list.screenWidth, list.screenHeight)) return false;
    impl_->draw->Draw(list, kept ? damage : nullptr);
    // Flushes the drawing commands SDL may still have queued, so that the surface holds the
    // finished frame.
    SDL_RenderPresent(impl_->renderer);
    return true;
}

double OffscreenRenderer::drawnPixels() const { return impl_->draw ? impl_->draw->stats().pixels : 0; }
size_t OffscreenRenderer::textureBytes() const { return impl_->draw ? impl_->draw->stats().textureBytes : 0; }
size_t OffscreenRenderer::scaledBytes() const { return impl_->draw ? impl_->draw->stats().scaledBytes : 0; }
size_t OffscreenRenderer::decodedBytes() const { return impl_->draw ? impl_->draw->stats().decodedBytes : 0; }

Pixels OffscreenRenderer::Read() const { return impl_->surface ? FromSurface(impl_->surface) : Pixels{}; }

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!impl_->surface) {
        Log::Error("screenshot: nothing drawn yet, {} not written", path);
        return false;
    }
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        Log::Error("screenshot: cannot write {} ({})", path, IMG_GetError());
        return false;
    }
    return true;
}

// Returns an empty vector on bad arguments or when any step fails.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return out;
    // Stored deflate blocks and row filters add little; this bound is never reached by a real encoder.
    std::vector<uint8_t> buf(static_cast<size_t>(width) * height * 4 + static_cast<size_t>(height) * 8 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The 0 leaves the stream open after saving, since its position is the length of the PNG.
    if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) out.assign(buf.begin(), buf.begin() + SDL_RWtell(rw));
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

Pixels DecodePng(const std::vector<uint8_t>& png) {
    SDL_RWops* rw = png.empty() ? nullptr : SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 makes SDL_image close the stream, even when loading fails.
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!rgba) {
        Log::Error("png: cannot decode {} bytes ({})", png.size(), IMG_GetError());
        return {};
    }
    Pixels out = FromSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool Screenshot(World& world, const Screen& screen, const std::string& path) {
    OffscreenRenderer r;
    return r.Render(world, screen) && r.SavePng(path);
}

}  // namespace engine
