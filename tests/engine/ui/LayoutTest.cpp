// Layout groups place children as a table of cases expects; fitters size to content; rebuilding only when needed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextMeasurer.h"
#include "ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// A child's rect measured from its parent's top-left corner, y downwards, as layouts think of it.
Rect FromTopLeft(const Node* child) {
    // The child must have a parent, as it is used unchecked. Only position and rect enter the
    // result; a child's scale or rotation would be ignored.
    const Node* parent = child->parent();
    Rect pr = parent->LocalRect();
    Rect cr = child->LocalRect();
    Vec3 p = child->localPosition();
    // LocalRect is measured from the node's pivot. A 400 x 300 parent with pivot (0.3, 0.8) has
    // its left edge at -120, so a child edge at -110 gives 10.
    float left = p.x + cr.x - pr.x;
    // Subtracts the child's top edge from the parent's, which turns y downwards. With the same
    // parent the top is at -240 + 300 = 60, so a child top at 40 gives 20.
    float top = (pr.y + pr.height) - (p.y + cr.y + cr.height);
    return {left, top, cr.width, cr.height};
}

// A group that controls sizes replaces own_size with a size worked out from the preferred one; a
// group that does not control them keeps own_size. The grid cases pass -1 because cellSize decides
// there.
Node* Child(Node* parent, const std::string& name, float pref_w, float pref_h, Vec2 own_size = {40, 40}) {
    Node* n = parent->CreateChild(name);
    n->SetSizeDelta(own_size);
    auto* e = n->AddComponent<LayoutElement>();
    e->preferredWidth = pref_w;
    e->preferredHeight = pref_h;
    return n;
}

// One row of the table. The expected rects follow the order of the children, with the one named
// "loose" left out.
struct LayoutCase {
    const char* name;
    std::function<void(Node* holder)> build;  // adds a group and three or more children to a 400 x 300 holder
    std::vector<Rect> want;                   // children from the top-left: x, y, width, height
};

