// The pointer dispatcher: taps, drags past the threshold, bubbling, several fingers, the global switch, the back key.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerListener.h"
#include "engine/input/Raycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiStages.h"
#include "input/InputTestScene.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace inputtest;
using namespace uitest;

namespace {

// Screen 1080 x 1920 so screen pixels and canvas units agree; centre (540, 960).
struct Dispatcher : testing::Test {
    // Members are initialised in the order they are declared, and the loop, the event system and
    // the canvas all need the world, so it has to stay first.
    World world;
    FrameLoop loop{world};
    Screen screen = MakeScreen(1080, 1920);
    EventSystem* es = world.CreateNode("event_system")->AddComponent<EventSystem>();
    Node* canvas = MakeCanvas(world, "c");
    std::vector<std::string> log;

    Dispatcher() {
        // Pointer calls made between frames reach handlers when this runs inside Step. Tests
        // therefore queue several events, call Frame once and then read the log.
        loop.input = [this] { es->Dispatch(screen); };
    }
    // x and y are offsets from the canvas centre: a target at -300, 0 is centred on screen at 240,
    // 960 and covers 140 to 340 across. Its recorder writes lines of name, event and pointer id to
    // the shared log.
    PointerRecorder* Target(const std::string& name, float x, float y) {
        Image* img = AddImage(canvas, name, x, y, 200, 200);
        return img->node()->AddComponent<PointerRecorder>(&log, name);
    }
    void Frame() { loop.Step(1.0 / 60); }
};

TEST_F(Dispatcher, PressAndReleaseInPlaceIsAClick) {
    Target("card", 0, 0);
    es->PointerDown(0, {540, 960});
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"card down 0"});
    ASSERT_TRUE(es->GetTouch(0));
    es->PointerMove(0, {545, 962});  // under the threshold
    es->PointerUp(0, {545, 962});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"card down 0", "card up 0", "card click 0"}));
    // After the release the finger is gone from both views, the touch tracking and the pointer
    // data.
    EXPECT_FALSE(es->GetTouch(0));
    EXPECT_EQ(es->GetPointer(0), nullptr);
}

TEST_F(Dispatcher, MovingPastTheThresholdDragsInsteadOfClicking) {
    Target("card", 0, 0);
    es->PointerDown(3, {540, 960});
    // Five pixels are within the threshold and log nothing; the later move to 560 is 20 pixels
    // from the press and starts the drag, with begin and the first drag in the same frame.
    es->PointerMove(3, {545, 960});
    Frame();
    EXPECT_EQ(log.back(), "card down 3");
    es->PointerMove(3, {560, 960});
    Frame();
    ASSERT_NE(es->GetPointer(3), nullptr);
    EXPECT_TRUE(es->GetPointer(3)->dragging);
    EXPECT_EQ(es->GetPointer(3)->pressPosition, Vec2(540, 960));
    es->PointerMove(3, {800, 300});  // the drag follows the finger off the card
    Frame();
    es->PointerMove(3, {545, 960});  // and back: a drag released where it began is still no click
    es->PointerUp(3, {545, 960});
    Frame();
    std::vector<std::string> want{"card down 3", "card begin 3", "card drag 3", "card drag 3",
                                  "card drag 3", "card up 3",    "card end 3"};
    EXPECT_EQ(log, want);
}

TEST_F(Dispatcher, ReleaseOverAnotherNodeDoesNotClick) {
    Target("a", -300, 0);
    Target("b", 300, 0);
    es->PointerDown(0, {240, 960});
    // The up event goes to the node that was pressed, not to the one under the finger. No move was
    // sent, so no drag begins either, though the release is 600 pixels away.
    es->PointerUp(0, {840, 960});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a down 0", "a up 0"}));
}

TEST_F(Dispatcher, EventsBubbleToTheNearestHandler) {
    Node* pile = canvas->CreateChild("pile");
    // The pile has no image of its own and is reached only through its children: the hit on the
    // pip climbs past the card, which has no handler yet, to the pile.
    pile->AddComponent<PointerRecorder>(&log, "pile");
    Image* card = AddImage(pile, "card", 0, 0, 200, 200);
    AddImage(card->node(), "pip", 0, 0, 50, 50);  // hit first, handles nothing
    es->PointerDown(0, {540, 960});
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"pile down 0", "pile up 0", "pile click 0"}));
    log.clear();
    // Now the card is the nearest handler and takes the events; the pile above it no longer hears
    // them.
    card->node()->AddComponent<PointerRecorder>(&log, "card");
    es->PointerDown(0, {540, 960});
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"card down 0", "card up 0", "card click 0"}));
}

