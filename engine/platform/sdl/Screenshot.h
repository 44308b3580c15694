// Offscreen drawing: a software renderer on a memory surface, so frames can be drawn and saved as PNG without
// any display or video driver.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Screen.h"

namespace engine {

class World;
struct Damage;
struct DrawList;

// SDL's XRGB8888 (SDL_PIXELFORMAT_RGB888), the surface format of a desktop window: an offscreen frame in it
// draws as a software window does.
constexpr uint32_t kWindowPixelFormat = 0x16161804u;

// A drawn frame: RGBA bytes, rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The colour at screen pixel (x, y) with y up from the bottom, as screen coordinates run.
    Color At(int x, int y) const;
};

class OffscreenRenderer {
public:
    // format: the SDL pixel format of the frame (0: RGBA32); a window's format shows how a window draws.
    explicit OffscreenRenderer(uint32_t format = 0);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;

    void SetTableColor(Color c);
    // Lays out and draws the world at the screen's size. Returns false when the surface cannot be made.
    bool Render(World& world, const Screen& screen);
    // Draws a ready draw list (the benchmark builds its list once). With damage that is not full only its
    // rects are drawn over the last frame, as a window on the software renderer does.
    bool Render(const DrawList& list, const Damage* damage = nullptr);
    // The counters of the last frame drawn (pixels, items).
    double drawnPixels() const;
    // Bytes of decoded pictures the renderer holds at their own size, and of their copies resampled to the
    // size they are drawn at.
    size_t textureBytes() const;
    size_t scaledBytes() const;
    size_t decodedBytes() const;  // pictures held decoded at their own size, to make copies from
    Pixels Read() const;
    // Writes the last drawn frame as PNG; false (and a log line) when it cannot be written.
    bool SavePng(const std::string& path) const;

private:
    bool Ensure(int width, int height);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// PNG bytes of an RGBA image (rows from the top); empty when it cannot be encoded.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba);
// Decodes PNG bytes; an empty image (and a log line) when they are not a readable PNG.
Pixels DecodePng(const std::vector<uint8_t>& png);

// Draws the world as it stands and writes the frame to path as PNG.
bool Screenshot(World& world, const Screen& screen, const std::string& path);

}  // namespace engine
