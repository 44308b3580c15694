// The scrolling list through real input: a drag moves the rows with the finger and cancels the row's click,
// a flick coasts on and slows, the content stops at its edges, the viewport clips the hit test, and a list
// with scrolling switched off hands its drags on.
#include <gtest/gtest.h>

#include "engine/input/Raycaster.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

struct ListFixture : ::testing::Test {
    // 540 x 960 pixels: half the reference size, so one pixel is two units.
    engine::testing::Harness h{1.0 / 60, DisplayInfo{540, 960, 60, 160, 0, 0, 540, 960}};
    ScrollRect* list = nullptr;
    Node* content = nullptr;
    int clicks = 0;

    void SetUp() override {
        Node* canvas = h.world().CreateNode("main_canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        Node* view = canvas->CreateChild("scroll_view");
        view->SetSizeDelta({800, 600});
        view->AddComponent<Image>()->color = Color{0, 0, 0, 0.2f};
        view->AddComponent<RectMask>();
        list = view->AddComponent<ScrollRect>();
        content = view->CreateChild("content");
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({800, 2000});  // ten rows of 200
        for (int i = 0; i < 10; ++i) {
            Node* row = content->CreateChild("row_" + std::to_string(i));
            row->SetAnchors({0.5f, 1}, {0.5f, 1});
            row->SetSizeDelta({780, 190});
            row->SetAnchoredPosition({0, -100.0f - 200.0f * i});
            row->AddComponent<Image>();
            row->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        }
        list->content = content;
        h.RunFrames(2);
    }
    Vec2 Centre() { return h.ScreenPoint(list->node()); }
};

TEST_F(ListFixture, DragFollowsTheFingerCancelsTheClickAndStopsAtTheEdges) {
    // Up by 100 pixels = 200 units; the few pixels before the drag threshold do not scroll.
    ASSERT_TRUE(h.Drag("main_canvas/scroll_view/content/row_1", Centre() + Vec2{0, 100}, 20));
    EXPECT_NEAR(list->ScrollOffset().y, 200, 30);
    EXPECT_EQ(clicks, 0) << "a drag is not a tap on the row under the finger";
    EXPECT_FLOAT_EQ(list->MaxScrollOffset().y, 1400);

    ASSERT_TRUE(h.Drag("main_canvas/scroll_view", Centre() - Vec2{0, 400}, 10));
    h.RunFrames(120);
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 0) << "pulled down past the top, it rests at the top";
    ASSERT_TRUE(h.Drag("main_canvas/scroll_view", Centre() + Vec2{0, 2000}, 10));
    h.RunFrames(120);
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 1400) << "and at the bottom the last row meets the viewport's edge";

    EXPECT_TRUE(h.Tap("main_canvas/scroll_view/content/row_9"));
    EXPECT_EQ(clicks, 1) << "a plain tap still clicks";
}

TEST_F(ListFixture, AFlickCoastsAndSlowsDown) {
    ASSERT_TRUE(h.Drag("main_canvas/scroll_view", Centre() + Vec2{0, 60}, 3));
    float released = list->ScrollOffset().y;
    ASSERT_GT(list->velocity().y, 0);
    h.RunFrames(5);
    float after_5 = list->ScrollOffset().y;
    float speed_early = list->velocity().y;
    h.RunFrames(20);
    EXPECT_GT(after_5, released) << "the list carries on after the finger lifts";
    EXPECT_GT(list->ScrollOffset().y, after_5);
    EXPECT_LT(list->velocity().y, speed_early) << "and slows down";
    h.RunFrames(600);
    EXPECT_EQ(list->velocity().y, 0) << "until it stops";
}

TEST_F(ListFixture, TheViewportClipsTheRowsBelowIt) {
    // Row 5 lies below the 600-unit viewport: the tap there hits nothing of the list.
    Node* row5 = h.Find("main_canvas/scroll_view/content/row_5");
    EXPECT_FALSE(RectangleContainsScreenPoint(list->node(), h.ScreenPoint(row5)));
    EXPECT_TRUE(h.Tap(row5));
    EXPECT_EQ(clicks, 0) << "a row scrolled out of view cannot be pressed";
}

TEST_F(ListFixture, SwitchedOffItNeitherScrollsNorSwallowsTheDrag) {
    list->vertical = false;
    ASSERT_TRUE(h.Drag("main_canvas/scroll_view", Centre() + Vec2{0, 100}, 10));
    h.RunFrames(30);
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 0);
    EXPECT_FALSE(list->HandlesPointerEvent(PointerEventKind::Drag));
    list->vertical = true;
    EXPECT_TRUE(list->HandlesPointerEvent(PointerEventKind::Drag));
}

}  // namespace
