// Needs a display (run under Xvfb): the fixture scene drawn in a real window with the normal driver and its
// best renderer matches what the offscreen renderer draws, and so does a frame drawn only where it changed, on
// the software renderer and on GL.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "sdl/SceneFixture.h"

using namespace engine;
using fixture::Near;

namespace {

TEST(SdlWindow, WindowFrameMatchesTheOffscreenFrame) {
    SdlPlatformOptions opts;
    opts.audio = false;
    opts.width = 540, opts.height = 960;
    auto platform = SdlPlatform::Create(opts);
    ASSERT_NE(platform, nullptr) << "needs a display";
    // The raw pointer is taken before the platform is moved into the application, which owns it
    // from then on. It is valid only while app lives.
    SdlPlatform* sdl = platform.get();
    Application app(std::move(platform));
    World& world = app.world();
    Node* canvas = fixture::MakeCanvas(world);
    // The turns about y add up. On card0 the back is at 0 + 0, and on card180 the face is at 180 +
    // 180 = 360, so each card turns a different part the same way round.
    for (auto [name, x, turn] : {std::tuple{"card0", -250.f, 0.f}, std::tuple{"card180", 250.f, 180.f}}) {
        Node* card = canvas->CreateChild(name);
        card->SetAnchoredPosition({x, 0});
        card->SetSizeDelta({200, 300});
        card->SetLocalEulerAngles({0, turn, 0});
        for (auto [part, color, own] : {std::tuple{"back", Color::FromRgba8(0, 0, 255), 0.f},
                                        std::tuple{"face", Color::FromRgba8(255, 255, 0), 180.f}}) {
            Node* n = card->CreateChild(part);
            n->StretchToParent();
            n->SetLocalEulerAngles({0, own, 0});
            n->AddComponent<Image>()->color = color;
        }
    }
    // Half-transparent red brings blending into the comparison, not just opaque fills.
    fixture::MakeImage(canvas, "glass", {0, -500}, {400, 200}, Color{1, 0, 0, 0.5f});
    app.Step();
    Pixels win = sdl->Capture(world);
    ASSERT_GT(win.width, 0);
    Screen screen;
    // The reference takes the size that was really captured, so the same pixel coordinates can be
    // used in both images.
    screen.SetSize(win.width, win.height);
    OffscreenRenderer off;
    ASSERT_TRUE(off.Render(world, screen));
    Pixels ref = off.Read();
    SCOPED_TRACE(sdl->RendererName());
    // Points are fractions of the captured size. At 540 x 960 the first one is pixel (145, 480).
    for (auto [x, y] :
         {std::pair{0.27f, 0.5f}, std::pair{0.73f, 0.5f}, std::pair{0.5f, 0.24f}, std::pair{0.02f, 0.02f}}) {
        int px = int(x * win.width), py = int(y * win.height);
        EXPECT_PRED3(Near, win.At(px, py), ref.At(px, py), 4) << px << "," << py;
    }
}

TEST(SdlWindow, AFrameDrawnOnlyWhereItChangedMatchesAWholeOne) {
    for (const char* renderer : {"software", "gpu"}) {
        SCOPED_TRACE(renderer);
        // The variable is set only around Create, which is where the renderer gets chosen, and
        // removed right after so that later tests do not inherit it.
        setenv("CARDELOOM_RENDERER", renderer, 1);
        SdlPlatformOptions opts;
        opts.audio = false;
        opts.width = 540, opts.height = 960;
        auto platform = SdlPlatform::Create(opts);
        unsetenv("CARDELOOM_RENDERER");
        ASSERT_NE(platform, nullptr) << "needs a display";
        SdlPlatform* sdl = platform.get();
        Application app(std::move(platform));
        Node* canvas = fixture::MakeCanvas(app.world());
        Image* card = fixture::MakeImage(canvas, "card", {-250, 0}, {200, 300}, Color::FromRgba8(0, 0, 255));
        fixture::MakeImage(canvas, "glass", {0, -500}, {400, 200}, Color{1, 0, 0, 0.5f});
        app.Step();
        // The card moves 500 units sideways and is 200 wide, so its old and new places do not
        // overlap. The second step has to repaint both.
        card->node()->SetAnchoredPosition({250, 100});
        app.Step();
        Pixels shown = sdl->ReadShown();
        ASSERT_GT(shown.width, 0) << sdl->RendererName();
        Screen screen;
        screen.SetSize(shown.width, shown.height);
        OffscreenRenderer off;
        ASSERT_TRUE(off.Render(app.world(), screen));
        Pixels ref = off.Read();
        // Mismatches are counted and reported once instead of failing pixel by pixel. Sampling
        // every third column and row checks about a ninth of the image.
        int wrong = 0;
        for (int y = 0; y < shown.height; y += 3)
            for (int x = 0; x < shown.width; x += 3)
                if (!Near(shown.At(x, y), ref.At(x, y), 4)) ++wrong;
        EXPECT_EQ(wrong, 0) << sdl->RendererName() << ": pixels unlike the whole frame";
        // Checked against the plain background colour, so a card left behind at its old place is
        // named as such.
        EXPECT_PRED3(Near, shown.At(int(0.27f * shown.width), shown.height / 2), fixture::kBackground, 4)
            << "where the card was";
    }
}

}  // namespace
