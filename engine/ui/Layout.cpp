// Row, column and grid layouts, size hints, content fitting, and rebuilding layouts whose inputs changed.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Works out how much room nodes want and then places them. Sizes are gathered upwards:
// GetLayoutSizes asks a node's group, which asks its children in turn. Positions are written
// downwards: each SetLayout divides its own rect and passes the results to SetChildAlongAxis.
// ForceRebuildLayoutImmediate keeps the order, running fitters before groups.
template <class T>
T* Enabled(const Node* n) {
    for (auto* c : n->GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// An enabled group speaks for the node and its graphics are then ignored; without one, the largest
// preferred size among the enabled graphics counts. An enabled LayoutElement overrides either
// result, value by value.
LayoutSizes GetLayoutSizes(const Node* node, int axis) {
    LayoutSizes s;
    if (auto* group = Enabled<LayoutGroup>(node)) {
        s = group->CalcSizes(axis);
    } else {
        for (auto* g : node->GetComponents<Graphic>())
            if (g->enabled())
                s.preferred = std::max(s.preferred, axis == 0 ? g->preferredWidth() : g->preferredHeight());
    }
    if (auto* e = Enabled<LayoutElement>(node)) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // Keeps preferred at or above min, which the interpolation in SetLayout relies on: minWidth 80
    // on a graphic preferring 50 yields 80.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    if (!node()) return out;
    for (size_t i = 0; i < node()->childCount(); ++i) {
        Node* ch = node()->GetChild(i);
        // A child switched off takes neither a slot nor spacing.
        if (!ch->activeSelf()) continue;
        if (auto* e = Enabled<LayoutElement>(ch); e && e->ignoreLayout) continue;
        out.push_back(ch);
    }
    return out;
}

// Changes one axis and writes the other back as it was, so the two axes can be placed in separate
// calls.
void LayoutGroup::SetChildAlongAxis(Node* child, int axis, float pos, float size) {
    Vec2 amin = child->anchorMin(), amax = child->anchorMax(), sd = child->sizeDelta(), ap = child->anchoredPosition();
    Vec2 pivot = child->pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        // The anchored position locates the pivot, not the edge: pos 10, size 100 and pivot.x 0.5
        // give 60.
        ap.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // The y axis points up while pos counts down from the top: pos 10, size 40 and pivot.y 0.5
        // give -30.
        ap.y = -(pos + size * (1 - pivot.y));
    }
    child->SetAnchors(amin, amax);
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

// Relies on TextAnchor listing its nine values row by row from the upper left: value 5 is column
// 2, row 1, giving 1 horizontally and 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    const int column = a % 3, row = a / 3;  // x from the left, y from the top
    return float(axis == 0 ? column : row) * 0.5f;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const Node* child, int axis) const {
    LayoutSizes s;
    if (Controls(axis)) {
        s = GetLayoutSizes(child, axis);
    } else {
        s.min = s.preferred = Axis(child->RectSize(), axis);
    }
    // Forced expansion also applies to a child whose size is not controlled: its slot grows while
    // the child keeps its own size.
    if (Expands(axis)) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

// Sums along the main axis and takes the largest child across it. Children preferring 50 and 70
// with spacing 10 and padding 5 on each side need 140 along the axis, or 80 across it.
LayoutSizes HorizontalOrVerticalLayoutGroup::CalcSizes(int axis) const {
    LayoutSizes total;
    auto children = LayoutChildren();
    bool main = axis == (vertical_ ? 1 : 0);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    for (auto* ch : children) {
        LayoutSizes s = ChildSizes(ch, axis);
        if (main) {
            total.min += s.min, total.preferred += s.preferred, total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min), total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The empty check matters because size() - 1 is unsigned and would wrap around.
    if (main && !children.empty()) {
        total.min += spacing * float(children.size() - 1);
        total.preferred += spacing * float(children.size() - 1);
    }
    total.min += pad;
    total.preferred += pad;
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    if (!node()) return;
    auto children = LayoutChildren();
    Vec2 size = node()->RectSize();
    int main_axis = vertical_ ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        float start = axis == 0 ? padding.left : padding.top;
        float inner = Axis(size, axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
        float align = AlignmentOnAxis(axis);
        if (axis != main_axis) {
            for (auto* ch : children) {
                LayoutSizes s = ChildSizes(ch, axis);
                // A flexible child fills the inner size, others stop at preferred, and neither
                // goes below min. With inner 100, min 20 and preferred 60 the result is 100 or 60.
                // The inner max keeps the upper bound from falling below the lower one, which
                // std::clamp requires.
                float child_size = Controls(axis)
                                       ? std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? inner : s.preferred))
                                       : Axis(ch->RectSize(), axis);
                float pos = start + (inner - child_size) * align;
                if (Controls(axis)) SetChildAlongAxis(ch, axis, pos, child_size);
                else SetChildAlongAxis(ch, axis, pos, Axis(ch->RectSize(), axis));
            }
            continue;
        }
        LayoutSizes total = CalcSizes(axis);
        float pad = axis == 0 ? padding.horizontal() : padding.vertical();
        // Padding is taken out but spacing stays in, so both totals compare directly with inner.
        float tmin = total.min - pad, tpref = total.preferred - pad;
        float lerp_t = 0, extra_per_flex = 0;
        // Between the two totals every child grows from min towards preferred by the same
        // fraction: inner 200 between 100 and 300 gives 0.5. At or below the minimum it stays 0
        // and the run overflows.
        if (inner > tmin && tpref > tmin) lerp_t = std::min(1.f, (inner - tmin) / (tpref - tmin));
        if (tpref <= tmin) lerp_t = 1;
        // Space beyond preferred is shared by flexible weight: inner 400, preferred 300 and total
        // weight 4 give 25 per unit.
        if (inner > tpref && total.flexible > 0) extra_per_flex = (inner - tpref) / total.flexible;
        // Without flexible children the run is shorter than the rect; alignment places it.
        float used = 0;
        std::vector<float> slots;
        for (auto* ch : children) {
            LayoutSizes s = ChildSizes(ch, axis);
            slots.push_back(Lerp(s.min, s.preferred, lerp_t) + s.flexible * extra_per_flex);
            used += slots.back();
        }
        if (!children.empty()) used += spacing * float(children.size() - 1);
        // Flexible slots already use up the spare space, so alignment applies only without them.
        // The max keeps an overflowing run from starting before the padding.
        float pos = start + (total.flexible > 0 ? 0 : std::max(0.f, inner - used) * align);
        for (size_t i = 0; i < children.size(); ++i) {
            Node* ch = children[i];
            if (Controls(axis)) {
                SetChildAlongAxis(ch, axis, pos, slots[i]);
            } else {
                float own = Axis(ch->RectSize(), axis);
                // An uncontrolled child is aligned inside its slot: slot 120, own size 80 and
                // align 0.5 shift it by 20.
                SetChildAlongAxis(ch, axis, pos + (slots[i] - own) * align, own);
            }
            pos += slots[i] + spacing;
        }
    }
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    count = std::max(count, 0);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Integer division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = count > 0 ? (count + columns - 1) / columns : 0;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = count > 0 ? (count + rows - 1) / rows : 0;
        // Cells fill row by row, so the requested row count may not be reached: 4 children with 3
        // rows give 2 columns, which fill only 2 rows.
        rows = columns > 0 ? (count + columns - 1) / columns : 0;
    } else {
        float width = node() ? node()->RectSize().x - padding.horizontal() : 0;
        // A row of n cells has n - 1 gaps, so one extra spacing makes the division exact: width
        // 320, cell 100 and spacing 10 give 330 / 110 = 3. The small addend keeps float rounding
        // from dropping a column that just fits.
        columns = std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = count > 0 ? (count + columns - 1) / columns : 0;
    }
}