TEST_F(Dispatcher, TwoFingersAreToldApart) {
    Target("left", -300, 0);
    Target("right", 300, 0);
    es->PointerDown(1, {240, 960});
    es->PointerDown(2, {840, 960});
    Frame();
    // Finger 1 moves 140 pixels and becomes a drag while finger 2 lifts in place and clicks in the
    // same frame, so press position and drag state have to be kept per pointer id.
    es->PointerMove(1, {240, 1100});
    es->PointerUp(2, {840, 960});
    Frame();
    EXPECT_EQ(es->touchCount(), 1);
    es->PointerUp(1, {240, 1100});
    Frame();
    std::vector<std::string> want{"left down 1", "right down 2",  "left begin 1", "left drag 1",
                                  "right up 2",  "right click 2", "left up 1",    "left end 1"};
    EXPECT_EQ(log, want);
}

TEST_F(Dispatcher, SwitchedOffDispatchesNothingButTracksFingers) {
    Target("card", 0, 0);
    es->SetEnabled(false);
    es->PointerDown(0, {540, 960});
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(es->GetTouch(0));  // the game's own finger tracking still sees it
    es->SetEnabled(true);
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_TRUE(log.empty());  // the press began while off: no stray click

    // Switching off in the middle of a press drops it.
    es->PointerDown(0, {540, 960});
    Frame();
    // Off and on again with no frame between them, so the press must be dropped by the switch
    // itself; a check of the enabled state at the next dispatch would miss it. Neither up nor
    // click follows.
    es->SetEnabled(false);
    es->SetEnabled(true);
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"card down 0"});
}

// A handler that switches the dispatcher off from inside an event, as a busy screen does.
struct SwitchOff : Component, IPointerDownHandler {
    // Not owned; the event system belongs to the world.
    EventSystem* es;
    explicit SwitchOff(EventSystem* e) : es(e) {}
    void OnPointerDown(PointerEventData&) override { es->SetEnabled(false); }
};

TEST_F(Dispatcher, HandlerSwitchingOffStopsTheRestOfTheBatch) {
    Image* img = AddImage(canvas, "busy", 0, 0, 200, 200);
    // Sits before the recorder on the same node. Once it has switched dispatch off, neither the
    // recorder's own down event nor the up event queued behind it is delivered.
    img->node()->AddComponent<SwitchOff>(es);
    img->node()->AddComponent<PointerRecorder>(&log, "busy");
    es->PointerDown(0, {540, 960});
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_FALSE(es->enabled());
    EXPECT_TRUE(log.empty());
}

TEST_F(Dispatcher, BackKeyIsSeenForOneFrameEvenWhenSwitchedOff) {
    int heard = 0;
    es->onBack.AddListener([&] { ++heard; });
    es->SetEnabled(false);
    // The key waits for the next frame like pointer events do; BackPressed then stays true until
    // the frame after it.
    es->Back();
    Frame();
    EXPECT_TRUE(es->BackPressed());
    EXPECT_EQ(heard, 1);
    Frame();
    EXPECT_FALSE(es->BackPressed());
}

TEST_F(Dispatcher, ButtonClicksOnlyWhileInteractableAndShowsThePress) {
    Image* img = AddImage(canvas, "btn_hint", 0, 0, 200, 100);
    auto* button = img->node()->AddComponent<Button>();
    button->pressedScale = 0.9f;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    es->PointerDown(0, {540, 960});
    Frame();
    EXPECT_TRUE(button->IsPressed());
    // While pressed, the button tints its image and scales its node; both must return to their
    // former values on release.
    EXPECT_FLOAT_EQ(img->color.r, 0.78f);
    EXPECT_FLOAT_EQ(img->node()->localScale().x, 0.9f);
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(img->color, Color::White());
    EXPECT_FLOAT_EQ(img->node()->localScale().x, 1.f);

    // The group sits on the canvas, above the button, so this checks that a parent can block
    // clicks.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    es->PointerDown(0, {540, 960});
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
    // Allowed again, so that the button's own flag is the one thing blocking the last click.
    group->interactable = true;
    button->interactable = false;
    es->PointerDown(0, {540, 960});
    es->PointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatcher, ButtonLetsGoOfAPressTheDispatcherDropped) {
    Image* img = AddImage(canvas, "btn", 0, 0, 200, 100);
    auto* button = img->node()->AddComponent<Button>();
    es->PointerDown(0, {540, 960});
    Frame();
    ASSERT_TRUE(button->IsPressed());
    es->SetEnabled(false);
    // A dropped press sends no up event, so the button has to notice during the frame that its
    // pointer is gone, or it would stay tinted.
    Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(img->color, Color::White());
}

