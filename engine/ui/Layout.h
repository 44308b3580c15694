// Layout groups that place their children in a row, a column or a grid, size hints for children, content-size
// fitters, and the rebuilder that applies them at once or once per frame for the layouts whose inputs changed.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"

namespace engine {

class World;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Size hints a child gives its layout group; a negative value means "not set" and the child's graphic (or its
// own layout group) decides.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    std::string TypeName() const override { return "LayoutElement"; }
};

// What a node asks for along one axis (0 horizontal, 1 vertical).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes GetLayoutSizes(const Node* node, int axis);

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children; called by the rebuilder.
    virtual void SetLayout() = 0;
    // What the group needs to hold its children along an axis.
    virtual LayoutSizes CalcSizes(int axis) const = 0;
    // Children that take part: active, not ignoring layout.
    std::vector<Node*> LayoutChildren() const;

protected:
    // Places a child along an axis, measured from the left (axis 0) or top (axis 1) edge of this rect.
    static void SetChildAlongAxis(Node* child, int axis, float pos, float size);
    float AlignmentOnAxis(int axis) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout() override;
    LayoutSizes CalcSizes(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    LayoutSizes ChildSizes(const Node* child, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

// Cells of one size filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    LayoutSizes CalcSizes(int axis) const override;
    // Columns and rows the children fill at the current width.
    void GridShape(int count, int& columns, int& rows) const;
    std::string TypeName() const override { return "GridLayoutGroup"; }
};

// Sizes its own node to what it holds.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
    std::string TypeName() const override { return "ContentSizeFitter"; }
};

class LayoutRebuilder {
public:
    // Lays out the subtree under root now: fitters from the leaves up, then groups from the top down.
    static void ForceRebuildLayoutImmediate(Node* root);
    // Rebuilds the layouts whose inputs (rect size, group settings, children and their size hints) changed
    // since the last call; the frame loop's late stage calls it. Returns whether any was rebuilt.
    static bool RebuildDirty(World& world);
};

}  // namespace engine