LayoutSizes GridLayoutGroup::CalcSizes(int axis) const {
    int n = int(LayoutChildren().size());
    LayoutSizes s;
    if (axis == 0) {
        int min_cols = 1, pref_cols = 1;
        if (constraint == Constraint::FixedColumnCount) {
            min_cols = pref_cols = std::max(1, constraintCount);
        } else if (constraint == Constraint::FixedRowCount) {
            int rows = std::max(1, constraintCount);
            min_cols = pref_cols = std::max(1, (n + rows - 1) / rows);
        } else {
            // Prefers a roughly square grid, such as 4 columns for 10 children, while the minimum
            // stays at one column.
            pref_cols = std::max(1, int(std::ceil(std::sqrt(float(n)))));
        }
        s.min = padding.horizontal() + min_cols * cellSize.x + (min_cols - 1) * spacing.x;
        s.preferred = padding.horizontal() + pref_cols * cellSize.x + (pref_cols - 1) * spacing.x;
    } else {
        int cols = 1, rows = 0;
        // With the Flexible constraint the row count follows from the node's current width, so
        // height is meaningful only once the width is set.
        GridShape(n, cols, rows);
        s.min = s.preferred = padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    }
    return s;
}

void GridLayoutGroup::SetLayout() {
    if (!node()) return;
    auto children = LayoutChildren();
    int n = int(children.size());
    int cols = 1, rows = 0;
    GridShape(n, cols, rows);
    if (n == 0) return;
    // Only occupied columns count for alignment: 2 children in a 5-column grid are aligned as a
    // block two cells wide.
    int cells_x = std::min(cols, n);
    Vec2 size = node()->RectSize();
    float inner_x = size.x - padding.horizontal(), inner_y = size.y - padding.vertical();
    float need_x = cells_x * cellSize.x + (cells_x - 1) * spacing.x;
    float need_y = rows * cellSize.y + (rows - 1) * spacing.y;
    float start_x = padding.left + (inner_x - need_x) * AlignmentOnAxis(0);
    float start_y = padding.top + (inner_y - need_y) * AlignmentOnAxis(1);
    for (int i = 0; i < n; ++i) {
        int cx = i % cols, cy = i / cols;
        SetChildAlongAxis(children[i], 0, start_x + (cellSize.x + spacing.x) * cx, cellSize.x);
        SetChildAlongAxis(children[i], 1, start_y + (cellSize.y + spacing.y) * cy, cellSize.y);
    }
}

