// The renderer's bounded caches: pictures and text blocks dropped past their limits draw the same pixels when
// they come back, nothing drawn in the current frame is dropped, and fonts (the CJK one too) open only on demand.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/core/FreedMemory.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlText.h"

using namespace engine;

namespace {

constexpr int kW = 256, kH = 256;

// A software renderer on a memory surface, and the renderer under test on it.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SdlFonts fonts;
    SdlRenderer renderer{sdl, fonts};

    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void Draw(const DrawList& list, const Damage* damage = nullptr) {
        renderer.Draw(list, damage);
        SDL_RenderFlush(sdl);
    }
    // The pixels of a rect (y down from the top), as bytes.
    std::vector<uint8_t> Read(int x, int y, int w, int h) const {
        std::vector<uint8_t> out;
        for (int row = y; row < y + h; ++row) {
            auto* p = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch + x * 4;
            out.insert(out.end(), p, p + w * 4);
        }
        return out;
    }
};

// An upright quad at (x, y) from the bottom-left, w by h pixels.
DrawItem Quad(float x, float y, float w, float h) {
    DrawItem item;
    item.corners = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
    return item;
}

DrawItem Picture(const std::shared_ptr<Sprite>& sprite, float x, float y) {
    DrawItem item = Quad(x, y, 32, 32);
    item.sprite = sprite;
    return item;
}

DrawItem Words(const std::string& text, float x, float y) {
    DrawItem item = Quad(x, y, 200, 40);
    item.kind = DrawKind::Text;
    item.text.text = text;
    item.text.fontSize = 20;
    return item;
}

DrawList ListOf(std::vector<DrawItem> items) {
    DrawList list;
    list.items = std::move(items);
    list.screenWidth = kW;
    list.screenHeight = kH;
    return list;
}

// Sixteen 32 x 32 pictures, each with a pattern of its own.
std::vector<std::shared_ptr<Sprite>> Pictures() {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int i = 0; i < 16; ++i)
        out.push_back(fixture::MakeSprite("pic" + std::to_string(i), 32, 32, [i](int x, int y) {
            return Color::FromRgba8(uint8_t(i * 15), uint8_t(x * 8), uint8_t(y * 8));
        }));
    return out;
}

constexpr size_t kPictureBytes = 32 * 32 * 4;

TEST(SdlRendererCache, PicturesPastTheBudgetAreDroppedAndDrawTheSameWhenTheyComeBack) {
    Target t;
    ASSERT_TRUE(t.sdl);
    t.renderer.SetCacheLimits({.textureBytes = 3 * kPictureBytes, .textureIdleDraws = 100000});
    auto pics = Pictures();
    t.Draw(ListOf({Picture(pics[0], 10, 10)}));
    const auto first = t.Read(10, kH - 42, 32, 32);
    for (int i = 1; i < 16; ++i) {
        t.Draw(ListOf({Picture(pics[size_t(i)], 10, 10)}));
        EXPECT_LE(t.renderer.stats().textureBytes, 3 * kPictureBytes) << "after picture " << i;
    }
    t.Draw(ListOf({Picture(pics[0], 10, 10)}));
    EXPECT_EQ(t.Read(10, kH - 42, 32, 32), first) << "picture 0, decoded again after it was dropped";

    // One frame that needs more than the budget keeps all it draws, and every picture shows.
    std::vector<DrawItem> many;
    for (int i = 0; i < 6; ++i) many.push_back(Picture(pics[size_t(i)], float(i * 40), 100));
    t.Draw(ListOf(many));
    EXPECT_EQ(t.renderer.stats().textureBytes, 6 * kPictureBytes);
    for (int i = 0; i < 6; ++i) {
        auto px = t.Read(i * 40 + 16, kH - 116, 1, 1);
        EXPECT_EQ(px[0], uint8_t(i * 15)) << "picture " << i;
    }
}

TEST(SdlRendererCache, APictureLeavesTheCacheOnlyOnceItIsOffTheScreenForAWhile) {
    Target t;
    t.renderer.SetCacheLimits({.textureBytes = size_t(64) << 20, .textureIdleDraws = 100});
    auto pics = Pictures();
    DrawList both = ListOf({Picture(pics[0], 10, 10), Picture(pics[1], 100, 100)});
    t.Draw(both);
    ASSERT_EQ(t.renderer.stats().textureBytes, 2 * kPictureBytes);
    // Partial frames that touch only picture 1: picture 0 still shows, so it stays.
    Damage around_one{false, {Rect{96, 96, 40, 40}}, {}};
    for (int i = 0; i < 300; ++i) t.Draw(both, &around_one);
    EXPECT_EQ(t.renderer.stats().textureBytes, 2 * kPictureBytes);
    // Off the screen: gone after the idle limit.
    DrawList only_one = ListOf({Picture(pics[1], 100, 100)});
    for (int i = 0; i < 150; ++i) t.Draw(only_one, &around_one);
    EXPECT_EQ(t.renderer.stats().textureBytes, kPictureBytes);
}

