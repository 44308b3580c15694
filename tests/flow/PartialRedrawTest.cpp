// Drawing only the damaged rects over the last frame gives the same picture as drawing the whole frame, pixel
// for pixel, through a scripted game: the deal, draws from the stock, a card moved by a tap, a drag, an undo
// and the pause menu over the table; in the screenshots' RGBA frame and in a desktop window's pixel format.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/EventSystem.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "flow/FlowFixture.h"
#include "table/NextHideStack.h"
#include "table/NormalPoker.h"

namespace {

class PartialRedrawTest : public FlowFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    engine::OffscreenRenderer partial{GetParam()}, full{GetParam()};
    engine::DamageTracker tracker;
    int compared = 0, partial_frames = 0;
    double partial_pixels = 0;

    // The fixture's harness is replaced before the game is launched, so every scene is built for
    // this small display. The safe area equals the whole screen, and one frame is a sixtieth of a
    // second.
    void SetUp() override {
        FlowFixture::SetUp();
        engine::DisplayInfo display;
        display.width = display.safe_width = 540;
        display.height = display.safe_height = 960;
        harness = std::make_unique<engine::testing::Harness>(1.0 / 60, display);
    }

    // One frame, drawn both ways; stops the test at the first frame whose pictures differ.
    void Frame() {
        harness->RunFrames(1);
        engine::DrawList list = engine::BuildDrawList(harness->world(), engine::Screen::main());
        engine::Damage damage = tracker.Update(list);
        if (damage.empty()) return;
        ASSERT_TRUE(partial.Render(list, &damage));
        if (!damage.full) {
            ++partial_frames;
            partial_pixels += partial.drawnPixels();
        }
        ASSERT_TRUE(full.Render(list));
        engine::Pixels a = partial.Read(), b = full.Read();
        ++compared;
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        if (a.rgba == b.rgba) return;
        for (size_t i = 0; i < a.rgba.size(); i += 4)
            if (std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0) {
                size_t px = i / 4;
                ADD_FAILURE() << "frame " << compared << ": pixel (" << px % a.width << ", " << px / a.width
                              << " from the top) differs; damage " << damage.rects.size() << " rects";
                for (auto& r : damage.rects)
                    ADD_FAILURE() << "rect " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                float x = float(px % a.width), y = float(a.height - 1 - px / a.width);
                for (auto& it : list.items) {
                    auto bb = it.Bounds();
                    if (x >= bb.x && x <= bb.x + bb.width && y >= bb.y && y <= bb.y + bb.height)
                        ADD_FAILURE() << (it.node ? it.node->Path() : "") << " " << bb.x << "," << bb.y << " "
                                      << bb.width << "x" << bb.height << " kind " << int(it.kind);
                }
                break;
            }
        partial.SavePng("/tmp/partial_redraw_partial.png");
        full.SavePng("/tmp/partial_redraw_full.png");
        FAIL();
    }
    void Frames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Frame();
    }
    void Tap(engine::Node* n) {
        auto* events = engine::EventSystem::current();
        engine::Vec2 p = harness->ScreenPoint(n);
        events->PointerDown(0, p);
        Frame();
        events->PointerUp(0, p);
        Frame();
    }
    engine::Node* Find(const std::string& inside) {
        return harness->Find(Play()->node()->Path() + "/main_canvas/root/solitaire_board/" + inside);
    }
};

TEST_P(PartialRedrawTest, PartialFramesMatchFullFramesThroughAGame) {
    Launch();
    Frames(150);  // the deal
    engine::Node* stock = Find("collect_next_layouts/next_layouts/next_hide_pokers");
    ASSERT_NE(stock, nullptr);
    for (int i = 0; i < 3 && !HasFatalFailure(); ++i) {
        Tap(stock);
        Frames(40);
    }
    ASSERT_FALSE(Board()->next_hide_stack->current_pokers.empty());
    Tap(Board()->next_hide_stack->current_pokers.back()->node());  // the shown card goes where it fits
    Frames(60);
    if (!Board()->next_hide_stack->current_pokers.empty()) {
        // Dragged halfway up the table and let go: it flies back or lands.
        engine::Node* card = Board()->next_hide_stack->current_pokers.back()->node();
        auto* events = engine::EventSystem::current();
        engine::Vec2 from = harness->ScreenPoint(card), to{270, 600};
        events->PointerDown(0, from);
        Frame();
        for (int i = 1; i <= 20 && !HasFatalFailure(); ++i) {
            events->PointerMove(0, from + (to - from) * (float(i) / 20));
            Frame();
        }
        events->PointerUp(0, to);
        Frames(60);
    }
    if (engine::Node* undo = Find("layout_buttons/btn_undo")) {
        Tap(undo);
        Frames(60);
    }
    if (engine::Node* pause = Find("layout_buttons/btn_pause")) {
        Tap(pause);
        Frames(90);
    }
    EXPECT_GT(partial_frames, 20) << "the script should have drawn most frames in part";
    EXPECT_LT(partial_pixels / std::max(1, partial_frames), 0.5 * 540 * 960);
}

INSTANTIATE_TEST_SUITE_P(Frames, PartialRedrawTest, ::testing::Values(0u, engine::kWindowPixelFormat),
                         [](const auto& info) { return info.param ? "WindowFormat" : "Rgba"; });

}  // namespace
