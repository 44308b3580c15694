// Every card movement of the table is seen while it happens: the real frame loop steps at 60 Hz, every frame
// is drawn offscreen, and the moving card's own pixels must show, on top, between its start and its end.
#include <fstream>
#include <functional>
#include <numeric>

#include "engine/fx/ParticleSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "flow/FrameStrip.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/PokerMotion.h"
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
    {
        // The landing's burst of the suit's own particles is drawn over the foundation.
        engine::Node* pile = FlowFixture::Board()->collect_stacks[0]->node();
        engine::Node* burst = pile->Find("effect_poker_suit_0");
        ASSERT_NE(burst, nullptr) << "no suit burst where the ace landed";
        auto systems = burst->GetComponentsInChildren<engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        harness->RunFrames(3);
        engine::OffscreenRenderer off;
        off.Render(harness->world(), engine::Screen::main());
        engine::Pixels with = off.Read();
        for (auto* ps : systems) ps->SetEnabled(false);
        off.Render(harness->world(), engine::Screen::main());
        engine::Pixels without = off.Read();
        for (auto* ps : systems) ps->SetEnabled(true);
        int changed = 0;
        for (size_t i = 0; i + 3 < with.rgba.size(); i += 4)
            changed += std::abs(int(with.rgba[i]) - int(without.rgba[i])) > 40;
        EXPECT_GT(changed, 400) << "the burst draws nothing";
        harness->RunSeconds(1.5);
        EXPECT_EQ(pile->Find("effect_poker_suit_0"), nullptr) << "the burst is not removed once its particles are done";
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
        // Held, the queen rises off the table: a little larger, with a soft shadow under it.
        EXPECT_NEAR(queen->localScale().x, cardeloom::PokerMotion::kLiftScale, 0.001f);
        engine::Node* shadow = queen->Find(cardeloom::PokerMotion::kLiftShadow);
        ASSERT_TRUE(shadow && shadow->activeInHierarchy());
        EXPECT_EQ(shadow->GetSiblingIndex(), 0) << "the shadow is drawn under the card";
    }
    FrameStrip drop(*harness, queen, "drop");
    engine::EventSystem::current()->PointerUp(0, release);
    drop.Settle();
    drop.ExpectSeenOnItsWay();
    EXPECT_EQ(queen->parent(), Card(13)->parent()) << "the queen landed on the king's column";
    EXPECT_FLOAT_EQ(queen->localScale().x, 1.f);
    EXPECT_EQ(queen->Find(cardeloom::PokerMotion::kLiftShadow), nullptr);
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
    ASSERT_TRUE(harness->RunUntil(
        [&] {
            auto* board = FlowFixture::Board();
            if (!board || board->normal_stacks.size() < 7 || board->normal_stacks[6]->current_pokers.size() != 7)
                return false;
            last = board->normal_stacks[6]->current_pokers.back()->node();
            return last->GetComponent<NormalPoker>()->Alpha() > 0.5f;
        },
        5));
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

// Pixels of a label's text: the frame drawn with and without the text, compared inside the label's rect.
int TextPixels(engine::testing::Harness& h, engine::Label* label) {
    engine::OffscreenRenderer off;
    auto& screen = engine::Screen::main();
    off.Render(h.world(), screen);
    engine::Pixels with = off.Read();
    engine::Color colour = label->color;
    label->color.a = 0;
    off.Render(h.world(), screen);
    engine::Pixels without = off.Read();
    label->color = colour;
    engine::Rect local = label->node()->LocalRect();
    engine::Vec2 a = label->node()->TransformPoint({local.x, local.y, 0}).xy();
    engine::Vec2 b = label->node()->TransformPoint({local.x + local.width, local.y + local.height, 0}).xy();
    int count = 0;
    for (int y = int(std::min(a.y, b.y)); y < int(std::max(a.y, b.y)); ++y)
        for (int x = int(std::min(a.x, b.x)); x < int(std::max(a.x, b.x)); ++x)
            count += cardeloom::ColourDistance(with.At(x, y), without.At(x, y)) > 0.2f;
    return count;
}

