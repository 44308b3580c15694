// What a frame damages: a moved card its old and new rects, every kind of change its own rect, a still frame
// nothing at all — and a still frame, even one woken by a timer, is neither drawn nor presented.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Pacing.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Label.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Samples 25 points, edges included, and stops at the first one outside the damage. A false result
// therefore says that some sample is uncovered, not that the damage misses the rect altogether.
bool Covers(const Damage& d, const Rect& r) {
    // Every corner pixel of r lies in some damage rect (rects never overlap, so a rect is covered by one of them
    // or by pieces; checking a grid of points is enough for these tests).
    for (float fx : {0.f, 0.25f, 0.5f, 0.75f, 1.f})
        for (float fy : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
            float x = r.x + fx * r.width, y = r.y + fy * r.height;
            bool in = false;
            for (const Rect& d_r : d.rects)
                in = in || (x >= d_r.x && x <= d_r.x + d_r.width && y >= d_r.y && y <= d_r.y + d_r.height);
            if (!in) return false;
        }
    return true;
}

class DamageTest : public ::testing::Test {
protected:
    // Must stay above the nodes: members are initialised in the order they are declared, and the
    // canvas is created in this world.
    World world;
    Screen screen = MakeScreen(1080, 1920);
    Node* canvas = MakeCanvas(world, "canvas");
    Image* table = AddImage(canvas, "table", 0, 0, 1080, 1920);
    // The two cards lie far apart on the table, so damage to one can be told from damage to the
    // other.
    Image* card = AddImage(canvas, "card", -300, 400, 130, 180);
    Image* other = AddImage(canvas, "other", 300, -400, 130, 180);
    Label* clock = nullptr;
    DamageTracker tracker;

    void SetUp() override {
        Node* n = canvas->CreateChild("clock");
        n->SetSizeDelta({200, 50});
        n->SetAnchoredPosition({0, 900});
        clock = n->AddComponent<Label>();
        clock->SetText("00:01");
        // This first list is what a test's first Next() is compared with, so tests start from a
        // still frame.
        tracker.Update(BuildDrawList(world, screen));
    }
    // Handing over the scene also makes it the state for the next comparison, so a second call
    // with no change in between returns empty damage.
    Damage Next() { return tracker.Update(BuildDrawList(world, screen)); }
    // Builds a list of its own and leaves the tracker alone, so it can be called between a change
    // and Next(). A node that is not drawn, such as a hidden one, gives an empty rect.
    Rect ScreenRect(Node* n) {
        DrawList l = BuildDrawList(world, screen);
        for (auto& it : l.items)
            if (it.node == n) return it.Bounds();
        return {};
    }
};

TEST_F(DamageTest, AStillFrameIsUndamagedAndAMovedCardDamagesWhereItWasAndIs) {
    EXPECT_TRUE(Next().empty());
    Rect before = ScreenRect(card->node());
    card->node()->SetAnchoredPosition({-100, 300});
    Rect after = ScreenRect(card->node());
    Damage d = Next();
    ASSERT_FALSE(d.full);
    EXPECT_TRUE(Covers(d, before));
    EXPECT_TRUE(Covers(d, after));
    EXPECT_FALSE(Covers(d, ScreenRect(other->node()))) << "the card that stayed is not redrawn";
    // Two card rects of 130 x 180 make 46,800 pixels, about 2.3% of the screen's 2,073,600.
    EXPECT_LT(d.Area(1080, 1920), 0.1 * 1080 * 1920);
    EXPECT_TRUE(Next().empty());
}

TEST_F(DamageTest, EachKindOfChangeDamagesTheNodeAndALargeOneTheWholeFrame) {
    // The cases run in order on one scene and their changes stay: "shown" needs "hidden" to have
    // run just before it.
    struct Case {
        const char* what;
        std::function<void()> change;
        Node* node;
        bool full;
    } cases[] = {
        {"colour", [&] { card->color = Color::FromRgba8(200, 0, 0); }, card->node(), false},
        {"opacity", [&] { card->color.a = 0.5f; }, card->node(), false},
        {"picture", [&] { card->sprite = std::make_shared<Sprite>(); }, card->node(), false},
        {"text", [&] { clock->SetText("00:02"); }, clock->node(), false},
        {"hidden", [&] { other->node()->SetActive(false); }, other->node(), false},
        {"shown", [&] { other->node()->SetActive(true); }, other->node(), false},
        {"raised", [&] { card->node()->SetSiblingIndex(other->node()->GetSiblingIndex()); }, card->node(), false},
        {"table", [&] { table->color = Color::Black(); }, table->node(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the change, since a node that gets hidden has no rect afterwards.
        Rect r = ScreenRect(c.node);
        c.change();
        // A node that gets shown had no rect before, so it is read after the change.
        if (r.width == 0) r = ScreenRect(c.node);
        Damage d = Next();
        EXPECT_EQ(d.full, c.full);
        if (!c.full) {
            EXPECT_TRUE(Covers(d, r));
        }
        // A change is reported once, which also leaves a still frame for the next case.
        EXPECT_TRUE(Next().empty());
    }
}

TEST_F(DamageTest, ANewScreenSizeIsAFullFrame) {
    screen.SetSize(540, 960);
    EXPECT_TRUE(Next().full);
    // The call above has used up the size change, so the next full frame comes from Invalidate()
    // alone.
    tracker.Invalidate();
    EXPECT_TRUE(Next().full);
}

// Asks for a wake-up every half second and sets the label to what it already shows, as a clock does between
// its seconds.
class IdlePoller : public Component {
public:
    Label* label = nullptr;
    int polls = 0;
    void Update() override {
        label->SetText(label->text);
        ++polls;
        Pacing::RequestWakeIn(0.5);
    }
};

TEST(StillFrameTest, AFrameWithNothingChangedIsNeitherDrawnNorPresented) {
    engine::testing::Harness harness;
    // The cast is unchecked: the harness's app has to run on a HeadlessPlatform.
    auto& platform = static_cast<HeadlessPlatform&>(harness.app().platform());
    platform.SetDrawsDamage(true);
    Node* canvas = MakeCanvas(harness.world(), "canvas");
    AddImage(canvas, "table", 0, 0, 1080, 1920);
    Image* card = AddImage(canvas, "card", 0, 0, 130, 180);
    Node* n = canvas->CreateChild("clock");
    n->SetSizeDelta({200, 50});
    auto* poller = n->AddComponent<IdlePoller>();
    poller->label = n->AddComponent<Label>();
    poller->label->SetText("00:01");

    harness.RunFrames(1);
    EXPECT_EQ(platform.presentedFrames(), 1) << "the first frame is drawn whole";
    double first = platform.drawnPixels();
    harness.RunFrames(240);
    EXPECT_EQ(platform.presentedFrames(), 1) << "woken frames that changed nothing";
    EXPECT_EQ(platform.drawnPixels(), first);
    // Proves that updates really ran in those frames; otherwise the checks above would also pass
    // if nothing had woken.
    EXPECT_GT(poller->polls, 200);

    card->node()->SetAnchoredPosition({10, 0});
    harness.RunFrames(1);
    EXPECT_EQ(platform.presentedFrames(), 2);
    EXPECT_LT(platform.drawnPixels() - first, 0.05 * first) << "a moved card redraws about its own rects";
    harness.RunFrames(10);
    EXPECT_EQ(platform.presentedFrames(), 2);
}

}  // namespace
