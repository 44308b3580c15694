// A dragged card stays under the same point of the finger from the press to the release, in every pile that
// drags, also when a fast mouse covers the way in two or three large steps.
#include <string>

#include "TableFixture.h"

namespace cardeloom {
namespace {

class DragFollowTest : public TableTest {
protected:
    engine::Vec2 At(const NormalPoker* card) { return h.ScreenPoint(card->node()); }

    // Presses at from and moves to to in equal steps, one frame each, without lifting. Once the card has
    // left its pile it must keep the offset it had from the finger at the press.
    void DragAndMeasure(const NormalPoker* card, engine::Vec2 from, engine::Vec2 to, int steps) {
        auto* events = engine::EventSystem::current();
        engine::Vec2 grab = At(card) - from;
        events->PointerDown(0, from);
        h.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::Vec2 finger = from + (to - from) * (float(i) / steps);
            events->PointerMove(0, finger);
            h.RunFrames(1);
            if (engine::Vec2::Distance(finger, from) <= DefaultStack::kDragThreshold) continue;
            engine::Vec2 off = At(card) - finger;
            EXPECT_NEAR(off.x, grab.x, 0.5f) << "step " << i << " of " << steps;
            EXPECT_NEAR(off.y, grab.y, 0.5f) << "step " << i << " of " << steps;
        }
    }
};

struct PileCase {
    const char* name;
    int card;    // the card grabbed
    int target;  // the card it is dropped on
    int steps;
};
void PrintTo(const PileCase& c, std::ostream* os) { *os << c.name; }

class DragFollowPiles : public DragFollowTest, public ::testing::WithParamInterface<PileCase> {
protected:
    // Column 0 holds a run 7-19 over 21, the waste shows 20, foundation 0 holds the first suit from
    // the ace to the six; 47, 34 and 46 in columns 3, 4 and 5 take the grabbed cards.
    void SetUp() override {
        DragFollowTest::SetUp();
        Start(SavedLayout({{-30, 21, 7, 19}, {}, {}, {-35, 47}, {-36, 34}, {-37, 46}}, {{1, 2, 3, 4, 5, 6}}, {20}));
    }
};

TEST_P(DragFollowPiles, TheCardStaysUnderTheFingerAndDropsWhereItIsLetGo) {
    const PileCase& c = GetParam();
    NormalPoker* card = Card(c.card);
    NormalPoker* target = Card(c.target);
    ASSERT_TRUE(card && target);
    DefaultStack* target_pile = nullptr;
    for (auto* column : board->normal_stacks)
        if (column->Contains(target)) target_pile = column;
    ASSERT_TRUE(target_pile);
    // Grab the card by the part left visible and let go with that point a little below the target's centre,
    // so the card ends over the target whatever its grab point was.
    engine::Vec2 from = VisibleOf(card);
    engine::Vec2 to = At(target) + (from - At(card)) + engine::Vec2{0, -40};
    DragAndMeasure(card, from, to, c.steps);
    engine::EventSystem::current()->PointerUp(0, to);
    h.RunFrames(2);
    Settle();
    EXPECT_TRUE(target_pile->Contains(card)) << c.name;
    EXPECT_TRUE(board->disable_system->Available());
}

INSTANTIATE_TEST_SUITE_P(Piles, DragFollowPiles,
                         ::testing::Values(PileCase{"column_run_2", 7, 47, 2}, PileCase{"column_run_3", 7, 47, 3},
                                           PileCase{"waste_2", 20, 34, 2}, PileCase{"waste_3", 20, 34, 3},
                                           PileCase{"foundation_2", 6, 46, 2}, PileCase{"foundation_3", 6, 46, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fast release often arrives in the same frame as the last move: the drop is judged where the finger let
// go, not where it was a frame earlier.
TEST_F(DragFollowTest, AReleaseInTheFrameOfTheLastMoveDropsThere) {
    Start(SavedLayout({{-30, 19}, {}, {}, {-31, 7}}));
    NormalPoker* card = Card(19);
    engine::Vec2 from = At(card);
    engine::Vec2 to = At(Card(7)) + engine::Vec2{0, -40};
    auto* events = engine::EventSystem::current();
    events->PointerDown(0, from);
    h.RunFrames(1);
    events->PointerMove(0, from + engine::Vec2{0, -40});
    h.RunFrames(1);
    events->PointerMove(0, from + engine::Vec2{0, -80});
    h.RunFrames(1);
    events->PointerMove(0, to);
    events->PointerUp(0, to);
    h.RunFrames(2);
    Settle();
    EXPECT_EQ(Numbers(Column(3)), (std::vector<int>{-31, 7, 19}));
}

// The harness's own drag with two large steps lands the card on the column it is dragged to.
TEST_F(DragFollowTest, AHarnessDragInTwoStepsLandsOnTheTarget) {
    Start(SavedLayout({{-30, 19}, {}, {}, {-31, 7}}));
    ASSERT_TRUE(h.Drag(Card(19)->node(), At(Card(7)) + engine::Vec2{0, -40}, 2));
    Settle();
    EXPECT_EQ(Numbers(Column(3)), (std::vector<int>{-31, 7, 19}));
    EXPECT_EQ(Numbers(Column(0)), std::vector<int>{30});
}

}  // namespace
}  // namespace cardeloom
