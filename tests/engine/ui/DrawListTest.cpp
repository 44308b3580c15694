// Canvas scaling to the screen, drawing order across canvases, group alpha and back-face culling of turned cards.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Paths come out in drawing order, so comparing the vectors checks order as well as content. An
// item without a node keeps its place as an empty string.
std::vector<std::string> Paths(const DrawList& list) {
    std::vector<std::string> out;
    for (auto& it : list.items) out.push_back(it.node ? it.node->Path() : "");
    return out;
}

// Returns the first match, or null if the node was not drawn. The pointer goes into the list's own
// items, so it must not be used after that list is reassigned or destroyed.
const DrawItem* FindItem(const DrawList& list, const std::string& path) {
    for (auto& it : list.items)
        if (it.node && it.node->Path() == path) return &it;
    return nullptr;
}

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST(CanvasScaler, FitsReferenceByLimitingSideAtSeveralWindowSizes) {
    struct Case {
        int w, h;
        float scale;
        Rect viewport;
    } cases[] = {
        {1080, 1920, 1.f, {0, 0, 1080, 1920}},
        {540, 960, 0.5f, {0, 0, 540, 960}},
        {1080, 1080, 0.5625f, {236.25f, 0, 607.5f, 1080}},  // too wide: bars left and right
        {1080, 2400, 1.f, {0, 240, 1080, 1920}},            // too tall: bars above and below
        {2160, 3840, 2.f, {0, 0, 2160, 3840}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        World world;
        Node* canvas = MakeCanvas(world, "main_canvas");
        // A 100-unit square pinned to the canvas's top-left corner.
        Node* corner = canvas->CreateChild("corner");
        // Anchors and pivot share the same corner, so with no offset the square's top-left corner
        // falls exactly on the canvas's.
        corner->SetAnchors({0, 1}, {0, 1});
        corner->SetPivot({0, 1});
        corner->SetSizeDelta({100, 100});
        corner->AddComponent<Image>();
        DrawList list = BuildDrawList(world, MakeScreen(c.w, c.h));
        EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->scaleFactor(), c.scale);
        // The canvas keeps its reference size at each window size; the window shows in the scale
        // factor and the viewport.
        EXPECT_EQ(canvas->sizeDelta(), Vec2(1080, 1920));
        EXPECT_NEAR(list.viewport.x, c.viewport.x, 0.01f);
        EXPECT_NEAR(list.viewport.y, c.viewport.y, 0.01f);
        EXPECT_NEAR(list.viewport.width, c.viewport.width, 0.01f);
        EXPECT_NEAR(list.viewport.height, c.viewport.height, 0.01f);
        ASSERT_EQ(list.items.size(), 1u);
        const auto& q = list.items[0].corners;
        // Screen y grows upwards, so the top edge is y plus height.
        Vec2 top_left{c.viewport.x, c.viewport.y + c.viewport.height};
        ExpectNear(q[3], top_left);
        // Corner 3 is the top left and corner 1 the bottom right. At 540 x 960 the scale is 0.5,
        // so they lie at (0, 960) and (50, 910).
        ExpectNear(q[1], top_left + Vec2(100 * c.scale, -100 * c.scale));
    }
}

TEST(CanvasScaler, CanvasWithoutScalerIsTheScreenItself) {
    World world;
    Node* n = world.CreateNode("overlay");
    n->AddComponent<Canvas>();
    // The zero size does not matter, as stretching makes the image follow its parent's rect.
    AddImage(n, "full", 0, 0, 0, 0)->node()->StretchToParent();
    DrawList list = BuildDrawList(world, MakeScreen(800, 600));
    ASSERT_EQ(list.items.size(), 1u);
    // Corner 0 is the bottom left and corner 2 the top right, so the pair proves that the image
    // spans the whole screen, unscaled.
    ExpectNear(list.items[0].corners[0], {0, 0});
    ExpectNear(list.items[0].corners[2], {800, 600});
}

