// Needs a display (run under Xvfb): the fixture scene drawn in a real window with the normal driver and its
// best renderer matches what the offscreen renderer draws.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "sdl/SceneFixture.h"

using namespace engine;
using fixture::Near;

namespace {

// Builds a canvas with two cards and a half-transparent red image, steps the app once, then draws
// the same World through the window and through OffscreenRenderer and compares four sample points.
// Application takes ownership of the platform, so the raw SdlPlatform pointer is fetched before
// the move and stays valid only as long as app keeps the platform.
TEST(SdlWindow, WindowFrameMatchesTheOffscreenFrame) {
    SdlPlatformOptions opts;
    opts.audio = false;
    opts.width = 540, opts.height = 960;
    auto platform = SdlPlatform::Create(opts);
    ASSERT_NE(platform, nullptr) << "needs a display";
    SdlPlatform* sdl = platform.get();
    Application app(std::move(platform));
    World& world = app.world();
    Node* canvas = fixture::MakeCanvas(world);
    for (auto [name, x, turn] : {std::tuple{"card0", -250.f, 0.f}, std::tuple{"card180", 250.f, 180.f}}) {
        Node* card = canvas->CreateChild(name);
        card->SetAnchoredPosition({x, 0});
        card->SetSizeDelta({200, 300});
        card->SetLocalEulerAngles({0, turn, 0});
        for (auto [part, color, own] : {std::tuple{"back", Color::FromRgba8(0, 0, 255), 0.f},
                                        std::tuple{"face", Color::FromRgba8(255, 255, 0), 180.f}}) {
            Node* n = card->CreateChild(part);
            n->StretchToParent();
            // The two sides differ by half a turn: on card0 back ends up at 0 and face at 180
            // degrees, on card180 back at 180 and face at 360.
            n->SetLocalEulerAngles({0, own, 0});
            n->AddComponent<Image>()->color = color;
        }
    }
    fixture::MakeImage(canvas, "glass", {0, -500}, {400, 200}, Color{1, 0, 0, 0.5f});
    app.Step();
    Pixels win = sdl->Capture(world);
    ASSERT_GT(win.width, 0);
    Screen screen;
    // The reference takes its size from the capture, not from opts, so that one pair of fractions
    // names the same pixel in both images.
    screen.SetSize(win.width, win.height);
    OffscreenRenderer off;
    ASSERT_TRUE(off.Render(world, screen));
    Pixels ref = off.Read();
    SCOPED_TRACE(sdl->RendererName());
    for (auto [x, y] :
         {std::pair{0.27f, 0.5f}, std::pair{0.73f, 0.5f}, std::pair{0.5f, 0.24f}, std::pair{0.02f, 0.02f}}) {
        int px = int(x * win.width), py = int(y * win.height);
        EXPECT_PRED3(Near, win.At(px, py), ref.At(px, py), 4) << px << "," << py;
    }
}

}  // namespace
