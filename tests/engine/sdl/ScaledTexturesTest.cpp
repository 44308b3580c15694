// Pictures drawn at another size than their own: the frame shows the area average of the picture, copies are
// made once per size and all dropped when the output size changes, and transparent edges keep their colour.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/ScaledTextures.h"
#include "sdl/SceneFixture.h"

using namespace engine;
using namespace fixture;

namespace {

// One-pixel stripes across, a gradient down: any sampling that is not an area average shows here.
Color Pattern(int x, int y) {
    float g = float(y) / 90;
    return x % 2 ? Color{1, g, 0, 1} : Color{0, g, 1, 1};
}

// The mean of Pattern over the input area that output pixel (i, k) covers, input pixels weighed by overlap.
Color AreaAverage(int i, int k, double scale) {
    double x0 = i * scale, x1 = (i + 1) * scale, y0 = k * scale, y1 = (k + 1) * scale;
    double acc[3] = {0, 0, 0};
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
            double w =
                (std::min(x1, x + 1.0) - std::max(x0, double(x))) * (std::min(y1, y + 1.0) - std::max(y0, double(y)));
            Color c = Pattern(x, y);
            acc[0] += c.r * w, acc[1] += c.g * w, acc[2] += c.b * w;
        }
    double area = scale * scale;
    return {float(acc[0] / area), float(acc[1] / area), float(acc[2] / area), 1};
}

TEST(ScaledTexturesTest, APictureDrawnAtHalfOrTwoThirdsOfItsSizeShowsItsAreaAverage) {
    // The 1080 x 1920 canvas at two thirds and at half; the picture is 120 x 90 canvas units at the centre.
    for (auto [width, height, scale] : {std::tuple{720, 1280, 1.5}, std::tuple{540, 960, 2.0}}) {
        SCOPED_TRACE(width);
        World world;
        Screen screen;
        screen.SetSize(width, height);
        Node* canvas = MakeCanvas(world);
        Image* img = MakeImage(canvas, "stripes", {0, 0}, {120, 90}, Color::White());
        img->sprite = MakeSprite("stripes", 120, 90, Pattern);
        OffscreenRenderer offscreen;
        ASSERT_TRUE(offscreen.Render(world, screen));
        Pixels px = offscreen.Read();
        int out_w = int(120 / scale), out_h = int(90 / scale);
        int left = width / 2 - out_w / 2, top = height / 2 + out_h / 2 - 1;  // y counted up from the bottom
        int worst = 0;
        for (int k = 0; k < out_h; ++k)
            for (int i = 0; i < out_w; ++i) {
                Color want = AreaAverage(i, k, scale), got = px.At(left + i, top - k);
                for (auto [a, b] : {std::pair{want.r, got.r}, {want.g, got.g}, {want.b, got.b}})
                    worst = std::max(worst, int(std::lround(std::abs(a - b) * 255)));
            }
        EXPECT_LE(worst, 2) << "largest difference from the area average, in 0..255 steps";
        EXPECT_TRUE(Near(px.At(left - 1, height / 2), kBackground) &&
                    Near(px.At(left + out_w, height / 2), kBackground))
            << "no bleed past the edges";
    }
}

TEST(ScaledTexturesTest, ATintedFadedPictureShowsItsTintOverWhatIsUnder) {
    // A small tinted picture is drawn from a copy with the tint in its pixels (a card's lift shadow): the frame
    // must show what modulating the picture would, tint times picture, blended at the tint's alpha.
    World world;
    Screen screen;
    screen.SetSize(540, 960);
    Node* canvas = MakeCanvas(world);
    const Color tint{0.5f, 1, 0.25f, 0.5f};
    Image* img = MakeImage(canvas, "stripes", {0, 0}, {120, 90}, tint);
    img->sprite = MakeSprite("stripes", 120, 90, Pattern);
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.Render(world, screen));
    Pixels px = offscreen.Read();
    int worst = 0;
    for (int k = 0; k < 45; ++k)
        for (int i = 0; i < 60; ++i) {
            Color pic = AreaAverage(i, k, 2.0), got = px.At(270 - 30 + i, 480 + 22 - 1 - k);
            const float want[3] = {kBackground.r * (1 - tint.a) + pic.r * tint.r * tint.a,
                                   kBackground.g * (1 - tint.a) + pic.g * tint.g * tint.a,
                                   kBackground.b * (1 - tint.a) + pic.b * tint.b * tint.a};
            for (auto [a, b] : {std::pair{want[0], got.r}, {want[1], got.g}, {want[2], got.b}})
                worst = std::max(worst, int(std::lround(std::abs(a - b) * 255)));
        }
    EXPECT_LE(worst, 3) << "largest difference from the tinted blend, in 0..255 steps";
}

class ScaledCopies : public ::testing::Test {
protected:
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const int picture = 0;  // its address names the picture
    const void* id = &picture;
    std::shared_ptr<const std::vector<uint8_t>> png = MakeSprite("p", 40, 30, Pattern)->png;