void ContentSizeFitter::SetLayout() {
    Node* n = node();
    if (!n) return;
    Vec2 parent_size = n->parent() ? n->parent()->RectSize() : Vec2{};
    Vec2 sd = n->sizeDelta();
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        LayoutSizes s = GetLayoutSizes(n, axis);
        float want = mode == FitMode::MinSize ? s.min : s.preferred;
        // The node's size is its anchor stretch plus sizeDelta, so the stretch is subtracted:
        // wanting 300 with anchors spanning half of a 400-wide parent leaves 100.
        float stretch = axis == 0 ? (n->anchorMax().x - n->anchorMin().x) * parent_size.x
                                  : (n->anchorMax().y - n->anchorMin().y) * parent_size.y;
        (axis == 0 ? sd.x : sd.y) = want - stretch;
    }
    n->SetSizeDelta(sd);
}

namespace {
// Children come first so that an outer fitter measures inner nodes at their fitted size. An
// inactive node ends the walk for its whole subtree.
void FitPostOrder(Node* n) {
    if (!n->activeSelf()) return;
    for (size_t i = 0; i < n->childCount(); ++i) FitPostOrder(n->GetChild(i));
    for (auto* f : n->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->SetLayout();
}
// Parents come first because a group divides the rect that the group above may just have given it.
void GroupsPreOrder(Node* n) {
    if (!n->activeSelf()) return;
    for (auto* g : n->GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout();
    for (size_t i = 0; i < n->childCount(); ++i) GroupsPreOrder(n->GetChild(i));
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node* root) {
    if (!root) return;
    FitPostOrder(root);
    GroupsPreOrder(root);
}

}  // namespace engine