TEST(DrawList, RootCanvasesBySortingOrderAndOverrideCanvasesResorted) {
    World world;
    Node* high = MakeCanvas(world, "high", 5);
    AddImage(high, "a", 0, 0, 10, 10);
    Node* low = MakeCanvas(world, "low", 0);
    AddImage(low, "b", 0, 0, 10, 10);
    // A raised card: a nested canvas overriding the order draws above "high", its children with it.
    Image* raised = AddImage(low, "raised", 0, 0, 10, 10);
    raised->node()->AddComponent<Canvas>()->sortingOrder = 10;
    raised->node()->GetComponent<Canvas>()->overrideSorting = true;
    AddImage(raised->node(), "pip", 0, 0, 5, 5);
    // A nested canvas without override draws in place.
    Image* inplace = AddImage(low, "inplace", 0, 0, 10, 10);
    // Without overrideSorting this high order must have no effect.
    inplace->node()->AddComponent<Canvas>()->sortingOrder = 99;
    AddImage(low, "c", 0, 0, 10, 10);

    DrawList list = BuildDrawList(world, MakeScreen(1080, 1920));
    // The "low" canvas (0) comes first without its raised card, then "high" (5), then the raised
    // card (10) followed by its child.
    std::vector<std::string> want{"low/b", "low/inplace", "low/c", "high/a", "low/raised", "low/raised/pip"};
    EXPECT_EQ(Paths(list), want);
    // Keys must rise strictly: two equal keys would leave the order of those items open.
    for (size_t i = 1; i < list.items.size(); ++i) EXPECT_LT(list.items[i - 1].sortKey, list.items[i].sortKey);
    EXPECT_EQ(FindItem(list, "low/raised/pip")->canvasOrder, 10);
    // The item reports the order of the canvas it is sorted with, 0 from "low", not the 99 set on
    // its own canvas.
    EXPECT_EQ(FindItem(list, "low/inplace")->canvasOrder, 0);

    // Turning the override off puts the card back in its canvas's order.
    raised->node()->GetComponent<Canvas>()->overrideSorting = false;
    list = BuildDrawList(world, MakeScreen(1080, 1920));
    // The raised card returns to its place among its siblings, between "b" and "inplace", and
    // takes its child along.
    want = {"low/b", "low/raised", "low/raised/pip", "low/inplace", "low/c", "high/a"};
    EXPECT_EQ(Paths(list), want);
}

// Covers four ways of not being drawn: the node is inactive, the image is disabled, a parent is
// inactive, or no canvas lies above. One ordinary image is added so that an empty list cannot
// pass.
TEST(DrawList, SkipsInactiveDisabledAndNodesOutsideCanvases) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    AddImage(canvas, "off", 0, 0, 10, 10)->node()->SetActive(false);
    AddImage(canvas, "disabled", 0, 0, 10, 10)->SetEnabled(false);
    Image* parent_off = AddImage(canvas, "parent", 0, 0, 10, 10);
    AddImage(parent_off->node(), "child", 0, 0, 10, 10);
    parent_off->node()->SetActive(false);
    AddImage(world.CreateNode("loose"), "x", 0, 0, 10, 10);
    AddImage(canvas, "shown", 0, 0, 10, 10);
    EXPECT_EQ(Paths(BuildDrawList(world, MakeScreen(1080, 1920))), std::vector<std::string>{"c/shown"});
}

TEST(DrawList, GroupAlphaMultipliesDownAndIgnoreParentGroupsCutsIt) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* outer = canvas->CreateChild("outer");
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* inner = outer->CreateChild("inner");
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = AddImage(inner, "img", 0, 0, 10, 10);
    img->color = {1, 0, 0, 0.8f};
    Node* cut = outer->CreateChild("cut");
    auto* cut_group = cut->AddComponent<CanvasGroup>();
    cut_group->alpha = 0.9f;
    // Cuts off the 0.5 of "outer", so the image below gets 0.9 instead of 0.45.
    cut_group->ignoreParentGroups = true;
    AddImage(cut, "img", 0, 0, 10, 10);

    DrawList list = BuildDrawList(world, MakeScreen(1080, 1920));
    ASSERT_EQ(list.items.size(), 2u);
    // The image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(FindItem(list, "c/outer/inner/img")->color.a, 0.2f, 1e-6);
    // Group alpha changes the alpha channel alone; red is not scaled with it.
    EXPECT_FLOAT_EQ(FindItem(list, "c/outer/inner/img")->color.r, 1.f);
    EXPECT_NEAR(FindItem(list, "c/outer/cut/img")->color.a, 0.9f, 1e-6);

    // At zero alpha the items leave the list instead of staying in it invisibly, while the branch
    // that ignores parent groups is still drawn.
    outer->GetComponent<CanvasGroup>()->alpha = 0;
    list = BuildDrawList(world, MakeScreen(1080, 1920));
    EXPECT_EQ(Paths(list), std::vector<std::string>{"c/outer/cut/img"});
}