TEST(SdlRendererCache, APictureDrawnAtHalfItsSizeHoldsOnlyItsCopyAtThatSize) {
    Target t;
    auto big = fixture::MakeSprite("big", 64, 64,
                                   [](int x, int y) { return Color::FromRgba8(200, uint8_t(x * 4), uint8_t(y * 4)); });
    DrawItem half = Quad(10, 10, 32, 32), whole = Quad(10, 10, 64, 64);
    half.sprite = whole.sprite = big;
    t.Draw(ListOf({half}));
    const auto shown = t.Read(10, kH - 42, 32, 32);
    for (int i = 0; i < 20; ++i) t.Draw(ListOf({half}));
    EXPECT_EQ(t.renderer.stats().textureBytes, 0u) << "no texture at the picture's own size";
    EXPECT_EQ(t.renderer.stats().decodedBytes, 0u) << "nor its decoded pixels, once the copy is made";
    EXPECT_EQ(t.renderer.stats().scaledBytes, size_t(32 * 32 * 4));
    EXPECT_EQ(t.Read(10, kH - 42, 32, 32), shown) << "drawn from the copy alone";
    t.Draw(ListOf({whole}));
    EXPECT_EQ(t.renderer.stats().textureBytes, size_t(64 * 64 * 4)) << "drawn as it is, it is made at its own size";
    EXPECT_EQ(t.Read(40, kH - 42, 1, 1)[0], 200);
}

TEST(SdlRendererCache, TextBlocksStayUnderTheCapAndRenderTheSameAfterEviction) {
    Target t;
    ASSERT_TRUE(t.fonts.IsOpen());
    t.renderer.SetCacheLimits({.textBlocks = 8, .textIdleDraws = 100000});
    t.Draw(ListOf({Words("Score 0", 10, 10)}));
    const auto first = t.Read(10, kH - 50, 200, 40);
    for (int i = 1; i <= 40; ++i) {
        t.Draw(ListOf({Words("Score " + std::to_string(i * 10), 10, 10)}));
        EXPECT_LE(t.renderer.stats().textBlocks, 8u) << "after text " << i;
    }
    t.Draw(ListOf({Words("Score 0", 10, 10)}));
    EXPECT_EQ(t.Read(10, kH - 50, 200, 40), first);

    // Twelve labels in one frame: the cap gives way rather than drop a block the frame still draws.
    std::vector<DrawItem> labels;
    for (int i = 0; i < 12; ++i) labels.push_back(Words("Moves " + std::to_string(i), 10, float(i * 20)));
    t.Draw(ListOf(labels));
    EXPECT_EQ(t.renderer.stats().texts, 12);
}

TEST(SdlRendererCache, FontsOpenOnDemandAndTheLeastRecentCloses) {
    SdlFonts fonts;
    ASSERT_TRUE(fonts.IsOpen());
    auto at12 = fonts.LayoutText("Daily challenges", "", 12, 0, 1);
    EXPECT_FALSE(fonts.HasOpenFace("wqy")) << "Latin text opened the CJK font";
    for (int px = 13; px < 13 + 2 * int(SdlFonts::kOpenFontLimit); ++px) fonts.LayoutText("Level up", "", px, 0, 1);
    EXPECT_LE(fonts.openFonts(), SdlFonts::kOpenFontLimit);
    auto again = fonts.LayoutText("Daily challenges!", "", 12, 0, 1);  // a new string: laid out, not cached
    EXPECT_EQ(again.lineHeight, at12.lineHeight);
    EXPECT_GT(again.width, at12.width);

    // A CJK text (the language switched to Chinese) opens the CJK font and renders.
    auto cjk = fonts.LayoutText("每日挑战", "", 24, 0, 1);
    EXPECT_TRUE(fonts.HasOpenFace("wqy"));
    SDL_Surface* block = fonts.RenderBlock(cjk, "", "每日挑战", 24, 0, 0);
    ASSERT_NE(block, nullptr);
    int inked = 0;
    for (int y = 0; y < block->h; ++y)
        for (int x = 0; x < block->w; ++x)
            inked += static_cast<const uint8_t*>(block->pixels)[y * block->pitch + x * 4 + 3] > 128;
    SDL_FreeSurface(block);
    EXPECT_GT(inked, 50);

    // Once start-up is over every face closes with its glyphs, and text lays out the same when it comes back.
    ReturnFreedMemory();
    EXPECT_EQ(fonts.openFonts(), 0u);
    EXPECT_EQ(fonts.LayoutText("Daily challenges!!", "", 12, 0, 1).lineHeight, at12.lineHeight);
    EXPECT_EQ(fonts.openFonts(), 1u);
}

}  // namespace
