// Hit tests: top-most by drawing order, raycast targets and blocking groups only, rotated and turned quads.
#include <gtest/gtest.h>

#include "engine/input/Raycaster.h"
#include "engine/ui/Mask.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

struct Scene {
    World world;
    Screen screen = MakeScreen(540, 960);  // half scale: canvas centre at (270, 480)
    Node* canvas = MakeCanvas(world, "c");
    std::string Hit(Vec2 p) {
        Graphic* g = Raycast(world, screen, p);
        return g ? g->node()->name() : "";
    }
};

TEST(Raycast, TopMostByDrawingOrderWins) {
    Scene s;
    AddImage(s.canvas, "under", 0, 0, 200, 200);
    AddImage(s.canvas, "over", 50, 0, 200, 200);
    EXPECT_EQ(s.Hit({270, 480}), "over");
    EXPECT_EQ(s.Hit({270 - 45, 480}), "under");  // left of "over"
    EXPECT_EQ(s.Hit({10, 10}), "");
    auto all = RaycastAll(s.world, s.screen, {270, 480});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->node()->name(), "under");

    // A raised canvas draws, and so is hit, above later siblings.
    Node* under = s.canvas->Find("under");
    auto* raised = under->AddComponent<Canvas>();
    raised->overrideSorting = true;
    raised->sortingOrder = 1;
    EXPECT_EQ(s.Hit({270, 480}), "under");
}

TEST(Raycast, IgnoresNonTargetsBlockedGroupsButNotTransparency) {
    Scene s;
    AddImage(s.canvas, "bottom", 0, 0, 200, 200);
    Image* glass = AddImage(s.canvas, "glass", 0, 0, 200, 200);
    glass->raycastTarget = false;
    EXPECT_EQ(s.Hit({270, 480}), "bottom");

    Node* panel = s.canvas->CreateChild("panel");
    panel->StretchToParent();
    auto* group = panel->AddComponent<CanvasGroup>();
    AddImage(panel, "button", 0, 0, 100, 100);
    EXPECT_EQ(s.Hit({270, 480}), "button");
    group->blocksRaycasts = false;
    EXPECT_EQ(s.Hit({270, 480}), "bottom");
    group->blocksRaycasts = true;
    group->alpha = 0;  // invisible click areas still take touches
    EXPECT_EQ(s.Hit({270, 480}), "button");
    panel->SetActive(false);
    EXPECT_EQ(s.Hit({270, 480}), "bottom");
}

TEST(Raycast, RotatedQuadUsesItsOwnShape) {
    Scene s;
    Image* diamond = AddImage(s.canvas, "diamond", 0, 0, 200, 200);
    diamond->node()->SetLocalEulerAngles({0, 0, 45});
    // Half scale: the diamond's tips are 70.7 px from the centre; the corner of its bounding box is outside it.
    EXPECT_EQ(s.Hit({270 + 65, 480}), "diamond");
    EXPECT_EQ(s.Hit({270 + 45, 480 + 45}), "");
    EXPECT_EQ(s.Hit({270 + 30, 480 + 30}), "diamond");

    Vec2 local;
    ASSERT_TRUE(ScreenPointToLocalPoint(diamond->node(), {270 + 50, 480}, local));
    EXPECT_NEAR(local.x, 100 * std::cos(45 * kDegToRad), 1e-3);
    EXPECT_NEAR(local.y, -100 * std::sin(45 * kDegToRad), 1e-3);
}

TEST(Raycast, MaskedAwayPartsAreNotHit) {
    Scene s;
    AddImage(s.canvas, "table", 0, 0, 1080, 1920);
    Node* list = s.canvas->CreateChild("list");
    list->SetSizeDelta({400, 200});
    list->AddComponent<RectMask>();
    AddImage(list, "row", 0, 100, 300, 200);  // its top half sticks out of the mask
    EXPECT_EQ(s.Hit({270, 480 + 20}), "row");
    EXPECT_EQ(s.Hit({270, 480 + 80}), "table");
}

TEST(Raycast, TurnedCardIsHitOnTheSideItShows) {
    Scene s;
    Node* card = s.canvas->CreateChild("card");
    AddImage(card, "back", 0, 0, 165, 229);
    AddImage(card, "face", 0, 0, 165, 229)->node()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(s.Hit({270, 480}), "back");
    card->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(s.Hit({270, 480}), "face");
    card->SetLocalEulerAngles({0, 60, 0});  // squeezed to half width
    EXPECT_EQ(s.Hit({270 + 20, 480}), "back");
    EXPECT_EQ(s.Hit({270 + 30, 480}), "");
}

}  // namespace
