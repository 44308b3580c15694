// Draws a draw list with an SDL_Renderer: a window's (hardware or software) or an offscreen surface's.
// Textures are decoded once per key; text blocks are cached by string, font, size, wrap and alignment. Both
// caches are bounded: what has not been drawn for a while, or the least recently drawn past a budget, is dropped
// and made again from the sprite's PNG or the text if it is drawn once more.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl/ScaledTextures.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class SdlRenderer {
public:
    // Does not own the SDL renderer. The fonts are shared with the text measurer. target_format is the SDL pixel
    // format of what the renderer draws into (0: RGBA32); pictures are held in a format that blits fast onto it.
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts, uint32_t target_format = 0);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;

    // The colour outside the canvas (letterbox) and under everything.
    void SetTableColor(Color c) { table_color_ = c; }

    // Clears, draws every item back to front, letterboxes outside the list's viewport. Does not present.
    // With damage that is not full, only its rects are cleared and drawn; the rest of the target is kept.
    void Draw(const DrawList& list, const Damage* damage = nullptr);

    // Counters of the last Draw, for the frame-time readout, benchmarks and tests.
    struct Stats {
        int items = 0, batches = 0, textures = 0, texts = 0;
        double pixels = 0;        // the area cleared and drawn
        size_t textureBytes = 0;  // pixels held by the cached pictures, at their own size
        size_t textBlocks = 0;    // cached text blocks
        int scaledCopies = 0;     // pictures held resampled to the size they are drawn at
        long scaledMade = 0;      // such copies made since the renderer was made
        size_t scaledBytes = 0;   // pixels held by those copies
        size_t decodedBytes = 0;  // pictures held decoded at their own size, to make copies from
    };
    Stats stats() const { return stats_; }

    // Cache bounds; the defaults suit a phone-sized table. Tests shrink them to make eviction happen.
    struct CacheLimits {
        size_t textureBytes = size_t(96) << 20;
        uint64_t textureIdleDraws = 3600;  // frames drawn without a picture before it is dropped
        size_t textBlocks = 384;
        uint64_t textIdleDraws = 600;
    };
    void SetCacheLimits(CacheLimits limits) { limits_ = limits; }

private:
    // A picture by its key. It is drawn from copies at the sizes it is drawn at; its own pixels become a texture
    // only when it is drawn as it is (1:1, or turned), so a table drawn at a smaller scale holds no art-size pixels.
    struct Texture {
        SDL_Texture* color = nullptr;  // the picture at its own size, made on first use
        SDL_Texture* grey = nullptr;   // the same desaturated, for the Grey material
        int width = 0, height = 0;
        bool greyKnown = false;  // the grey twin is registered with the copies
        bool failed = false;
        size_t bytes = 0;             // of the textures made
        uint64_t used = 0;            // draw count when last drawn
        uint32_t tint = 0xFFFFFFFFu;  // the tint it was last drawn with, since draw count tint_since
        uint64_t tint_since = 0;
    };
    // What a quad shows: a fill (nothing set), a plain texture, or a cached picture.
    struct Pic {
        SDL_Texture* plain = nullptr;
        Texture* cached = nullptr;
        bool grey = false;
        bool empty() const { return !plain && !cached; }
    };
    struct TextBlock {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0, height = 0, pad = 0;
        uint64_t used = 0;  // draw count when last drawn
    };

    static Color Greyed(Color c);
    Texture* TextureFor(const Sprite& sprite, bool grey);
    SDL_Texture* OwnSize(const Pic& pic);  // the picture's own-size texture (made now if need be), or null
    SDL_Texture* SoftDot();
    TextBlock* TextFor(const TextParams& p, int wrap_width, int halign);
    static std::string KeyOf(const Sprite& sprite);
    void MarkListed(const DrawList& list);
    void DropTexture(Texture& t);
    void TrimTextures();
    void TrimTexts();

    // reach: where each item can put pixels (the damage's), to skip those outside the region; may be null.
    void DrawRegion(const DrawList& list, int out_w, const Rect* region, const std::vector<Rect>* reach = nullptr);
    void DrawImage(const DrawItem& item);
    void DrawSliced(const DrawItem& item, const Pic& pic);
    void DrawText(const DrawItem& item);
    void DrawHoleMask(const DrawItem& item);
    // Maps the unit square of the item's quad (s right, t up) to renderer pixels.
    void Quad(const std::array<Vec2, 4>& c, float s0, float t0, float s1, float t1, UvRect uv, Color color,
              const Pic& pic);
    // The same through the renderer's triangles, for quads that are not upright rectangles.
    void Triangles(const std::array<Vec2, 4>& c, float s0, float t0, float s1, float t1, UvRect uv, Color color,
                   const Pic& pic);
    void Push(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni);
    void Flush();
    // Clears the region being drawn to the table colour if that is still to do, unless `covered` (the pixels
    // the next opaque drawing overwrites, or null) spans all of it.
    void ClearPending(const SDL_Rect* covered);
    // Limits drawing to a screen rect (y up), or lifts the limit; the batch so far is drawn first.
    void SetClip(const Rect* clip);
    float FlipY(float y) const { return static_cast<float>(height_) - y; }

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    Color table_color_ = Color::FromRgba8(22, 94, 58);
    int height_ = 0;
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_map<std::string, TextBlock> texts_;
    SDL_Texture* soft_dot_ = nullptr;
    std::unordered_set<SDL_Texture*> opaque_;  // textures without a transparent pixel
    size_t texture_bytes_ = 0;
    CacheLimits limits_;
    ScaledTextures scaled_;
    uint64_t draws_ = 0;
    Stats stats_;

    // The batch: consecutive triangles with one texture go to the renderer in one call.
    SDL_Texture* batch_tex_ = nullptr;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    // The clip rect in force, in renderer pixels (y down); w < 0 when there is none.
    struct PixelRect {
        int x = 0, y = 0, w = -1, h = -1;
    } clip_;
    PixelRect region_clip_;       // the region being drawn, in renderer pixels
    bool clear_pending_ = false;  // its clear is still to do
};

}  // namespace engine
