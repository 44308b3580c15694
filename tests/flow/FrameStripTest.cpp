// Every card movement of the table is seen while it happens: the real frame loop steps at 60 Hz, every frame
// is drawn offscreen, and the moving card's own pixels must show, on top, between its start and its end.
#include <numeric>

#include "engine/input/EventSystem.h"
#include "flow/FlowFixture.h"
#include "flow/FrameStrip.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/TableFixture.h"

namespace {

using cardeloom::FrameStrip;
using cardeloom::GameData;
using cardeloom::NormalPoker;
using cardeloom::SavedLayout;

class FrameStripTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Half the phone's size keeps every drawn frame cheap; the layout scales with it.
        engine::DisplayInfo display;
        display.width = display.safe_width = 540;
        display.height = display.safe_height = 960;
        harness = std::make_unique<engine::testing::Harness>(1.0 / 60, display);
        Launch();
    }

    void PlayLayout(const cardeloom::SolitaireStart& start) {
        cardeloom::MySolitaireHelper::PlayNormalSoltaireLevel(start);
        ASSERT_TRUE(RunUntilPlayable());
        harness->RunSeconds(1.0);
    }

    engine::Node* Card(int number) {
        for (auto* p : harness->world().FindObjectsOfType<NormalPoker>())
            if (p->poker_number == number && !p->IsDestroying()) return p->node();
        return nullptr;
    }
    std::string BoardPath(const std::string& inside) {
        return Play()->node()->Path() + "/main_canvas/root/solitaire_board/" + inside;
    }
    engine::Node* Stock() { return harness->Find(BoardPath("collect_next_layouts/next_layouts/next_hide_pokers")); }
    engine::Vec2 At(engine::Node* n) { return harness->ScreenPoint(n); }
    // A press and release on the node; the frames are the strip's.
    void TapInto(FrameStrip& strip, engine::Node* n) {
        auto* events = engine::EventSystem::current();
        engine::Vec2 p = At(n);
        events->PointerDown(0, p);
        strip.Step();
        events->PointerUp(0, p);
        strip.Step();
    }
    // A drag by the finger, watched frame by frame, then the release.
    void DragInto(FrameStrip* strip, engine::Node* card, engine::Vec2 to, int steps = 24, bool release = true) {
        auto* events = engine::EventSystem::current();
        engine::Vec2 from = card->TransformPoint({0, 90, 0}).xy();
        auto step = [&] { strip ? strip->Step() : harness->RunFrames(1); };
        events->PointerDown(0, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            events->PointerMove(0, from + (to - from) * (float(i) / steps));
            step();
        }
        if (!release) return;
        events->PointerUp(0, to);
        step();
    }
};

TEST_F(FrameStripTest, TapToFoundationUndoAndRefusedDrop) {
    // Column 0 holds the ace of suit 0; column 1 a queen no other pile takes.
    PlayLayout(SavedLayout({{-30, 1}, {-31, 12}, {-32, 45}}));
    {
        FrameStrip strip(*harness, Card(1), "tap to foundation");
        TapInto(strip, Card(1));
        strip.Settle();
        strip.ExpectSeenOnItsWay();
    }
    harness->RunSeconds(0.6);
    {
        FrameStrip strip(*harness, Card(1), "undo");
        TapInto(strip, harness->Find(BoardPath("layout_buttons/btn_undo")));
        strip.Settle();
        strip.ExpectSeenOnItsWay();
    }
    harness->RunSeconds(0.6);
    {
        engine::Vec2 away = At(Card(12)) + engine::Vec2{60, -420};
        DragInto(nullptr, Card(12), away, 24, false);
        // Watched from the release: the queen flies home.
        FrameStrip strip(*harness, Card(12), "refused drop");
        engine::EventSystem::current()->PointerUp(0, away);
        strip.Settle();
        strip.ExpectSeenOnItsWay(3);
    }
}

TEST_F(FrameStripTest, DragAndDropOntoAColumn) {
    // The red queen (card 25) goes onto the black king (card 13) of column 2.
    PlayLayout(SavedLayout({{-30, 25}, {-31, 7}, {-32, 13}}));
    engine::Node* queen = Card(25);
    // Let go to the right of the king and above it, so the queen has a way to fly into the column.
    engine::Vec2 release = At(Card(13)) + engine::Vec2{60, 50};
    {
        FrameStrip held(*harness, queen, "drag");
        DragInto(&held, queen, release, 30, false);
        held.ExpectSeenOnItsWay(10, 0.45f);
    }
    FrameStrip drop(*harness, queen, "drop");
    engine::EventSystem::current()->PointerUp(0, release);
    drop.Settle();
    drop.ExpectSeenOnItsWay();
    EXPECT_EQ(queen->parent(), Card(13)->parent()) << "the queen landed on the king's column";
}

