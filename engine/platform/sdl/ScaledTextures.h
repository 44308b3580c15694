// Pictures resampled once to the pixel size they are drawn at, so that drawing them is a 1:1 copy: sharper than
// filtering at every draw, cheaper on the software renderer, and the same pixels whether a clip cuts them or not.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class ScaledTextures {
public:
    // Does not own the renderer. target_format is the SDL pixel format the renderer draws into (0: RGBA32).
    explicit ScaledTextures(SDL_Renderer* renderer, uint32_t target_format = 0);
    ~ScaledTextures();
    ScaledTextures(const ScaledTextures&) = delete;

    // The encoded picture known by `id` (grey: desaturated), decoded when first needed. Nothing at the picture's
    // own size is kept once its copies are made: a picture drawn only at the window's scale never holds its art
    // size in memory for longer than it takes to make them.
    void Register(const void* id, std::shared_ptr<const std::vector<uint8_t>> png, bool grey);
    // The picture is no longer wanted: nor are its copies.
    void Forget(const void* id);

    struct Fit {
        SDL_Texture* texture = nullptr;  // null: base is not registered or cannot be resampled
        bool opaque = false;
    };
    // The area (x, y, w, h in picture pixels) of the picture resampled to out_w x out_h pixels, made on first use.
    // A tint other than white (RGBA, 8 bits each, red highest) is multiplied into the copy's pixels, so that the
    // copy is drawn as it is: the software renderer blends a tinted or faded picture several times slower.
    // flip mirrors the copy: kFlipX left to right, kFlipY top to bottom, both for a picture turned half round,
    // which is then drawn as a plain copy too instead of through the software renderer's triangles.
    static constexpr uint32_t kWhite = 0xFFFFFFFFu;
    static constexpr int kFlipX = 1, kFlipY = 2;
    Fit Get(const void* id, int x, int y, int w, int h, int out_w, int out_h, uint32_t tint = kWhite, int flip = 0);

    struct Decoded {
        SDL_Surface* pixels = nullptr;  // RGBA32, owned here, kept while in use; null: not a readable picture
        bool opaque = false;            // no transparent pixel
    };
    // The picture's pixels at its own size, for drawing it as it is (1:1 or turned).
    Decoded Pixels(const void* id);

    // Once per frame drawn at an output of this size: copies not drawn for a while are freed, and all of them
    // when the output size changed (the window was resized or its scale changed).
    void EndFrame(int out_w, int out_h);

    size_t count() const { return fits_.size(); }
    size_t bytes() const { return fit_bytes_; }
    size_t decodedBytes() const { return decoded_bytes_; }  // pictures held decoded at their own size
    long made() const { return made_; }                     // copies made so far

    // Resamples an RGBA area (rows of `pitch` bytes) to out_w x out_h: an area average where it shrinks, linear
    // where it grows, with alpha premultiplied so that edges keep their colour. Returns RGBA rows, no padding.
    static std::vector<uint8_t> Resample(const uint8_t* rgba, int pitch, int x, int y, int w, int h, int out_w,
                                         int out_h);
    // The format textures are made in for a target: the target's own channel order with alpha, where SDL's
    // software blits have fast paths (a copy in another order is swizzled pixel by pixel); else RGBA32.
    static uint32_t TextureFormatFor(uint32_t target_format);
    // A texture of the surface's pixels in the texture format, blended; null (SDL's error set) when it fails.
    // An opaque picture on a target without alpha takes the target's very format, so drawing it is a row copy.
    SDL_Texture* Upload(SDL_Surface* surface, bool opaque = false) const;

    // Turns an RGBA32 surface grey in place, alpha kept (the Grey material's pictures).
    static void Desaturate(SDL_Surface* s);

    // Starts decoding a picture on a worker thread; the first renderer to need its pixels takes them from there
    // instead of decoding them itself. Pictures nobody took are dropped by ReturnFreedMemory.
    static void DecodeAhead(const std::shared_ptr<const std::vector<uint8_t>>& png);

private:
    struct Key {
        const void* id;
        int x, y, w, h, out_w, out_h;
        uint32_t tint = kWhite;
        int flip = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t used = 0;
    };
    struct Source {
        std::shared_ptr<const std::vector<uint8_t>> png;
        bool grey = false, opaque = false;
        SDL_Surface* decoded = nullptr;  // kept while copies are being made, freed when idle
        bool unreadable = false;         // decoding failed once: not tried again
        uint64_t used = 0;
    };
    SDL_Surface* Decode(Source& s);
    void FreeDecoded(Source& s);
    void DropPassedSizes();

    SDL_Renderer* renderer_;
    uint32_t target_format_, texture_format_;
    std::unordered_map<const void*, Source> sources_;
    std::unordered_map<Key, Copy, KeyHash> fits_;
    size_t fit_bytes_ = 0, decoded_bytes_ = 0;
    uint64_t frame_ = 0;
    long made_ = 0;
    uint64_t made_frame_ = 0;  // when a copy was last made
    int out_w_ = 0, out_h_ = 0;
};

}  // namespace engine