    void SetUp() override { ASSERT_TRUE(renderer); }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST_F(ScaledCopies, EachSizeIsMadeOnceAndAResizeDropsThemAll) {
    ScaledTextures copies(renderer);
    copies.Register(id, png, false);
    copies.EndFrame(540, 960);
    ScaledTextures::Fit half = copies.Get(id, 0, 0, 40, 30, 20, 15);
    ASSERT_TRUE(half.texture);
    EXPECT_TRUE(half.opaque);
    EXPECT_EQ(copies.Get(id, 0, 0, 40, 30, 20, 15).texture, half.texture) << "drawn again from the same copy";
    ASSERT_TRUE(copies.Get(id, 0, 0, 20, 30, 10, 15).texture) << "a part of the picture is a copy of its own";
    EXPECT_EQ(copies.made(), 2);
    for (int f = 0; f < 100; ++f) {
        copies.Get(id, 0, 0, 40, 30, 20, 15);
        copies.EndFrame(540, 960);
    }
    EXPECT_EQ(copies.count(), 2u) << "copies in use stay";
    EXPECT_EQ(copies.decodedBytes(), 0u) << "the picture's own pixels go once its copies are made";

    copies.EndFrame(720, 1280);
    EXPECT_EQ(copies.count(), 0u) << "a new output size drops every copy";
    int w = 0;
    ScaledTextures::Fit bigger = copies.Get(id, 0, 0, 40, 30, 27, 20);
    ASSERT_TRUE(bigger.texture) << "decoded again from the encoded picture";
    SDL_QueryTexture(bigger.texture, nullptr, nullptr, &w, nullptr);
    EXPECT_EQ(w, 27);
    EXPECT_EQ(copies.made(), 3);

    copies.Forget(id);
    EXPECT_EQ(copies.count(), 0u);
    EXPECT_EQ(copies.decodedBytes(), 0u);
    EXPECT_FALSE(copies.Get(id, 0, 0, 40, 30, 20, 15).texture) << "a forgotten picture has no copies";
}

TEST_F(ScaledCopies, TheSizesOfATurnGoOnceThePictureRestsAndAPictureNotRedrawnKeepsItsCopy) {
    ScaledTextures copies(renderer);
    copies.Register(id, png, false);
    copies.EndFrame(540, 960);
    ASSERT_TRUE(copies.Get(id, 0, 0, 20, 30, 10, 15).texture);  // at rest, not drawn again (outside the damage)
    for (int w : {20, 16, 12, 8, 4, 8, 12, 16, 20}) {           // squeezed and back, one size a frame
        ASSERT_TRUE(copies.Get(id, 0, 0, 40, 30, w, 15).texture);
        copies.EndFrame(540, 960);
    }
    for (int f = 0; f < 20; ++f) {
        copies.Get(id, 0, 0, 40, 30, 20, 15);
        copies.EndFrame(540, 960);
    }
    EXPECT_EQ(copies.count(), 2u) << "the resting size of each area";
    EXPECT_EQ(copies.bytes(), size_t(20 * 15 * 4 + 10 * 15 * 4));
}

TEST_F(ScaledCopies, APictureThatCannotBeDecodedHasNoCopiesAndNoPixels) {
    ScaledTextures copies(renderer);
    auto broken = std::make_shared<const std::vector<uint8_t>>(png->begin(), png->begin() + 40);  // header only
    copies.Register(id, broken, false);
    EXPECT_FALSE(copies.Get(id, 0, 0, 40, 30, 20, 15).texture);
    EXPECT_FALSE(copies.Pixels(id).pixels);
}

TEST(ScaledTexturesResample, HalvingAnOpaquePictureGivesTheBytesOfTheGeneralMean) {
    // The same four pixels as a 2 x 2 block (the half-size path) and as a row of four (the general one).
    uint32_t seed = 12345;
    auto next = [&seed] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<uint8_t> px(16);
        for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : next();
        if (trial % 2) px[7] = next();  // and blocks that are not opaque
        std::vector<uint8_t> square = {px[0], px[1], px[2],  px[3],  px[4],  px[5],  px[6],  px[7],
                                       px[8], px[9], px[10], px[11], px[12], px[13], px[14], px[15]};
        ASSERT_EQ(ScaledTextures::Resample(square.data(), 8, 0, 0, 2, 2, 1, 1),
                  ScaledTextures::Resample(px.data(), 16, 0, 0, 4, 1, 1, 1))
            << "trial " << trial;
    }
}

TEST(ScaledTexturesResample, EdgesAgainstTransparencyKeepTheirColourAndGrowingIsLinear) {
    struct Case {
        const char* what;
        std::vector<uint8_t> in;  // RGBA, one row
        int out_w;
        std::vector<uint8_t> want;
    } cases[] = {
        {"red beside clear black halves to half-clear red", {255, 0, 0, 255, 0, 0, 0, 0}, 1, {255, 0, 0, 128}},
        {"opaque stays opaque", {255, 0, 0, 255, 0, 0, 255, 255}, 1, {128, 0, 128, 255}},
        {"doubling runs linearly between pixel centres",
         {0, 0, 0, 255, 200, 200, 200, 255},
         4,
         {0, 0, 0, 255, 50, 50, 50, 255, 150, 150, 150, 255, 200, 200, 200, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int w = int(c.in.size() / 4);
        EXPECT_EQ(ScaledTextures::Resample(c.in.data(), w * 4, 0, 0, w, 1, c.out_w, 1), c.want);
    }
}

}  // namespace
