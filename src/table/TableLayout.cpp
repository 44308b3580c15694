// Portrait and landscape placement of the table's blocks. Everything stays in board units (a card is 165 x 229),
// so drop distances, column spacing and hint targets mean the same in both; only the board's scale and the
// blocks' places change. Cards are children of their piles and follow them, also in flight.
#include "table/TableLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalPoker.h"
#include "table/NormalStack.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

namespace {

using engine::Node;
using engine::Vec2;

constexpr Vec2 kCard{SolitaireBoard::POKER_SIZE_X, SolitaireBoard::POKER_SIZE_Y};
constexpr float kColumnStep = 172;  // the phone's column pitch
constexpr float kMaxColumnStep = 215;
constexpr float kPileGap = 14;    // between the two foundations of a row, and between the rows
constexpr float kBlockGap = 40;   // between the side blocks and the columns
constexpr float kFanWidth = 100;  // the waste fans its top card 50 either side
constexpr float kEdge = 10;       // canvas units between a bar and the window's edge
constexpr float kSide = 24;       // canvas units between the outer piles and the window's sides
constexpr float kTopBar = 104;    // the counters' row with their captions under it, bar units
// A full column from its top edge: half a card to the first card's centre, eighteen gaps at the least, and
// the margin the board keeps above the buttons (the last card's lower half lies inside it).
constexpr float kColumnReach = kCard.y / 2 + 18 * 30 + 130;

void Place(Node* n, Vec2 anchor, Vec2 pivot, Vec2 pos) {
    if (!n) return;
    n->SetAnchors(anchor, anchor);
    n->SetPivot(pivot);
    n->SetAnchoredPosition(pos);
}

void EnableGroup(Node* n, bool on) {
    if (!n) return;
    for (auto* g : n->GetComponents<engine::HorizontalLayoutGroup>()) g->SetEnabled(on);
}

engine::CanvasScaler* ScalerAbove(Node* n) {
    for (; n; n = n->parent())
        if (auto* s = n->GetComponent<engine::CanvasScaler>()) return s;
    return nullptr;
}

float SideBlocks() { return (2 * kCard.x + kPileGap) + (kCard.x + kFanWidth) + 2 * kBlockGap; }

}  // namespace

engine::Vec2 TableLayout::CanvasReference(const engine::Screen& screen) {
    if (!Landscape(screen.width, screen.height)) return {1080, 1920};
    return {kLandscapeHeight * screen.width / std::max(1, screen.height), kLandscapeHeight};
}

float TableLayout::LandscapeScale(engine::Vec2 canvas) {
    // Bars keep their canvas size; the column of cards gets the height between them.
    float bars = 2 * kEdge + kBarScale * (kTopBar + 155) + 8;
    float by_height = (canvas.y - bars) / kColumnReach;
    float by_width = (canvas.x - 2 * kSide) / (SideBlocks() + 6 * kColumnStep + kCard.x);
    return std::clamp(std::min(by_height, by_width), 0.2f, 2.0f);
}

void TableLayout::Apply(SolitaireBoard& board, const engine::Screen& screen, bool right_hand) {
    Vec2 reference = CanvasReference(screen);
    if (auto* scaler = ScalerAbove(board.node())) {
        scaler->referenceResolution = reference;
        if (auto* canvas = scaler->GetComponent<engine::Canvas>()) canvas->ApplyScreen(screen);
    }
    if (Landscape(screen.width, screen.height)) ApplyLandscape(board, reference, right_hand);
    else ApplyPortrait(board);
}