// A card as the game builds one: the back faces the viewer at 0 degrees, the face is turned half a turn.
struct CardScene {
    // Comes first because the canvas and the card are created in it during member initialisation.
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* card = canvas->CreateChild("card");
    CardScene() {
        card->SetSizeDelta({165, 229});
        AddImage(card, "back", 0, 0, 165, 229);
        // Half a turn makes the face look away while the card is at 0 degrees. With the card at
        // 180 the two turns add up to 360 and the face looks at the viewer.
        AddImage(card, "face", 0, 0, 165, 229)->node()->SetLocalEulerAngles({0, 180, 0});
    }
    // Sets the angle outright instead of adding to the last one, so calls may come in any order.
    // The screen has the canvas's reference size, so canvas units equal pixels.
    DrawList Turned(float y_degrees) {
        card->SetLocalEulerAngles({0, y_degrees, 0});
        return BuildDrawList(world, MakeScreen(1080, 1920));
    }
};

TEST(DrawList, TurnedCardShowsBackAtZeroAndFaceAtHalfTurn) {
    CardScene scene;
    EXPECT_EQ(Paths(scene.Turned(0)), std::vector<std::string>{"c/card/back"});
    EXPECT_EQ(Paths(scene.Turned(180)), std::vector<std::string>{"c/card/face"});
    EXPECT_TRUE(scene.Turned(90).items.empty());  // edge-on
    // Past 90 degrees the back has turned away and the face is the visible side, well before the
    // half turn is complete.
    EXPECT_EQ(Paths(scene.Turned(120)), std::vector<std::string>{"c/card/face"});

    // Part way through the turn the visible side is squeezed horizontally, not cut.
    DrawList mid = scene.Turned(60);
    ASSERT_EQ(mid.items.size(), 1u);
    Rect b = mid.items[0].Bounds();
    // The width shrinks by the cosine of the angle: cos 60 = 0.5, so 165 becomes 82.5. The height
    // stays at 229, so there is no perspective.
    EXPECT_NEAR(b.width, 165 * 0.5f, 0.01f);
    EXPECT_NEAR(b.height, 229, 0.01f);
    // The card turns about its middle, which stays at half of the 1080 pixel screen.
    EXPECT_NEAR(b.center().x, 540, 0.01f);
    EXPECT_TRUE(mid.items[0].FrontFacing());
}

TEST(DrawList, RotationAboutViewAxisTurnsTheCorners) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Image* img = AddImage(canvas, "img", 0, 0, 100, 50);
    img->node()->SetLocalEulerAngles({0, 0, 90});
    DrawList list = BuildDrawList(world, MakeScreen(540, 960));
    ASSERT_EQ(list.items.size(), 1u);
    // At half scale the bottom-left corner (-50, -25) turns to (25, -50) around the screen centre (270, 480).
    ExpectNear(list.items[0].corners[0], {270 + 12.5f, 480 - 25});
    // A turn within the screen plane must not count as showing the back, whatever its angle.
    EXPECT_TRUE(list.items[0].FrontFacing());
}

TEST(DrawList, ImageKindsCarrySpriteUvBordersAndFill) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    auto sprite = std::make_shared<Sprite>();
    sprite->textureKey = "atlas";
    sprite->textureWidth = 200;
    sprite->textureHeight = 100;
    // The sprite is the right half of a 200 x 100 texture, which gives u from 100 / 200 = 0.5 to 1
    // and v from 0 to 1.
    sprite->rect = {100, 0, 100, 100};
    sprite->border = {10, 10, 10, 10};
    sprite->pixelsPerUnit = 50;  // one sprite pixel is two canvas units

    Image* sliced = AddImage(canvas, "sliced", 0, 0, 300, 300);
    sliced->sprite = sprite;
    sliced->type = ImageType::Sliced;
    Image* filled = AddImage(canvas, "filled", 0, 0, 200, 100);
    filled->sprite = sprite;
    filled->type = ImageType::Filled;
    filled->fillAmount = 0.25f;
    Image* fit = AddImage(canvas, "fit", 0, 0, 400, 100);
    fit->sprite = sprite;
    fit->preserveAspect = true;

    // The screen is half the reference size, which is where the factor 0.5 in the sizes below
    // comes from.
    DrawList list = BuildDrawList(world, MakeScreen(540, 960));
    const DrawItem* s = FindItem(list, "c/sliced");
    // FindItem may return null, so the test stops here before the pointer is used.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->imageType, ImageType::Sliced);
    EXPECT_EQ(s->sprite->textureKey, "atlas");
    EXPECT_EQ(s->uv, (UvRect{0.5f, 0, 1, 1}));
    // Two canvas units for a sprite pixel, times half a screen pixel for a unit: a border of 10
    // sprite pixels is drawn 10 screen pixels wide.
    EXPECT_FLOAT_EQ(s->borderScale, 2 * 0.5f);

    const DrawItem* f = FindItem(list, "c/filled");
    ASSERT_TRUE(f);
    // A quarter of the 200 units at half scale is 25 pixels.
    EXPECT_NEAR(f->Bounds().width, 200 * 0.25f * 0.5f, 0.01f);
    // The texture range is cut by the same quarter, to 0.625, so the picture is cropped and not
    // squeezed.
    EXPECT_NEAR(f->uv.u1, 0.5f + 0.5f * 0.25f, 1e-6);

    const DrawItem* a = FindItem(list, "c/fit");
    ASSERT_TRUE(a);
    // Height limits the square sprite to 100 x 100 units inside the 400 x 100 rect, so it is 50
    // pixels wide.
    EXPECT_NEAR(a->Bounds().width, 100 * 0.5f, 0.01f);  // square sprite in a wide rect
    EXPECT_NEAR(a->Bounds().center().x, 270, 0.01f);
}

