// A headless play screen with a real board, started from a small saved layout, and a player's hand: taps
// and drags injected through the pointer dispatcher at the cards' places on screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <vector>

#include "assist/TableAssists.h"
#include "engine/input/EventSystem.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"
#include "table/PlayTableBuilder.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {

// Columns bottom first (negative = face down). Cards not placed anywhere go to the bottom of the stock in
// descending order, so they are drawn last.
inline SolitaireStart SavedLayout(std::vector<std::vector<int>> columns, std::vector<std::vector<int>> foundations = {},
                                  std::vector<int> waste = {}, std::vector<int> stock = {}) {
    return SolitaireStart::FromPiles(std::move(columns), std::move(foundations), std::move(waste), std::move(stock));
}

class TableTest : public ::testing::Test {
public:
    void SetUp() override {
        TableRecord::Reset();
        TableSound::ClearPlayed();
        RegisterAssistComponents();
        ThemeHelper::Install();
        scene = PlayTableBuilder::Build(h.world());
        board = PlayTableBuilder::BoardOf(scene);
        h.RunFrames(1);
    }
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        TableRecord::Reset();
    }

    void Start(const SolitaireStart& start) {
        board->StartBoard(scene, start, [this](SolitaireResult r) { results.push_back(r); });
        ASSERT_TRUE(h.RunUntil([&] { return board->Available(); }, 10));
        Settle();
    }
    // Lets animations and the short locks run out.
    void Settle(double seconds = 0.6) { h.RunSeconds(seconds); }

    NormalStack* Column(int k) { return board->normal_stacks[size_t(k)]; }
    CollectStack* Foundation(int k) { return board->collect_stacks[size_t(k)]; }
    NextOpenStack* Waste() { return board->next_open_stack; }
    NextHideStack* Stock() { return board->next_hide_stack; }

    static engine::Vec2 ScreenOf(const engine::Node* n) { return n->position().xy(); }
    // A point near the card's top edge: the part a card lying on it in a column leaves visible.
    static engine::Vec2 VisibleOf(const NormalPoker* card) { return card->node()->TransformPoint({0, 100, 0}).xy(); }
    static std::vector<int> Numbers(const DefaultStack* pile) {
        std::vector<int> out;
        for (auto* p : pile->current_pokers) out.push_back(p->poker_opening ? p->poker_number : -p->poker_number);
        return out;
    }
    NormalPoker* Card(int number) {
        for (auto* p : StepBufferSystem::CardPositions(board))
            if (p->poker_number == number) return p;
        return nullptr;
    }

    void TapAt(engine::Vec2 at) {
        auto* events = engine::EventSystem::current();
        events->PointerDown(0, at);
        h.RunFrames(1);
        events->PointerUp(0, at);
        h.RunFrames(1);
    }
    void Tap(const NormalPoker* card) { TapAt(VisibleOf(card)); }
    void TapStock() { TapAt(ScreenOf(Stock()->node())); }

    // Presses at from, moves there in small steps (as a finger does: the card lags by the drag threshold),
    // and holds or lifts the finger.
    void Drag(engine::Vec2 from, engine::Vec2 to, bool lift = true, int steps = 30) {
        auto* events = engine::EventSystem::current();
        events->PointerDown(0, from);
        h.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            events->PointerMove(0, from + (to - from) * (float(i) / steps));
            h.RunFrames(1);
        }
        if (!lift) return;
        events->PointerUp(0, to);
        h.RunFrames(2);
    }
    int Played(const std::string& key) const {
        auto& all = TableSound::Played();
        return int(std::count(all.begin(), all.end(), key));
    }

    engine::testing::Harness h;
    engine::Node* scene = nullptr;
    SolitaireBoard* board = nullptr;
    std::vector<SolitaireResult> results;
};

}  // namespace cardeloom
