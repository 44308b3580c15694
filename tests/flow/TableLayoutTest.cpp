// The table at desktop and phone window sizes through the whole game: everything inside the window, cards big
// enough, piles apart, a tap where a card is drawn hits it; resizes in the middle of a drag and of a flight
// leave every card in a legal place; the right hand mirrors the landscape table.
#include <cmath>
#include <tuple>

#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/ui/Graphic.h"
#include "flow/FlowFixture.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalPoker.h"
#include "table/NormalStack.h"
#include "table/TableFixture.h"
#include "table/TableLayout.h"
#include "table/TableRecord.h"

namespace {

using cardeloom::DefaultStack;
using cardeloom::NormalPoker;
using engine::Node;
using engine::Rect;
using engine::Vec2;

// A full column (six face down, king to ace), a drawable waste, and a black queen that fits a red king.
cardeloom::SolitaireStart FullColumnBoard() {
    return cardeloom::SavedLayout({{-27, -28, -29, -30, -31, -32, 13, 25, 11, 23, 9, 21, 7, 19, 5, 17, 3, 15, 1},
                                   {-33, 34},
                                   {35},
                                   {36},
                                   {37},
                                   {38},
                                   {-39, 26}},
                                  {}, {40, 41, 42});
}

Rect ScreenRect(const Node* n) {
    Rect r = n->LocalRect();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
        engine::Vec3 p = n->TransformPoint({c.x, c.y, 0});
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b, float slack = 1) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

class TableLayoutTest : public FlowFixture {
protected:
    void StartOn(int w, int h, const cardeloom::SolitaireStart& start = FullColumnBoard()) {
        harness->Resize(w, h);
        Launch();
        Play()->StartPlay(start, {});
        ASSERT_TRUE(RunUntilPlayable());
        harness->RunSeconds(6);  // past the greetings
    }

    std::vector<DefaultStack*> Piles() {
        std::vector<DefaultStack*> out(Board()->normal_stacks.begin(), Board()->normal_stacks.end());
        out.insert(out.end(), Board()->collect_stacks.begin(), Board()->collect_stacks.end());
        out.push_back(Board()->next_open_stack);
        out.push_back(Board()->next_hide_stack);
        return out;
    }

    NormalPoker* Card(int number) {
        for (auto* pile : Piles())
            for (auto* p : pile->current_pokers)
                if (p->poker_number == number) return p;
        return nullptr;
    }

    static Vec2 Visible(const NormalPoker* card) { return card->node()->TransformPoint({0, 100, 0}).xy(); }

    NormalPoker* HitAt(Vec2 at) {
        auto* g = engine::Raycast(harness->world(), engine::Screen::main(), at);
        for (Node* n = g ? g->node() : nullptr; n; n = n->parent())
            if (auto* p = n->GetComponent<NormalPoker>()) return p;
        return nullptr;
    }

