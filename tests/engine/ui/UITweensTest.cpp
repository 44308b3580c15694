// UI tweens reach their ends over frames and stop quietly when their component goes away.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UITweens.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(UITweens, FadeAndColourLandOnTheirEndsAndDieWithTheirTarget) {
    // The manager is shared by the whole process, so tweens left by another test would spoil the
    // active count at the end.
    TweenManager::Get().KillAll();
    World world;
    FrameLoop loop(world);
    loop.tweens = [] { TweenManager::Get().Update(); };
    Node* canvas = MakeCanvas(world, "c");
    auto* group = canvas->AddComponent<CanvasGroup>();
    Image* img = AddImage(canvas, "img", 0, 0, 10, 10);
    Image* doomed = AddImage(canvas, "doomed", 0, 0, 10, 10);

    group->alpha = 0;
    Fade(group, 1, 0.25);
    Fade(img, 0.5f, 0.25);
    ColorTo(doomed, Color::Black(), 0.25);
    loop.Step(1.0 / 120);
    loop.Step(1.0 / 120);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    // Destroyed while its colour tween is still running; the later steps must drop that tween
    // without touching the image.
    world.Destroy(doomed->node());
    // Thirty steps plus the two above make 32 / 120 = 0.267 seconds, just past the 0.25 the tweens
    // last.
    for (int i = 0; i < 30; ++i) loop.Step(1.0 / 120);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    EXPECT_FLOAT_EQ(img->color.r, 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
    // The cast picks the CanvasGroup overload; a null target gives no tween.
    EXPECT_EQ(Fade(static_cast<CanvasGroup*>(nullptr), 1, 1), nullptr);
}

}  // namespace