void TableLayout::ApplyPortrait(SolitaireBoard& board) {
    Node* b = board.node();
    b->SetSizeDelta({1080 / kPortraitScale, 1920 / kPortraitScale});
    b->SetLocalScale({kPortraitScale, kPortraitScale, 1});
    if (Node* top = b->Find("default_layouts")) {
        top->SetLocalScale({1, 1, 1});
        top->SetSizeDelta({1200, 80});
        if (Node* n = top->Find("btn_daily_bonus")) n->SetAnchoredPosition({-560, 0});
        if (Node* n = top->Find("btn_settings")) n->SetAnchoredPosition({560, 0});
    }
    for (const char* name : {"layout_buttons", "layout_buttons_background"})
        if (Node* n = b->Find(name)) n->SetLocalScale({1, 1, 1});
    if (Node* n = b->Find("layout_buttons_background")) n->SetSizeDelta({1300, 200});
    Node* columns = b->Find("normal_pokers");
    if (columns) {
        columns->SetSizeDelta({6 * kColumnStep + kCard.x + 7, 240});
        for (size_t k = 0; k < board.normal_stacks.size(); ++k)
            Place(board.normal_stacks[k]->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {(float(k) - 3) * kColumnStep, 0});
    }
    Node* row = b->Find("collect_next_layouts");
    if (!row) return;
    row->SetSizeDelta({columns ? columns->sizeDelta().x : 1200, 240});
    if (Node* collect = row->Find("collect_layouts")) {
        collect->SetSizeDelta({4 * kColumnStep, 240});
        EnableGroup(collect, true);
    }
    if (Node* next = row->Find("next_layouts")) {
        next->SetSizeDelta({3 * kColumnStep, 240});
        EnableGroup(next, true);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
}

void TableLayout::ApplyLandscape(SolitaireBoard& board, engine::Vec2 canvas, bool right_hand) {
    float s = LandscapeScale(canvas);
    float bar = kBarScale / s;  // a bar unit in board units
    Node* b = board.node();
    Vec2 size{canvas.x / s, canvas.y / s};
    b->SetSizeDelta(size);
    b->SetLocalScale({s, s, 1});

    // Counters along the top edge with the bonus and settings buttons in its corners; buttons along the bottom.
    float edge = kEdge / s;
    if (Node* top = b->Find("default_layouts")) {
        Place(top, {0.5f, 1}, {0.5f, 1}, {0, -edge});
        top->SetLocalScale({bar, bar, 1});
        float width = (size.x - 2 * edge) / bar;
        top->SetSizeDelta({width, 80});
        if (Node* n = top->Find("btn_daily_bonus")) n->SetAnchoredPosition({-width / 2 + 60, 0});
        if (Node* n = top->Find("btn_settings")) n->SetAnchoredPosition({width / 2 - 60, 0});
    }
    for (const char* name : {"layout_buttons", "layout_buttons_background"})
        if (Node* n = b->Find(name)) {
            Place(n, {0.5f, 0}, {0.5f, 0}, {0, edge});
            n->SetLocalScale({bar, bar, 1});
        }
    if (Node* n = b->Find("layout_buttons_background")) {
        n->SetSizeDelta({size.x / bar + 20, 200});
        n->SetAnchoredPosition({0, 0});
    }

    // The piles: foundations in two rows of two on one side of the columns, the stock above the waste on the
    // other; the right hand has the stock on the right, as on the phone.
    float column_top = size.y / 2 - edge - kTopBar * bar - 8;
    float origin_y = column_top - kCard.y / 2;
    float spare = size.x - 2 * kSide / s - SideBlocks() - kCard.x;
    float step = std::clamp(spare / 6, kColumnStep * 0.5f, kMaxColumnStep);
    float columns_width = 6 * step + kCard.x;
    float found_width = 2 * kCard.x + kPileGap, stock_width = kCard.x + kFanWidth;
    float total = found_width + kBlockGap + columns_width + kBlockGap + stock_width;
    float left = -total / 2;
    float found_x = right_hand ? left + found_width / 2 : -left - found_width / 2;
    float stock_x = right_hand ? -left - stock_width / 2 : left + stock_width / 2;
    float columns_x = right_hand ? left + found_width + kBlockGap + columns_width / 2
                                 : -left - found_width - kBlockGap - columns_width / 2;

    if (Node* columns = b->Find("normal_pokers")) {
        Place(columns, {0.5f, 0.5f}, {0.5f, 0.5f}, {columns_x, origin_y});
        columns->SetSizeDelta({columns_width, 240});
        for (size_t k = 0; k < board.normal_stacks.size(); ++k)
            Place(board.normal_stacks[k]->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {(float(k) - 3) * step, 0});
    }
    Node* row = b->Find("collect_next_layouts");
    if (!row) return;
    Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, origin_y});
    row->SetSizeDelta({total, 240});
    float pitch = kCard.y + kPileGap;
    if (Node* collect = row->Find("collect_layouts")) {
        EnableGroup(collect, false);
        Place(collect, {0.5f, 0.5f}, {0.5f, 0.5f}, {found_x, 0});
        collect->SetSizeDelta({found_width, 240});
        for (size_t k = 0; k < board.collect_stacks.size(); ++k) {
            float x = (k % 2 == 0 ? -1 : 1) * (kCard.x + kPileGap) / 2;
            Place(board.collect_stacks[k]->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -pitch * float(k / 2)});
        }
    }
    if (Node* next = row->Find("next_layouts")) {
        EnableGroup(next, false);
        Place(next, {0.5f, 0.5f}, {0.5f, 0.5f}, {stock_x, 0});
        next->SetSizeDelta({stock_width, 240});
        if (board.next_hide_stack) Place(board.next_hide_stack->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
        if (board.next_open_stack) Place(board.next_open_stack->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -pitch});
    }
}

void TableLayout::Settle(SolitaireBoard& board) {
    if (!board.node()->Find("layout_buttons/booster_magic")) return;
    float safety = board.ColumnSafety();
    auto in_hands = [](engine::Node* pile, const std::vector<NormalPoker*>& pokers) {
        for (auto* p : pokers)
            if (p->node()->parent() != pile) return true;
        return false;
    };
    for (auto* column : board.normal_stacks) {
        int down = 0, up = 0;
        for (auto* p : column->current_pokers) (p->poker_opening ? up : down)++;
        float before = column->UpdateSize(down, up);
        column->StartSafetyZone(safety);
        // A run being dragged stays with the finger; its column is laid out again when the drag ends.
        if (column->UpdateSize(down, up) != before && !in_hands(column->node(), column->current_pokers))
            column->RevokePokers();
    }
}

}  // namespace cardeloom
