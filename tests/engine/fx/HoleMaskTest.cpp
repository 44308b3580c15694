// The tutorial mask's hole follows its target through scaled and moved parents, and closes when the target
// goes away.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/fx/HoleMask.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

TEST(HoleMask, FollowsTheTargetInTheMasksOwnUnits) {
    World world;
    Node* root = world.CreateNode("root");
    root->SetLocalScale({0.5f, 0.5f, 1});
    Node* mask = root->CreateChild("mask");
    mask->SetSizeDelta({1080, 1920});
    mask->SetLocalPosition({100, 0, 0});
    auto* img = mask->AddComponent<Image>();
    Node* panel = world.CreateNode("panel");
    panel->SetLocalScale({0.5f, 0.5f, 1});
    Node* button = panel->CreateChild("button");
    button->SetSizeDelta({200, 80});
    button->SetLocalPosition({300, -40, 0});
    auto* hole = mask->AddComponent<HoleMask>();
    hole->padding = {10, 5};
    hole->Follow(button);
    EXPECT_EQ(img->material, Material::HoleMask);
    // The button's centre is at 150, -20 on screen; in the mask's units (offset 50, scale 0.5) that is 200, -40.
    EXPECT_NEAR(img->hole.center.x, 200, 1e-3);
    EXPECT_NEAR(img->hole.center.y, -40, 1e-3);
    EXPECT_NEAR(img->hole.size.x, 220, 1e-3);
    EXPECT_NEAR(img->hole.size.y, 90, 1e-3);

    button->SetLocalPosition({0, 0, 0});
    hole->LateUpdate();
    EXPECT_NEAR(img->hole.center.x, -100, 1e-3);

    world.DestroyImmediate(button);
    hole->LateUpdate();
    EXPECT_EQ(img->hole.size, (Vec2{0, 0}));  // no target: the whole screen stays dimmed
}

TEST(HoleMask, HandSetHoleStays) {
    World world;
    Node* mask = world.CreateNode("mask");
    auto* img = mask->AddComponent<Image>();
    auto* hole = mask->AddComponent<HoleMask>();
    hole->SetHole({10, 20}, {30, 40}, true);
    hole->LateUpdate();
    EXPECT_EQ(img->hole.center, (Vec2{10, 20}));
    EXPECT_EQ(img->hole.size, (Vec2{30, 40}));
    EXPECT_TRUE(img->hole.circle);
}

}  // namespace