TEST(LayoutGroups, PlaceChildrenAsExpected) {
    const LayoutCase cases[] = {
        {"row, sizes controlled, no expansion",
         [](Node* h) {
             // Each child starts where the last one ends plus the spacing: 10, then 10 + 50 + 5 =
             // 65, then 65 + 60 + 5 = 130.
             auto* g = h->AddComponent<HorizontalLayoutGroup>();
             g->padding = {10, 10, 20, 20};
             g->spacing = 5;
             g->childForceExpandWidth = g->childForceExpandHeight = false;
             Child(h, "a", 50, 30), Child(h, "b", 60, 40), Child(h, "c", 70, 50);
         },
         {{10, 20, 50, 30}, {65, 20, 60, 40}, {130, 20, 70, 50}}},
        {"row, expanding to fill",
         [](Node* h) {
             // Padding and spacing leave 400 - 20 - 10 = 370 for widths. The children prefer 180,
             // and the remaining 190 is shared equally, 63.333 each, so the first becomes 113.333
             // wide. Heights fill 300 - 40 = 260.
             auto* g = h->AddComponent<HorizontalLayoutGroup>();
             g->padding = {10, 10, 20, 20};
             g->spacing = 5;
             Child(h, "a", 50, 30), Child(h, "b", 60, 40), Child(h, "c", 70, 50);
         },
         {{10, 20, 113.333f, 260}, {128.333f, 20, 123.333f, 260}, {256.667f, 20, 133.333f, 260}}},
        {"row of fixed sizes centred at the bottom",
         [](Node* h) {
             // With control off the children keep their own sizes. Together they take 50 + 60 + 70
             // + 2 * 10 = 200, so the row starts at (400 - 200) / 2 = 100, and each child's bottom
             // edge rests on 300.
             auto* g = h->AddComponent<HorizontalLayoutGroup>();
             g->childControlWidth = g->childControlHeight = false;
             g->childForceExpandWidth = g->childForceExpandHeight = false;
             g->childAlignment = TextAnchor::LowerCenter;
             g->spacing = 10;
             Child(h, "a", 0, 0, {50, 20}), Child(h, "b", 0, 0, {60, 30}), Child(h, "c", 0, 0, {70, 40});
         },
         {{100, 280, 50, 20}, {160, 270, 60, 30}, {230, 260, 70, 40}}},
        {"column with a flexible child and an ignored one",
         [](Node* h) {
             // Heights and two gaps take 50 + 50 + 60 + 20 = 180 of 300. The spare 120 goes to the
             // one flexible child, which grows to 170 and pushes "c" down to 240.
             auto* g = h->AddComponent<VerticalLayoutGroup>();
             g->childForceExpandHeight = false;
             g->spacing = 10;
             Child(h, "a", 0, 50), Child(h, "b", 0, 50);
             h->Find("b")->GetComponent<LayoutElement>()->flexibleHeight = 1;
             // If this child were counted, its 500 units would overflow the column; it must take
             // neither room nor a gap.
             Node* loose = Child(h, "loose", 0, 500);
             loose->GetComponent<LayoutElement>()->ignoreLayout = true;
             Child(h, "c", 0, 60);
             // A position of its own, which the rebuild has to leave untouched.
             loose->SetAnchoredPosition({7, 7});
         },
         {{0, 0, 400, 50}, {0, 60, 400, 170}, {0, 240, 400, 60}}},
        {"column squeezed between minimum and preferred",
         [](Node* h) {
             // The children prefer 400 in total, need at least 200 and get 300. That is halfway,
             // so each ends halfway between 100 and 200, at 150.
             auto* g = h->AddComponent<VerticalLayoutGroup>();
             g->childForceExpandHeight = false;
             Child(h, "a", 0, 200)->GetComponent<LayoutElement>()->minHeight = 100;
             Child(h, "b", 0, 200)->GetComponent<LayoutElement>()->minHeight = 100;
         },
         {{0, 0, 400, 150}, {0, 150, 400, 150}}},
        {"grid, flexible columns",
         [](Node* h) {
             // A column takes 110 units with its gap, and the last needs no gap: (400 + 10) / 110
             // = 3.7, so three columns fit and the fourth cell starts a row at y = 60.
             auto* g = h->AddComponent<GridLayoutGroup>();
             g->cellSize = {100, 50};
             g->spacing = {10, 10};
             for (int i = 0; i < 5; ++i) Child(h, "cell" + std::to_string(i), -1, -1);
         },
         {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}}},
        {"grid, two columns, centred",
         [](Node* h) {
             // Two columns and two rows make a block of 200 x 100, centred at offset (100, 100).
             // The block is centred as a whole: the single cell of the last row stays in the left
             // column.
             auto* g = h->AddComponent<GridLayoutGroup>();
             g->cellSize = {100, 50};
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g->constraintCount = 2;
             g->childAlignment = TextAnchor::MiddleCenter;
             for (int i = 0; i < 3; ++i) Child(h, "cell" + std::to_string(i), -1, -1);
         },
         {{100, 100, 100, 50}, {200, 100, 100, 50}, {100, 150, 100, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Node* canvas = MakeCanvas(world, "c");
        Node* holder = canvas->CreateChild("holder");
        holder->SetSizeDelta({400, 300});
        holder->SetPivot({0.3f, 0.8f});  // placement must not depend on the holder's own pivot
        c.build(holder);
        LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
        std::vector<Node*> placed;
        for (auto* ch : holder->children())
            if (ch->name() != "loose") placed.push_back(ch);
        // The sizes must match before the loop indexes both vectors.
        ASSERT_EQ(placed.size(), c.want.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(placed[i]->name());
            Rect r = FromTopLeft(placed[i]);
            EXPECT_NEAR(r.x, c.want[i].x, 0.01f);
            EXPECT_NEAR(r.y, c.want[i].y, 0.01f);
            EXPECT_NEAR(r.width, c.want[i].width, 0.01f);
            EXPECT_NEAR(r.height, c.want[i].height, 0.01f);
        }
        // Found in one case only; the others have no such child.
        if (Node* loose = holder->Find("loose")) {
            EXPECT_EQ(loose->anchoredPosition(), Vec2(7, 7));
        }
    }
}

TEST(LayoutGroups, NestedGroupsAndContentSizeFitter) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* panel = canvas->CreateChild("panel");
    // Far too small for the content, so the sizes checked below can come only from the fitter.
    panel->SetSizeDelta({10, 10});
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->padding = {5, 5, 5, 5};
    column->spacing = 10;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* fit = panel->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Node* row = panel->CreateChild("row");
    // The row is both a child of the column and a group itself. Its preferred size has to be
    // worked out from its children first: 30 + 4 + 30 = 64 wide and 25 high, the taller of the
    // two.
    auto* rg = row->AddComponent<HorizontalLayoutGroup>();
    rg->spacing = 4;
    rg->childForceExpandWidth = false;
    Child(row, "x", 30, 20), Child(row, "y", 30, 25);
    Child(panel, "footer", 80, 40);

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The widest child, the footer, sets the width: 5 + 80 + 5 = 90.
    EXPECT_NEAR(panel->RectSize().x, 5 + 80 + 5, 0.01f);
    // Heights add up with padding and one gap: 5 + 25 + 10 + 40 + 5 = 85.
    EXPECT_NEAR(panel->RectSize().y, 5 + 25 + 10 + 40 + 5, 0.01f);
    Rect r = FromTopLeft(row);
    // With expansion off the row keeps its preferred 64 instead of being widened to the footer's
    // 80.
    EXPECT_NEAR(r.width, 64, 0.01f);
    EXPECT_NEAR(r.y, 5, 0.01f);
    Rect y = FromTopLeft(row->Find("y"));
    EXPECT_NEAR(y.x, 34, 0.01f);
    EXPECT_NEAR(FromTopLeft(panel->Find("footer")).y, 40, 0.01f);
}

TEST(LayoutGroups, LabelsGiveTheirTextSize) {
    // Without this the expected sizes would depend on whichever measurer was installed before.
    TextMeasurer::Install(nullptr);  // the deterministic estimate
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* holder = canvas->CreateChild("holder");
    auto* g = holder->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    auto* fit = holder->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Node* n = holder->CreateChild("title");
    auto* label = n->AddComponent<Label>();
    label->text = "abcd";
    label->fontSize = 20;
    LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
    // The estimate takes 0.55 of the font size for each of these letters: 4 * 0.55 * 20 = 44. The
    // holder fits itself to the same width.
    EXPECT_NEAR(n->RectSize().x, 4 * 0.55f * 20, 0.01f);
    EXPECT_NEAR(holder->RectSize().x, 4 * 0.55f * 20, 0.01f);

    // Wrapping at a narrow width adds lines.
    EXPECT_NEAR(EstimateTextMeasurer().Measure("ab cd", "", 20, 30, 1).y, 2 * 24, 0.01f);
    // The spacing factor applies from the second line on: the first takes 24, the next two 24 *
    // 1.5 = 36 each, 96 in total.
    EXPECT_NEAR(EstimateTextMeasurer().Measure("ab\ncd\nef", "", 20, 0, 1.5f).y, 24 + 2 * 36, 0.01f);
    EXPECT_NEAR(EstimateTextMeasurer().Measure("\xe4\xbd\xa0\xe5\xa5\xbd", "", 20, 0, 1).x, 40, 0.01f);
}

TEST(LayoutRebuilder, RebuildsOnlyWhenInputsChange) {
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* row = canvas->CreateChild("next_layouts");
    row->SetSizeDelta({400, 100});
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    Node* a = Child(row, "a", 100, 100);
    Node* b = Child(row, "b", 100, 100);

    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    EXPECT_NEAR(FromTopLeft(b).x, 100, 0.01f);
    // Placing the children writes to their rects, but that must not count as a changed input, or
    // the row would be laid out again in each frame.
    EXPECT_FALSE(LayoutRebuilder::RebuildDirty(world));

    // An animation moving a laid-out child is left alone while nothing the layout reads changes.
    b->SetAnchoredPosition(b->anchoredPosition() + Vec2(0, 30));
    EXPECT_FALSE(LayoutRebuilder::RebuildDirty(world));
    // Moved up by 30, which is -30 when measured downwards from the top.
    EXPECT_NEAR(FromTopLeft(b).y, -30, 0.01f);

    // Reordering, resizing a hint, adding or hiding a child all lay the row out again.
    b->SetAsFirstSibling();
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    EXPECT_NEAR(FromTopLeft(b).x, 0, 0.01f);
    // The rebuild puts the child back in line, so the offset given to it above is lost.
    EXPECT_NEAR(FromTopLeft(b).y, 0, 0.01f);
    EXPECT_NEAR(FromTopLeft(a).x, 100, 0.01f);
    // The hint is simply assigned and nothing is told about it; the next pass has to notice by
    // itself.
    a->GetComponent<LayoutElement>()->preferredWidth = 150;
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    Node* c = Child(row, "c", 50, 100);
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    // The order is now "b", "a", "c", so "c" starts after 100 + 150 = 250.
    EXPECT_NEAR(FromTopLeft(c).x, 250, 0.01f);
    b->SetActive(false);
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    // A hidden child gives up its room and "a" moves to the left edge.
    EXPECT_NEAR(FromTopLeft(a).x, 0, 0.01f);
    row->SetSizeDelta({500, 100});
    // Two changes are made before a single rebuild, and the result depends on both.
    g->childAlignment = TextAnchor::UpperRight;
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    // The last child ends at the right edge of the wider row: 500 - 50 = 450. At the old width it
    // would be at 350.
    EXPECT_NEAR(FromTopLeft(c).x, 450, 0.01f);
    EXPECT_FALSE(LayoutRebuilder::RebuildDirty(world));
}

TEST(LayoutRebuilder, FindsLayoutsThatAppearAfterTheLastRebuild) {
    // The layouts to look at are remembered between frames: a group added, switched on, or under a new canvas
    // is still found.
    World world;
    Node* canvas = MakeCanvas(world, "c");
    Node* row = canvas->CreateChild("row");
    row->SetSizeDelta({400, 100});
    Node* a = Child(row, "a", 100, 100);
    Node* b = Child(row, "b", 100, 100);
    // Run once before the row has a group, so that whatever is remembered from this pass does not
    // include it.
    LayoutRebuilder::RebuildDirty(world);
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    g->childAlignment = TextAnchor::UpperLeft;
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    EXPECT_NEAR(FromTopLeft(b).x, 100, 0.01f);
    g->SetEnabled(false);
    // A disabled group places nothing, so there is nothing to report.
    EXPECT_FALSE(LayoutRebuilder::RebuildDirty(world));
    // Changed while the group is off, so that the rebuild after switching it on gives a different
    // position: "b" moves from 100 to 150.
    a->GetComponent<LayoutElement>()->preferredWidth = 150;
    g->SetEnabled(true);
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    EXPECT_NEAR(FromTopLeft(b).x, 150, 0.01f);

    // A second canvas that did not exist in any of the passes above.
    Node* other = MakeCanvas(world, "d");
    Node* column = other->CreateChild("column");
    column->SetSizeDelta({100, 400});
    column->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    Child(column, "x", 100, 100);
    Node* y = Child(column, "y", 100, 100);
    EXPECT_TRUE(LayoutRebuilder::RebuildDirty(world));
    // Both children keep their preferred height of 100, so the second starts right below the
    // first.
    EXPECT_NEAR(FromTopLeft(y).y, 100, 0.01f);
}

}  // namespace
