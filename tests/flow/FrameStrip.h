// Watches one card through a movement frame by frame. Each frame is drawn offscreen three times: as it is,
// with every other card hidden (the card's own look at its place) and with every card hidden (the bare table).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"
#include "table/NormalPoker.h"

namespace cardeloom {

// A quad on screen: the corners of the card's largest picture, bottom-left first, counter-clockwise.
struct StripQuad {
    std::array<engine::Vec2, 4> corners{};
    bool found = false;
    const engine::Node* picture = nullptr;  // the node that draws it
    engine::Vec2 Centre() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }
    // The point at (u, v) in 0..1 across the quad, bilinear.
    engine::Vec2 At(float u, float v) const {
        engine::Vec2 bottom = corners[0] + (corners[1] - corners[0]) * u;
        engine::Vec2 top = corners[3] + (corners[2] - corners[3]) * u;
        return bottom + (top - bottom) * v;
    }
};

// The quad of the biggest visible picture below a node: the card's back or face, whichever shows.
inline StripQuad QuadOf(const engine::DrawList& list, const engine::Node* node) {
    StripQuad best;
    float best_area = 0;
    for (const auto& item : list.items) {
        if (item.kind != engine::DrawKind::Image || item.color.a <= 0.5f) continue;
        // Sibling cards share their paths, so the item's own node decides.
        auto* component = dynamic_cast<const engine::Component*>(item.source);
        const engine::Node* n = component ? component->node() : nullptr;
        while (n && n != node) n = n->parent();
        if (!n || component->node() == node) continue;
        engine::Rect b = item.Bounds();
        if (b.width * b.height <= best_area) continue;
        best_area = b.width * b.height;
        best.corners = item.corners;
        best.found = true;
        best.picture = component->node();
    }
    return best;
}