    // Every card once, each in its pile's node, columns face down then a descending run of alternating
    // colours, foundations by suit from the ace, and everything drawn inside the window.
    void ExpectLegalBoard() {
        std::vector<int> seen(53, 0);
        const engine::Screen& screen = engine::Screen::main();
        for (auto* pile : Piles()) {
            NormalPoker* below = nullptr;
            for (auto* p : pile->current_pokers) {
                ++seen[size_t(p->poker_number)];
                EXPECT_EQ(p->node()->parent(), pile->node()) << "card " << p->poker_number << " is off its pile";
                Rect r = ScreenRect(p->node());
                EXPECT_GE(r.x, -1);
                EXPECT_GE(r.y, -1);
                EXPECT_LE(r.x + r.width, screen.width + 1) << "card " << p->poker_number;
                EXPECT_LE(r.y + r.height, screen.height + 1) << "card " << p->poker_number;
                if (auto* column = dynamic_cast<cardeloom::NormalStack*>(pile);
                    column && below && below->poker_opening) {
                    EXPECT_TRUE(p->poker_opening);
                    EXPECT_TRUE(below->LinkPoker(p)) << below->poker_number << " under " << p->poker_number;
                    EXPECT_LT(p->node()->localPosition().y, below->node()->localPosition().y);
                }
                below = p;
            }
        }
        for (int n = 1; n <= 52; ++n) EXPECT_EQ(seen[size_t(n)], 1) << "card " << n;
    }
};

class TableLayoutSizes : public TableLayoutTest, public ::testing::WithParamInterface<std::tuple<int, int, float>> {};

TEST_P(TableLayoutSizes, EverythingFitsCardsAreLargeNothingOverlapsAndTapsHitTheDrawnCard) {
    auto [w, h, fraction] = GetParam();
    StartOn(w, h);
    EXPECT_EQ(engine::Screen::main().width, w);

    std::vector<Rect> piles;
    for (auto* pile : Piles()) {
        Rect r = ScreenRect(pile->node());
        EXPECT_GE(r.x, -1) << pile->node()->name();
        EXPECT_LE(r.x + r.width, w + 1) << pile->node()->name();
        EXPECT_GE(r.y, -1) << pile->node()->name();
        EXPECT_LE(r.y + r.height, h + 1) << pile->node()->name();
        EXPECT_GE(r.height, fraction * h) << pile->node()->name() << " is too small to read";
        for (const Rect& other : piles) EXPECT_FALSE(Overlap(r, other)) << pile->node()->name() << " overlaps a pile";
        piles.push_back(r);
    }
    // The full column ends above the buttons, and no pile lies under the counters or the buttons.
    Node* buttons = Play()->node()->Find("main_canvas/root/solitaire_board/layout_buttons");
    Node* counters = Play()->node()->Find("main_canvas/root/solitaire_board/default_layouts/mode_layouts");
    ASSERT_TRUE(buttons && counters);
    Rect last = ScreenRect(Board()->normal_stacks[0]->Top()->node());
    for (Node* b : buttons->children()) {
        if (!b->activeInHierarchy() || !b->GetComponent<engine::Graphic>()) continue;
        Rect br = ScreenRect(b);
        EXPECT_FALSE(Overlap(last, br)) << "the full column runs into " << b->name();
        for (const Rect& p : piles) EXPECT_FALSE(Overlap(p, br)) << "a pile lies under " << b->name();
    }
    for (Node* c : counters->children())
        for (const Rect& p : piles) EXPECT_FALSE(Overlap(p, ScreenRect(c))) << "a pile lies under " << c->name();

    for (auto* column : Board()->normal_stacks)
        for (auto* p : column->current_pokers)
            if (p->poker_opening) {
                EXPECT_EQ(HitAt(Visible(p)), p) << "tap at card " << p->poker_number;
            }
    NormalPoker* waste_top = Board()->next_open_stack->Top();
    EXPECT_EQ(HitAt(waste_top->node()->position().xy()), waste_top);
    ExpectLegalBoard();
}

INSTANTIATE_TEST_SUITE_P(Windows, TableLayoutSizes,
                         ::testing::Values(std::tuple{1280, 720, 0.18f}, std::tuple{1920, 1080, 0.18f},
                                           std::tuple{2560, 1080, 0.18f}, std::tuple{720, 1280, 0.1f}));

TEST_F(TableLayoutTest, ResizingMidDragAndMidFlightLeavesALegalBoard) {
    StartOn(1280, 720);
    auto* events = engine::EventSystem::current();
    NormalPoker* queen = Card(38);
    ASSERT_TRUE(queen);
    Vec2 from = Visible(queen);
    events->PointerDown(0, from);
    harness->RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
        events->PointerMove(0, from + Vec2{0, -6.f * i});
        harness->RunFrames(1);
    }
    // The window turns to portrait with the card in the hand, and the card follows the finger on.
    harness->Resize(720, 1280);
    harness->RunFrames(3);
    NormalPoker* king = Card(26);
    Vec2 to = king->node()->position().xy();  // the queen hangs below the finger, well within the drop reach
    Vec2 now = from + Vec2{0, -60};
    for (int i = 1; i <= 20; ++i) {
        events->PointerMove(0, now + (to - now) * (float(i) / 20));
        harness->RunFrames(1);
    }
    events->PointerUp(0, to);
    harness->RunSeconds(1);
    ExpectLegalBoard();
    EXPECT_EQ(queen->node()->parent(), Board()->normal_stacks[6]->node()) << "the drop found the king after the turn";

    // Back to the queen's own move by a tap, and a turn to landscape while she flies.
    harness->RunSeconds(0.5);
    ASSERT_TRUE(harness->Tap(Play()->node()->Find("main_canvas/root/solitaire_board/layout_buttons/btn_undo")));
    harness->RunSeconds(1);
    ASSERT_EQ(queen->node()->parent(), Board()->normal_stacks[5]->node());
    events->PointerDown(0, Visible(queen));
    harness->RunFrames(1);
    events->PointerUp(0, Visible(queen));
    harness->RunFrames(6);  // mid-flight
    harness->Resize(1920, 1080);
    harness->RunSeconds(1);
    ExpectLegalBoard();
    EXPECT_EQ(queen->node()->parent(), Board()->normal_stacks[6]->node());
    Vec2 q = queen->node()->position().xy(), k = Card(26)->node()->position().xy();
    EXPECT_NEAR(q.x, k.x, 1) << "the queen landed on her column in the new layout";
    EXPECT_LT(q.y, k.y);
}

TEST_F(TableLayoutTest, TheRightHandPutsTheStockOnTheRightAndTheLeftHandMirrorsIt) {
    StartOn(1280, 720);
    auto stock_x = [&] { return Board()->next_hide_stack->node()->position().x; };
    auto foundation_x = [&] { return Board()->collect_stacks[0]->node()->position().x; };
    auto middle_x = [&] { return Board()->normal_stacks[3]->node()->position().x; };
    ASSERT_TRUE(cardeloom::TableRecord::Get().right_hand_mode_setting);
    EXPECT_GT(stock_x(), middle_x());
    EXPECT_LT(foundation_x(), middle_x());
    cardeloom::TableRecord::Get().right_hand_mode_setting = false;
    Board()->UpdateRightHand();
    harness->RunSeconds(0.5);
    EXPECT_LT(stock_x(), middle_x());
    EXPECT_GT(foundation_x(), middle_x());
    ExpectLegalBoard();
}

TEST(TableLayoutScale, AFullColumnFitsTheHeightAndThePilesTheWidth) {
    // 16:9 is limited by the width of nine piles, an ultra-wide window by the height of a full column.
    float wide = cardeloom::TableLayout::LandscapeScale({1920, 1080});
    float ultra = cardeloom::TableLayout::LandscapeScale({2560, 1080});
    float square = cardeloom::TableLayout::LandscapeScale({1090, 1080});
    EXPECT_GT(wide, 0.95f);
    EXPECT_GT(ultra, wide);
    EXPECT_LT(square, wide);
    EXPECT_GT(square, 0.5f);
}

}  // namespace