TEST(DrawList, LabelTextIsScaledToScreenPixels) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* n = canvas->CreateChild("score_label");
    n->SetSizeDelta({300, 80});
    auto* label = n->AddComponent<Label>();
    label->text = "Score 120";
    label->fontSize = 40;
    label->alignment = TextAnchor::MiddleCenter;
    label->outlineWidth = 2;
    label->outlineColor = Color::Black();
    // A group on the label's own node applies to that label too, not just to nodes below it.
    n->AddComponent<CanvasGroup>()->alpha = 0.5f;
    DrawList list = BuildDrawList(world, MakeScreen(540, 960));
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& t = list.items[0];
    EXPECT_EQ(t.kind, DrawKind::Text);
    EXPECT_EQ(t.text.text, "Score 120");
    // Font size and outline width shrink with the canvas: 40 becomes 20 and 2 becomes 1 at half
    // scale.
    EXPECT_FLOAT_EQ(t.text.fontSize, 20);
    EXPECT_FLOAT_EQ(t.text.outlineWidth, 1);
    // The outline has to fade together with the text, or it would stand out while a group fades.
    EXPECT_FLOAT_EQ(t.text.outlineColor.a, 0.5f);
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);
    EXPECT_EQ(t.text.alignment, TextAnchor::MiddleCenter);
    // The bounds are the node's rect, 300 units at half scale, not the extent of the written text.
    EXPECT_NEAR(t.Bounds().width, 150, 0.01f);

    // A label without text adds no item at all.
    label->text.clear();
    EXPECT_TRUE(BuildDrawList(world, MakeScreen(540, 960)).items.empty());
}

}  // namespace

namespace {

TEST(DrawList, RectMaskClipsItsSubtreeAndDropsWhatLiesOutside) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* list = canvas->CreateChild("list");
    list->SetSizeDelta({400, 200});
    list->AddComponent<RectMask>();
    // The mask reaches 100 units above and below its centre. This image spans -50 to 50 and lies
    // inside; "outside" spans 450 to 550 and is dropped.
    AddImage(list, "visible", 0, 0, 100, 100);
    AddImage(list, "outside", 0, 500, 100, 100);
    AddImage(list, "edge", 0, 120, 100, 100);  // half in, half out
    // Has the same offset as "outside" but is not below the mask, so it must be drawn.
    AddImage(canvas, "free", 0, 500, 100, 100);
    DrawList dl = BuildDrawList(world, MakeScreen(1080, 1920));
    EXPECT_EQ(Paths(dl), (std::vector<std::string>{"c/list/visible", "c/list/edge", "c/free"}));
    const DrawItem* edge = FindItem(dl, "c/list/edge");
    // An item that is cut by the mask stays in the list and carries the mask's rect as its clip.
    ASSERT_TRUE(edge && edge->clipped);
    // The clip is in screen pixels: the mask is centred at (540, 960), so its lower left corner is
    // at (340, 860).
    EXPECT_NEAR(edge->clip.x, 540 - 200, 0.01f);
    EXPECT_NEAR(edge->clip.y, 960 - 100, 0.01f);
    EXPECT_NEAR(edge->clip.width, 400, 0.01f);
    EXPECT_FALSE(FindItem(dl, "c/free")->clipped);
}

}  // namespace