inline float ColourDistance(engine::Color a, engine::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

inline bool IsAncestor(const engine::Node* maybe, const engine::Node* n) {
    for (; n; n = n->parent())
        if (n == maybe) return true;
    return false;
}

class FrameStrip {
public:
    static constexpr int kGrid = 6;  // sample points per side of the card

    FrameStrip(engine::testing::Harness& h, engine::Node* card, std::string what)
        : h_(h), card_(card), what_(std::move(what)) {
        from_ = Sample().quad.Centre();
    }

    // One frame of the real loop, then the card is looked at.
    void Step() {
        h_.RunFrames(1);
        frames_.push_back(Sample());
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Steps until the card has moved and then rested for a while (no move, no turn, no scale) or the time is up.
    void Settle(double max_seconds = 1.5) {
        int still = 0;
        for (int i = 0; i < int(max_seconds * 60) && still < 6; ++i) {
            Step();
            const Frame& f = frames_.back();
            moved_ = moved_ || engine::Vec2::Distance(f.quad.Centre(), from_) > 20;
            bool same = frames_.size() > 1 &&
                        engine::Vec2::Distance(f.quad.Centre(), frames_[frames_.size() - 2].quad.Centre()) < 0.5f;
            still = moved_ && f.resting && same ? still + 1 : 0;
        }
    }

    // At min_instants frames or more between where the card started and where it rests, the card was drawn at
    // its computed place, nothing but the table lay over it, and it kept near its way. side_share: how far off
    // the straight way it may be, as a share of the way's length (a curved flight bends by a twentieth).
    void ExpectSeenOnItsWay(int min_instants = 3, float side_share = 0.2f) {
        ASSERT_FALSE(frames_.empty()) << what_;
        const Frame& rest = frames_.back();
        ASSERT_TRUE(rest.quad.found) << what_ << ": the card is not drawn at its end";
        engine::Vec2 way = rest.quad.Centre() - from_;
        float length = way.Length();
        ASSERT_GT(length, 20.f) << what_ << ": the card did not move";
        int seen = 0;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            ASSERT_TRUE(f.quad.found) << what_ << ": frame " << i << " draws no card";
            engine::Vec2 c = f.quad.Centre() - from_;
            float t = (c.x * way.x + c.y * way.y) / (length * length);
            if (t < 0.1f || t > 0.9f) continue;
            // A card halfway through its turn shows only its edge.
            float wide = engine::Vec2::Distance(f.quad.corners[0], f.quad.corners[1]);
            if (wide < 0.3f * engine::Vec2::Distance(f.quad.corners[0], f.quad.corners[3])) continue;
            std::string at = what_ + ": frame " + std::to_string(i) + " at " + std::to_string(t) + " of the way";
            EXPECT_LT(std::fabs(c.x * way.y - c.y * way.x) / length, side_share * length + 8)
                << at << " is off the way";
            EXPECT_GE(f.shown, 0.8f) << at << ": the card's pixels are not on screen";
            EXPECT_GE(f.on_top, 0.85f) << at << ": other cards cover it";
            ++seen;
        }
        EXPECT_GE(seen, min_instants) << what_ << ": too few frames on the way (" << frames_.size() << " stepped)";
    }

    // Keeps a copy of every frame drawn from now on, as it is (for a picture strip).
    void Keep(bool on) { keep_ = on; }
    const std::vector<engine::Pixels>& kept() const { return kept_; }

private:
    struct Frame {
        StripQuad quad;
        float shown = 0;       // share of sample points where the card alone differs from the bare table: it is drawn
        float on_top = 0;      // share of sample points that look as with the card alone: no other card covers it
        bool resting = false;  // not mid-turn and at full scale
    };

    // Draws the frame with the given cards' opacity set to 0, and puts the opacity back.
    engine::Pixels RenderHiding(const std::vector<engine::CanvasGroup*>& hide) {
        std::vector<float> alphas;
        for (auto* g : hide) {
            alphas.push_back(g->alpha);
            g->alpha = 0;
        }
        off_.Render(engine::BuildDrawList(h_.world(), engine::Screen::main()));
        for (size_t i = 0; i < hide.size(); ++i) hide[i]->alpha = alphas[i];
        return off_.Read();
    }

    Frame Sample() {
        Frame f;
        f.quad = QuadOf(engine::BuildDrawList(h_.world(), engine::Screen::main()), card_);
        if (!f.quad.found) return f;
        auto* poker = card_->GetComponent<NormalPoker>();
        float a = poker && poker->rotate_transform
                      ? std::fmod(std::fabs(poker->rotate_transform->localEulerAngles().y), 360.f)
                      : 0;
        f.resting =
            (a < 0.5f || std::fabs(a - 180) < 0.5f || a > 359.5f) && std::fabs(card_->localScale().x - 1) < 0.01f;

        std::vector<engine::CanvasGroup*> others, self;
        for (auto* p : h_.world().FindObjectsOfType<NormalPoker>()) {
            auto* g = p->node()->GetComponent<engine::CanvasGroup>();
            if (!g) continue;
            if (p->node() == card_) self.push_back(g);
            else if (!IsAncestor(p->node(), card_)) others.push_back(g);
        }
        engine::Pixels as_is = RenderHiding({});
        if (keep_) kept_.push_back(as_is);
        engine::Pixels alone = RenderHiding(others);
        others.insert(others.end(), self.begin(), self.end());
        engine::Pixels bare = RenderHiding(others);
        int shown = 0, on_top = 0, total = 0;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                engine::Vec2 p = f.quad.At(0.15f + 0.7f * i / (kGrid - 1), 0.15f + 0.7f * j / (kGrid - 1));
                int x = int(std::lround(p.x)), y = int(std::lround(p.y));
                ++total;
                shown += ColourDistance(alone.At(x, y), bare.At(x, y)) > 0.04f;
                on_top += ColourDistance(as_is.At(x, y), alone.At(x, y)) < 0.04f;
            }
        f.shown = float(shown) / float(total);
        f.on_top = float(on_top) / float(total);
        return f;
    }

    engine::testing::Harness& h_;
    engine::Node* card_;
    std::string what_;
    engine::Vec2 from_;
    std::vector<Frame> frames_;
    engine::OffscreenRenderer off_;
    bool moved_ = false;
    bool keep_ = false;
    std::vector<engine::Pixels> kept_;
};

}  // namespace cardeloom
