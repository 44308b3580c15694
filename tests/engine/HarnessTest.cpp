// The harness drives real input through the application: a tap clicks a button, a drag moves a handler.
#include <gtest/gtest.h>

#include "engine/input/PointerEvents.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// Builds a canvas with a button and a card, drives both through the harness by node path, and
// checks what the listeners received. DragLog keeps the drag callbacks as text and folds a run of
// moves into one entry, so the test does not depend on how many moves a drag makes. The begin
// callback has to come first, because OnDrag reads the last entry of the log.
struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin:" + std::to_string(e.pointerId)); }
    void OnDrag(PointerEventData&) override {
        if (log.back() != "drag") log.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST(Harness, TapClicksAButtonAndDragReachesHandlersByPath) {
    engine::testing::Harness h(1.0 / 120, DisplayInfo{540, 960, 60, 160, 0, 0, 540, 960});
    Node* canvas = h.world().CreateNode("main_canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Node* button = canvas->CreateChild("ok");
    button->SetSizeDelta({300, 120});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Node* card = canvas->CreateChild("card");
    card->SetAnchoredPosition({0, 500});
    card->AddComponent<Image>();
    auto* drag = card->AddComponent<DragLog>();

    EXPECT_TRUE(h.Tap("main_canvas/ok"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(h.Tap("main_canvas/missing"));
    EXPECT_TRUE(h.DragTo("main_canvas/card", "main_canvas/ok", 6, 3));
    EXPECT_EQ(drag->log, (std::vector<std::string>{"begin:3", "drag", "end"}));
    // The drag ends over the button, yet the count stays at 1: a drop must not pass for a click.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