TEST_F(Dispatcher, ToggleFlipsAndReports) {
    Image* img = AddImage(canvas, "toggle", 0, 0, 200, 100);
    Node* check = img->node()->CreateChild("check");
    auto* toggle = img->node()->AddComponent<Toggle>();
    toggle->graphic = check;
    // Starts from off, so the first tap reports true and the second false.
    toggle->SetIsOn(false, false);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    for (int i = 0; i < 2; ++i) {
        es->PointerDown(0, {540, 960});
        es->PointerUp(0, {540, 960});
        Frame();
        // The check mark follows the state: shown after the first tap, hidden after the second.
        EXPECT_EQ(check->activeSelf(), i == 0);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

TEST_F(Dispatcher, ListenerBoundOnlyForTapsLetsDragsThrough) {
    Node* pile = canvas->CreateChild("pile");
    pile->AddComponent<PointerRecorder>(&log, "pile");
    Image* card = AddImage(pile, "card", 0, 0, 200, 200);
    auto* listener = card->node()->AddComponent<PointerListener>();
    listener->onClick.AddListener([&](PointerEventData& d) { log.push_back("tap " + std::to_string(d.pointerId)); });

    es->PointerDown(0, {540, 960});
    es->PointerUp(0, {540, 960});
    Frame();
    // Each kind of event looks for its own receiver: the listener has just a click binding, so
    // down and up pass it by and go to the pile, while the tap stays with the card.
    EXPECT_EQ(log, (std::vector<std::string>{"pile down 0", "pile up 0", "tap 0"}));

    // Rebinding for drags makes the card the drag receiver; clearing every binding hands all back to the pile.
    log.clear();
    listener->onBeginDrag.AddListener([&](PointerEventData&) { log.push_back("card drag"); });
    es->PointerDown(0, {540, 960});
    // 60 pixels is past the threshold, so this is a drag and the click binding stays quiet. The
    // pile gets no drag or end event either, though the card has nothing bound for those: the
    // whole drag belongs to the card.
    es->PointerMove(0, {600, 960});
    es->PointerUp(0, {600, 960});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"pile down 0", "card drag", "pile up 0"}));
    log.clear();
    // With no bindings left the listener handles nothing, and the same gesture goes to the pile
    // from down to end.
    listener->RemoveAllBindings();
    es->PointerDown(0, {540, 960});
    es->PointerMove(0, {600, 960});
    es->PointerUp(0, {600, 960});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"pile down 0", "pile begin 0", "pile drag 0", "pile up 0", "pile end 0"}));
}

TEST_F(Dispatcher, MovingWithoutADragReceiverStillClicks) {
    Image* img = AddImage(canvas, "stock", 0, 0, 200, 200);
    int taps = 0;
    img->node()->AddComponent<PointerListener>()->onClick.AddListener([&](PointerEventData&) { ++taps; });
    es->PointerDown(0, {540, 960});
    // The move is past the threshold, but nothing here takes drags, so the press remains a click.
    // The release at 600 is still on the image, which spans 440 to 640.
    es->PointerMove(0, {600, 960});
    es->PointerUp(0, {600, 960});
    Frame();
    EXPECT_EQ(taps, 1);
}

}  // namespace

namespace {

TEST(UiStages, FrameLoopDispatchesInputAndRebuildsLayouts) {
    World world;
    FrameLoop loop(world);
    // No input hook is set by hand here, unlike in the fixture; this call must connect both
    // dispatch and layout to the loop. The size is set on the main screen, which is shared by the
    // whole process.
    InstallUiStages(loop);
    Screen::main().SetSize(1080, 1920);
    auto* es = world.CreateNode("event_system")->AddComponent<EventSystem>();
    Node* canvas = MakeCanvas(world, "c");
    auto* row = canvas->AddComponent<HorizontalLayoutGroup>();
    // With control and expansion off, the group only places its children, so they keep their size
    // of 100 by 100.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    Image* a = AddImage(canvas, "a", 0, 0, 100, 100);
    Image* b = AddImage(canvas, "b", 0, 0, 100, 100);
    int taps = 0;
    b->node()->AddComponent<PointerListener>()->onClick.AddListener([&](PointerEventData&) { ++taps; });
    // The first step runs the layout. Until then both images sit at the canvas centre, so
    // positions read earlier would be wrong.
    loop.Step(1.0 / 60);
    Vec2 at = ScreenCenterOf(b->node());
    // "a" covers 0 to 100 across and "b" 100 to 200, which puts the centre of "b" at 150. Screen y
    // grows upwards, so the top row is centred 50 below 1920.
    EXPECT_NEAR(at.x, 150, 0.01f);  // laid out next to "a" at the top-left
    EXPECT_NEAR(at.y, 1920 - 50, 0.01f);
    es->PointerDown(0, at);
    es->PointerUp(0, at);
    loop.Step(1.0 / 60);
    EXPECT_EQ(taps, 1);
    EXPECT_NEAR(ScreenCenterOf(a->node()).x, 50, 0.01f);
}

}  // namespace