TEST_F(FrameStripTest, DrawAndRecycle) {
    PlayLayout(SavedLayout({{-30, 1}}, {}, {}, {40, 41}));
    {
        FrameStrip strip(*harness, Card(41), "draw");
        TapInto(strip, Card(41));
        strip.Settle();
        strip.ExpectSeenOnItsWay();
    }
    harness->RunSeconds(0.6);
    // Draw the rest, then recycle the waste; the waste's bottom card becomes the stock's top.
    while (!FlowFixture::Board()->next_hide_stack->current_pokers.empty()) {
        ASSERT_TRUE(harness->Tap(FlowFixture::Board()->next_hide_stack->current_pokers.back()->node()));
        harness->RunSeconds(0.4);
    }
    // The waste's bottom card becomes the stock's top, drawn above the others on the way.
    engine::Node* bottom = FlowFixture::Board()->next_open_stack->current_pokers.front()->node();
    FrameStrip strip(*harness, bottom, "recycle");
    TapInto(strip, Stock());
    strip.Settle();
    strip.ExpectSeenOnItsWay();
}

TEST_F(FrameStripTest, DealFromTheStock) {
    std::vector<int> list(52);
    std::iota(list.begin(), list.end(), 1);
    cardeloom::SolitaireStart deal(list);
    cardeloom::MySolitaireHelper::PlayNormalSoltaireLevel(deal);
    harness->RunFrames(2);
    // The last tableau card dealt is the top of the last column; it stays uncovered.
    engine::Node* last = nullptr;
    ASSERT_TRUE(harness->RunUntil([&] {
        auto* board = FlowFixture::Board();
        if (!board || board->normal_stacks.size() < 7 || board->normal_stacks[6]->current_pokers.size() != 7) return false;
        last = board->normal_stacks[6]->current_pokers.back()->node();
        return last->GetComponent<NormalPoker>()->Alpha() > 0.5f;
    }, 5));
    // Every card now waits at the stock; the last one leaves 27 × 0.018 s later.
    FrameStrip strip(*harness, last, "deal");
    strip.Settle(2.0);
    strip.ExpectSeenOnItsWay();
}

TEST_F(FrameStripTest, AutoCollectInFastMode) {
    GameData::Get().fast_mode_setting = true;
    PlayLayout(SavedLayout({{-30, 1}, {-31, 2}, {-32, 45}}));
    FrameStrip strip(*harness, Card(2), "auto-collect");
    ASSERT_TRUE(harness->Tap(Card(1)));
    strip.Settle(2.0);
    strip.ExpectSeenOnItsWay();
    EXPECT_TRUE(FlowFixture::Board()->collect_stacks[0]->Contains(Card(2)->GetComponent<NormalPoker>()));
}

TEST_F(FrameStripTest, FinishingAndVictory) {
    std::vector<std::vector<int>> foundations(4);
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 11; ++r) foundations[size_t(s)].push_back(13 * s + r);
    // Queens on the table, each on a king: every tableau card is face up, so the finish panel shows.
    PlayLayout(SavedLayout({{26, 12}, {39, 25}, {52, 38}, {13, 51}}, foundations));
    engine::Node* skip = harness->Find(BoardPath("skip_background/btn_skip"));
    ASSERT_TRUE(skip && skip->activeInHierarchy()) << "no finish panel";
    {
        FrameStrip strip(*harness, Card(12), "finishing");
        TapInto(strip, skip);
        strip.Settle(2.0);
        strip.ExpectSeenOnItsWay();
    }
    // The victory sends the foundation cards round the table; the last one set off lies on top of the others.
    engine::Node* last = Card(52);
    ASSERT_TRUE(harness->RunUntil([&] { return last->parent()->name() == "solitaire_board"; }, 5));
    FrameStrip strip(*harness, last, "victory");
    strip.Steps(12);
    strip.ExpectSeenOnItsWay();
}

}  // namespace
