// Tutorials through real taps: the button tutorial lets only its button through, holds the back key, follows
// its button and ends once; the rules pages page by buttons and swipes and close with their callback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EscapeInputHelper.h"
#include "framework/FrameworkComponents.h"
#include "framework/LocalizationLabel.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialScene.h"

namespace cardeloom {
namespace {

using Corvinel::Helpers::EscapeInputHelper;
using Corvinel::ScenesManager::BaseScene;

// Checks two kinds of tutorial through simulated taps and drags on a 1080 by 1920 screen. SetUp
// registers the components, loads the common package and builds a screen with two counting
// buttons. Start then puts a button tutorial on one of them, and the tests tap, move or hide
// things and read the counters, the mask and the back key's busy state. The rules page tests reuse
// this fixture but open a scene of their own, while the arrow test is plain arithmetic without a
// harness. The helper stack and the busy state outlive a test, so both are cleared in SetUp.
class TutorialTest : public ::testing::Test {
protected:
    engine::testing::Harness h{1.0 / 60, engine::DisplayInfo{1080, 1920}};
    std::shared_ptr<engine::AssetBundle> common;
    BaseScene* screen = nullptr;
    engine::Node* button = nullptr;
    engine::Node* other = nullptr;
    int button_clicks = 0, other_clicks = 0;

    void SetUp() override {
        engine::Screen::main().SetSize(1080, 1920);
        engine::RegisterEngineComponents();
        Corvinel::ScenesManager::RegisterSceneComponents();
        Corvinel::RegisterFrameworkComponents();
        Corvinel::Localization::RegisterLocalizationWidgets();
        RegisterTutorialComponents();
        // The environment variable overrides the compiled-in data directory; one that is set but
        // empty counts as not set.
        const char* env = std::getenv("CARDELOOM_DATA");
        std::string dir = std::string(env && *env ? env : CARDELOOM_TEST_DATA_DIR) + "/Cardeloom-Coins-GooglePlay";
        common = engine::AssetBundle::LoadFromFile(dir + "/common.assetbundle");
        // A fatal failure here makes gtest skip the test body but still run TearDown, which is why
        // TearDown checks common before unloading it.
        ASSERT_TRUE(common) << "the packages are not built in " << dir;
        Corvinel::Helpers::MyStackHelper::ClearStack();
        EscapeInputHelper::Get()->ClearBusy();

        engine::Node* node = h.world().CreateNode("screen");
        screen = node->AddComponent<BaseScene>();
        engine::Node* canvas = node->CreateChild("main_canvas");
        canvas->SetAnchors({0, 0}, {1, 1});
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        // The two buttons stand well apart, so a hole around the first cannot also uncover the
        // second. The first one's position is what the hole tests expect as the centre.
        button = MakeButton(canvas, "button", {100, -300}, button_clicks);
        other = MakeButton(canvas, "other", {-300, 400}, other_clicks);
        h.RunFrames(2);
    }
    void TearDown() override {
        if (common) common->Unload(true);
        Corvinel::Helpers::MyStackHelper::ClearStack();
    }