TEST_F(FrameStripTest, HintGhostSlidesWithItsLabel) {
    // Two hints: the ace goes home, and the red six goes onto the black seven.
    PlayLayout(SavedLayout({{-30, 1}, {-31, 19}, {-32, 7}}));
    ASSERT_TRUE(harness->Tap(harness->Find(BoardPath("layout_buttons/btn_hint"))));
    engine::Node* ghost = nullptr;
    ASSERT_TRUE(
        harness->RunUntil([&] { return (ghost = harness->Find(BoardPath("hint_clone_object/hint_poker"))); }, 1));
    auto* label = harness->Find(BoardPath("hint_background_ui/label"))->GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "Move 1/2");
    {
        FrameStrip strip(*harness, ghost, "hint ghost");
        strip.Steps(12);  // the ghost waits 0.15 s over its card before it slides
        EXPECT_GT(TextPixels(*harness, label), 150) << "no text on the hint's label mid-hint";
        engine::Node* bar = harness->Find(BoardPath("hint_background_ui"));
        engine::Vec2 text_at = At(label->node()), bar_at = At(bar);
        EXPECT_LT(std::fabs(text_at.y - bar_at.y), 10.f) << "the label is off its panel";
        engine::Node* stop = harness->Find(BoardPath("stop_hint_button"));
        ASSERT_TRUE(stop && stop->activeInHierarchy());
        strip.Settle();
        strip.ExpectSeenOnItsWay();
    }
    ASSERT_TRUE(harness->RunUntil([&] { return label->text == "Move 2/2"; }, 2)) << label->text;
    ASSERT_TRUE(
        harness->RunUntil([&] { return (ghost = harness->Find(BoardPath("hint_clone_object/hint_poker"))); }, 1));
    FrameStrip second(*harness, ghost, "second hint ghost");
    second.Settle();
    second.ExpectSeenOnItsWay();
    EXPECT_GT(TextPixels(*harness, label), 150);
}

// A frame shrunk by a whole factor (box filter), keeping only its top rows.
engine::Pixels Shrink(const engine::Pixels& p, int by, int keep_rows) {
    engine::Pixels out;
    out.width = p.width / by;
    out.height = std::min(p.height / by, keep_rows);
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < by; ++dy)
                    for (int dx = 0; dx < by; ++dx)
                        sum += p.rgba[(size_t(y * by + dy) * p.width + x * by + dx) * 4 + c];
                out.rgba[(size_t(y) * out.width + x) * 4 + c] = uint8_t(sum / (by * by));
            }
    return out;
}

// Rows of equally wide frames side by side, one PNG; rows may differ in height.
bool WriteSheet(const std::vector<std::vector<engine::Pixels>>& rows, const std::string& file) {
    const int gap = 6, w = rows[0][0].width;
    size_t per_row = 0;
    int sheet_h = -gap;
    for (auto& row : rows) {
        per_row = std::max(per_row, row.size());
        sheet_h += row[0].height + gap;
    }
    const int sheet_w = int(per_row) * (w + gap) - gap;
    std::vector<uint8_t> rgba(size_t(sheet_w) * sheet_h * 4, 255);
    int top = 0;
    for (auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c)
            for (int y = 0; y < row[c].height; ++y)
                std::copy_n(row[c].rgba.begin() + size_t(y) * w * 4, size_t(w) * 4,
                            rgba.begin() + (size_t(top + y) * sheet_w + c * (w + gap)) * 4);
        top += row[0].height + gap;
    }
    auto png = engine::EncodePng(sheet_w, sheet_h, rgba.data());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(out);
}

// Draws the picture strip of the common movements for the documentation when CARDELOOM_STRIP_PNG names
// the file: a tap to a foundation, a draw, the draw's undo and a hint, one row each.
TEST_F(FrameStripTest, PictureStripOfTheCommonMoves) {
    const char* file = std::getenv("CARDELOOM_STRIP_PNG");
    if (!file || !*file) GTEST_SKIP() << "set CARDELOOM_STRIP_PNG to draw the strip";
    PlayLayout(SavedLayout({{-30, 1}, {-31, 12}, {-32, 2}}, {}, {}, {41}));
    harness->RunSeconds(3.0);  // the mode message has left
    std::vector<std::vector<engine::Pixels>> sheet;
    // Every step-th frame of the movement, shrunk by half; the moves show the table's upper part only.
    auto watch = [&](engine::Node* card, const char* what, int frames, int step, int keep_rows,
                     const std::function<void(FrameStrip&)>& act) {
        FrameStrip strip(*harness, card, what);
        strip.Keep(true);
        act(strip);
        strip.Steps(frames);
        sheet.emplace_back();
        for (size_t i = 0; i < strip.kept().size() && sheet.back().size() < 6; i += size_t(step))
            sheet.back().push_back(Shrink(strip.kept()[i], 2, keep_rows));
        harness->RunSeconds(0.6);
    };
    watch(Card(1), "tap", 16, 3, 200, [&](FrameStrip& s) { TapInto(s, Card(1)); });
    watch(Card(41), "draw", 16, 3, 200, [&](FrameStrip& s) { TapInto(s, Card(41)); });
    watch(Card(41), "undo", 16, 3, 200,
          [&](FrameStrip& s) { TapInto(s, harness->Find(BoardPath("layout_buttons/btn_undo"))); });
    ASSERT_TRUE(harness->Tap(harness->Find(BoardPath("layout_buttons/btn_hint"))));
    engine::Node* ghost = nullptr;
    ASSERT_TRUE(
        harness->RunUntil([&] { return (ghost = harness->Find(BoardPath("hint_clone_object/hint_poker"))); }, 1));
    watch(ghost, "hint", 48, 9, 480, [](FrameStrip&) {});
    ASSERT_TRUE(WriteSheet(sheet, file));
}

}  // namespace