    engine::Node* MakeButton(engine::Node* parent, const char* name, engine::Vec2 pos, int& clicks) {
        engine::Node* n = parent->CreateChild(name);
        n->SetSizeDelta({240, 120});
        n->SetAnchoredPosition(pos);
        n->AddComponent<engine::Image>();
        // The listener keeps a reference to the counter, so the counter has to live as long as the
        // button can be tapped; the callers pass fixture members.
        n->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        return n;
    }
    // Looked up afresh on each call, so a null result shows that the overlay is gone from the
    // screen and no stale pointer is kept.
    engine::Node* Mask() { return screen->node()->Find("tutorial_canvas/tutorial_rectangle_mask_ui"); }
    // Returns void because ASSERT_NE can only be used in such a function. An empty done is passed
    // on as it is, so calling Start without an argument also exercises a tutorial that has no
    // callback.
    void Start(std::function<void()> done = {}) {
        TutorialHelper::StartButtonTutorial(button, "", {0, 0}, Direction::UP, {0, 0}, std::move(done));
        h.RunSeconds(0.7);  // past the input hold and the hole's shrink
        ASSERT_NE(Mask(), nullptr);
    }
};

TEST_F(TutorialTest, OnlyTheButtonInTheHoleTakesATapAndThatTapEndsTheTutorialOnce) {
    int ended = 0;
    Start([&] { ++ended; });
    // Tap succeeds even though the overlay swallows the tap, so only the click counter tells
    // whether the button received it.
    ASSERT_TRUE(h.Tap(other));
    h.RunFrames(2);
    EXPECT_EQ(other_clicks, 0) << "a tap outside the hole reached the screen";
    EXPECT_NE(Mask(), nullptr);

    ASSERT_TRUE(h.Tap(button));
    h.RunFrames(2);
    EXPECT_EQ(button_clicks, 1) << "the button's own action runs too";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Mask(), nullptr);
    // The same button is tapped again after the end, to show that the tutorial left no listener
    // behind on it.
    ASSERT_TRUE(h.Tap(button));
    h.RunFrames(2);
    EXPECT_EQ(ended, 1) << "the callback runs once";
    ASSERT_TRUE(h.Tap(other));
    h.RunFrames(2);
    EXPECT_EQ(other_clicks, 1) << "the screen takes taps again";
}

TEST_F(TutorialTest, TheBackKeyIsHeldWhileTheTutorialShows) {
    Start();
    EXPECT_TRUE(EscapeInputHelper::Get()->IsBusying());
    ASSERT_TRUE(h.Tap(button));
    h.RunFrames(2);
    EXPECT_FALSE(EscapeInputHelper::Get()->IsBusying());
}

TEST_F(TutorialTest, AButtonInAScrollListHoldsTheListStillUntilTheEndAndThenGivesItsScrollingBack) {
    // The button moves into a list that scrolls only vertically.
    engine::Node* list_node = screen->node()->Find("main_canvas")->CreateChild("list");
    list_node->SetSizeDelta({600, 600});
    list_node->SetAnchoredPosition({100, -300});
    auto* list = list_node->AddComponent<engine::ScrollRect>();
    engine::Node* content = list_node->CreateChild("content");
    content->SetSizeDelta({600, 1600});
    list->content = content;
    // The button keeps its local position when it changes parent, so it is set back to zero to sit
    // in the middle of the list, which stands where the button was.
    button->SetParent(content, false);
    button->SetAnchoredPosition({0, 0});
    h.RunFrames(2);

    Start();
    EXPECT_FALSE(list->vertical);
    EXPECT_FALSE(list->horizontal);
    ASSERT_TRUE(h.Tap(button));
    h.RunFrames(2);
    EXPECT_TRUE(list->vertical) << "scrolling comes back as it was";
    // Horizontal scrolling was off before the tutorial, so this catches an ending that simply
    // switches both directions on in place of restoring the old values.
    EXPECT_FALSE(list->horizontal);

    // Ended by the screen's overlay going away, the list is given back too.
    Start();
    // Starting again on the same button also shows that the first ending left it fit for another
    // tutorial.
    EXPECT_FALSE(list->vertical);
    TutorialHelper::DestoryBackgroundCanvas(screen);
    h.RunFrames(2);
    EXPECT_TRUE(list->vertical);
}

TEST_F(TutorialTest, TheHoleShrinksOntoTheButtonAndFollowsItWhenItMoves) {
    Start();
    auto* mask = Mask()->GetComponent<BaseTutorial>();
    engine::Vec2 c = mask->GetVector("_Center");
    EXPECT_NEAR(c.x, 100, 0.5);
    EXPECT_NEAR(c.y, -300, 0.5);
    // The resting hole is the button's size times the target scale, on each axis separately.
    EXPECT_NEAR(mask->GetFloat("_Width"), 240 * TutorialHelper::kTargetScale, 0.5);
    EXPECT_NEAR(mask->GetFloat("_Height"), 120 * TutorialHelper::kTargetScale, 0.5);
    button->SetAnchoredPosition({-200, 100});
    // One frame is all the hole gets to catch up, so a follow that eased over several frames would
    // fail here. The move of 300 to the left is more than the button's width of 240, so the old
    // hole no longer covers it.
    h.RunFrames(1);
    c = mask->GetVector("_Center");
    EXPECT_NEAR(c.x, -200, 0.5);
    EXPECT_NEAR(c.y, 100, 0.5);
    ASSERT_TRUE(h.Tap(button));  // the hole went with it
    h.RunFrames(2);
    EXPECT_EQ(button_clicks, 1);
}

TEST_F(TutorialTest, HidingTheButtonEndsTheTutorialAtTheEndOfThatFrame) {
    int ended = 0;
    Start([&] { ++ended; });
    button->SetActive(false);
    h.RunFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(EscapeInputHelper::Get()->IsBusying());
    // The callback and the back key are checked after the first frame, the mask only after a
    // second, so its node may go one frame later than the tutorial ends.
    h.RunFrames(1);
    EXPECT_EQ(Mask(), nullptr);
}

TEST_F(TutorialTest, RemovingTheCanvasTakesTheTutorialWithItAndFreesTheBackKey) {
    Start();
    TutorialHelper::DestoryBackgroundCanvas(screen);
    h.RunFrames(2);
    EXPECT_EQ(screen->node()->Find("tutorial_canvas"), nullptr);
    EXPECT_FALSE(EscapeInputHelper::Get()->IsBusying());
}

TEST(TutorialArrowTest, TheArrowStandsOnTheNamedSideAndBobsAwayFromTheButton) {
    // The rectangle is centred on its origin, so its edges lie 120 to the sides and 60 above and
    // below the button's position.
    const engine::Rect button{-120, -60, 240, 120};
    // The expected bob is half the arrow's size along the axis it moves on: 140 / 2 = 70 up or
    // down, 100 / 2 = 50 sideways.
    const engine::Vec2 arrow{100, 140}, at{10, 20};
    struct Case {
        Direction direction;
        engine::Vec2 position, bob;
        float rotation;
    } cases[] = {
        {Direction::UP, {10, 20 + 60 + 50}, {0, 70}, 0},
        {Direction::DOWN, {10, 20 - 60}, {0, -70}, 180},
        {Direction::LEFT, {10 - 120, 20}, {-50, 0}, 90},
        {Direction::RIGHT, {10 + 120, 20}, {50, 0}, -90},
    };
    // Each check prints the direction's number, since the loop would otherwise hide which case
    // failed.
    for (const Case& c : cases) {
        auto p = TutorialHelper::PlaceArrow(c.direction, at, button, arrow);
        EXPECT_FLOAT_EQ(p.position.x, c.position.x) << int(c.direction);
        EXPECT_FLOAT_EQ(p.position.y, c.position.y) << int(c.direction);
        EXPECT_FLOAT_EQ(p.bob.x, c.bob.x) << int(c.direction);
        EXPECT_FLOAT_EQ(p.bob.y, c.bob.y) << int(c.direction);
        EXPECT_FLOAT_EQ(p.rotation, c.rotation) << int(c.direction);
    }
}

class RulesPagesTest : public TutorialTest {
protected:
    TutorialScene* pages = nullptr;
    int closed = 0;
    void Open() {
        pages = TutorialScene::Open([this] { ++closed; });
        ASSERT_NE(pages, nullptr);
        // Waits up to three seconds for the scene to become available, so that no test taps a page
        // still opening.
        ASSERT_TRUE(h.RunUntil([&] { return pages->Available(); }, 3));
    }
    // A missing node counts as hidden, and so does an active node under an inactive parent.
    bool Shown(const std::string& path) {
        engine::Node* n = pages->node()->Find("main_canvas/root/" + path);
        return n && n->activeInHierarchy();
    }
    engine::Node* At(const std::string& path) { return pages->node()->Find("main_canvas/root/" + path); }
};

TEST_F(RulesPagesTest, PageOneGreysThePreviousButtonAndTheLastPageOffersClose) {
    Open();
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_TRUE(Shown("tutorial_1"));
    EXPECT_FALSE(Shown("tutorial_2"));
    // On the first page the previous button stays visible but disabled and grey, whereas the last
    // page hides the next button altogether.
    EXPECT_FALSE(At("previous_button")->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(At("previous_button")->GetComponent<engine::Image>()->material, engine::Material::Grey);
    // The marker of the current page carries a different picture from the others, so the two
    // sprites must differ.
    EXPECT_NE(At("point_1")->GetComponent<engine::Image>()->sprite,
              At("point_2")->GetComponent<engine::Image>()->sprite);
    EXPECT_NE(At("tutorial_1/picture")->GetComponent<engine::Image>()->sprite, nullptr) << "the rendered page ships";

    // Page one is already open, so the loop makes one tap fewer than there are pages.
    for (int p = 2; p <= TutorialScene::kPages; ++p) {
        ASSERT_TRUE(h.Tap(At("next_button")));
        h.RunFrames(2);
        EXPECT_EQ(pages->CurrentPage(), p);
    }
    EXPECT_FALSE(Shown("next_button"));
    EXPECT_TRUE(Shown("close_button"));
    EXPECT_TRUE(Shown("tutorial_6"));
    ASSERT_TRUE(h.Tap(At("previous_button")));
    h.RunFrames(2);
    EXPECT_EQ(pages->CurrentPage(), 5);
    EXPECT_EQ(closed, 0);
}

TEST_F(RulesPagesTest, SwipesTurnThePagesWithinTheirEnds) {
    Open();
    // The middle is measured once and serves all three drags, each ending 400 to one side of it.
    // Dragging left goes forward, dragging right goes back.
    engine::Vec2 middle = h.ScreenPoint(At("swipe_area"));
    ASSERT_TRUE(h.Drag(At("swipe_area"), {middle.x - 400, middle.y}));
    h.RunFrames(2);
    EXPECT_EQ(pages->CurrentPage(), 2);
    ASSERT_TRUE(h.Drag(At("swipe_area"), {middle.x + 400, middle.y}));
    // The first drag to the right returns to page one; this second one has nowhere to go and must
    // change nothing.
    ASSERT_TRUE(h.Drag(At("swipe_area"), {middle.x + 400, middle.y}));
    h.RunFrames(2);
    EXPECT_EQ(pages->CurrentPage(), 1) << "no page before the first";
}

TEST_F(RulesPagesTest, TheTitleCloseButtonClosesThePagesAndCallsBackOnce) {
    Open();
    ASSERT_TRUE(h.Tap(At("title_background/close_button")));
    // The second tap comes straight after the first, while the scene is still closing, and must
    // not count as another close.
    ASSERT_TRUE(h.Tap(At("title_background/close_button")));
    h.RunSeconds(1);
    EXPECT_EQ(closed, 1);
    // The fixture's own screen was added directly as a node, not through the scene manager, so no
    // scene remains on top once the pages close.
    EXPECT_EQ(Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene(), nullptr);
}

}  // namespace
}  // namespace cardeloom
