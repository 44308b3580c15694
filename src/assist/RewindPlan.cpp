// Undoing the history on plain card lists: each entry reversed the way its Undo reverses it on the piles,
// without touching the board, and the layout taken at every action marker.
#include "assist/RewindPlan.h"

#include <algorithm>
#include <cstdlib>

#include "table/DefaultStack.h"
#include "table/NormalPoker.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"

namespace cardeloom {
namespace {

// Pile positions as the stored history names them: 0 waste, 1 stock, 2..5 foundations, 6..12 columns.
constexpr int kWaste = 0, kStock = 1, kFirstFoundation = 2, kFirstColumn = 6, kPiles = 13;
using Piles = std::vector<std::vector<int>>;

// Copies a layout into 13 fixed slots. Missing foundations or columns leave their slots empty and
// surplus ones would be dropped, but HistoryPositions comes here only after ToPosition has refused
// a layout with too many.
Piles PilesOf(const SolitaireStart& s) {
    Piles piles(kPiles);
    piles[kWaste] = s.next_open_pokers;
    piles[kStock] = s.next_hide_pokers;
    for (size_t f = 0; f < s.collect_pokers.size() && f < 4; ++f) piles[kFirstFoundation + f] = s.collect_pokers[f];
    for (size_t c = 0; c < s.normal_pokers.size() && c < 7; ++c) piles[kFirstColumn + c] = s.normal_pokers[c];
    return piles;
}

// The reverse of PilesOf. The iterator ranges are half-open, so slots 2 to 5 become the
// foundations and 6 to 12 the columns. The draw mode is handed in because the piles do not carry
// it.
SolitaireStart LayoutOf(const Piles& piles, bool draw_three) {
    SolitaireStart s;
    s.three_hand_mode_setting = draw_three;
    s.next_open_pokers = piles[kWaste];
    s.next_hide_pokers = piles[kStock];
    s.collect_pokers.assign(piles.begin() + kFirstFoundation, piles.begin() + kFirstColumn);
    s.normal_pokers.assign(piles.begin() + kFirstColumn, piles.end());
    return s;
}

// Compares absolute values, so a card is found face up or face down. A card that is not in the
// pile leaves it unchanged.
void Remove(std::vector<int>& pile, int card) {
    auto it = std::find_if(pile.begin(), pile.end(), [card](int v) { return std::abs(v) == card; });
    if (it != pile.end()) pile.erase(it);
}

// Cards put back on a column were face up when they left it; the stock keeps no faces.
void Append(Piles& piles, int pile, int card) { piles[pile].push_back(card); }

// Works in place on the caller's piles, which must outlive it. Entries have to arrive newest
// first, since each reversal expects the piles as that entry left them.
class PlainUndo {
public:
    PlainUndo(const SolitaireBoard& board, Piles& piles) : piles_(piles) {
        // A stack's place in this list becomes its index into piles_, so the list must keep the
        // order of the pile constants above.
        const auto list = StepBufferSystem::PilePositions(&board);
        for (size_t i = 0; i < list.size(); ++i) index_.emplace_back(list[i], static_cast<int>(i));
    }

    // False when the entry names a pile that is not on this board.
    bool Undo(const IStepBuffer& entry) {
        if (auto* e = dynamic_cast<const StackBuffer*>(&entry))
            return Move({e->normal_poker}, e->start_default_poker, e->next_default_poker);
        if (auto* e = dynamic_cast<const StacksBuffer*>(&entry))
            return Move(e->normal_pokers, e->start_default_poker, e->next_default_poker);
        // Turns the card face down again by negating it, 17 becoming -17. Only a positive match
        // counts, so a card that is already face down stays so.
        if (auto* e = dynamic_cast<const OpenPokerBuffer*>(&entry)) {
            for (int c = kFirstColumn; c < kPiles; ++c)
                for (int& v : piles_[c])
                    if (e->normal_poker && v == e->normal_poker->poker_number) v = -v;
            return true;
        }
        // Turning a pile over reverses it, so the stock goes back onto the waste from its end: a
        // stock of 3, 8, 20 adds 20, 8, 3.
        if (dynamic_cast<const ShuffleBuffer*>(&entry)) {
            auto& stock = piles_[kStock];
            piles_[kWaste].insert(piles_[kWaste].end(), stock.rbegin(), stock.rend());
            stock.clear();
        }
        return true;  // markers and score entries move no card
    }

private:
    int PileOf(const DefaultStack* pile) const {
        for (const auto& [p, i] : index_)
            if (p == pile) return i;
        return -1;
    }

    // Both piles are looked up before anything changes. A null card stops the move halfway, which
    // is bearable because HistoryPositions takes no further layout after a false.
    bool Move(const std::vector<NormalPoker*>& cards, const DefaultStack* from, const DefaultStack* to) {
        const int source = PileOf(from), target = PileOf(to);
        if (source < 0 || target < 0) return false;
        for (const NormalPoker* card : cards) {
            if (!card) return false;
            Remove(piles_[target], card->poker_number);
            Append(piles_, source, card->poker_number);
        }
        return true;
    }

    Piles& piles_;
    std::vector<std::pair<const DefaultStack*, int>> index_;
};

}  // namespace

std::optional<solver::Position> RewindPlan::ToPosition(const SolitaireStart& layout) {
    solver::Position p;
    p.draw_three = layout.three_hand_mode_setting;
    if (layout.normal_pokers.size() > 7 || layout.collect_pokers.size() > 4) return std::nullopt;
    for (size_t c = 0; c < layout.normal_pokers.size(); ++c) {
        int down = 0;
        for (int v : layout.normal_pokers[c]) {
            // Counts only the unbroken run of face-down cards at the start of the column: for -5,
            // -9, 12, -3 the count is 2, because at -3 three cards are already stored.
            if (v < 0 && down == static_cast<int>(p.columns[c].size())) ++down;
            p.columns[c].push_back(std::abs(v));
        }
        p.face_down[c] = down;
    }
    for (const auto& pile : layout.collect_pokers) {
        // The foundation is filed under the suit of its top card, not under the pile's place, and
        // the rank alone stands for the cards below. An empty pile leaves its suit at the default.
        if (pile.empty()) continue;
        const int top = std::abs(pile.back());
        if (top < 1 || top > 52) return std::nullopt;
        p.foundation[solver::Suit(top)] = solver::Rank(top);
    }
    p.waste = layout.next_open_pokers;
    p.stock = layout.next_hide_pokers;
    return p;
}

std::vector<solver::Position> RewindPlan::HistoryPositions(const SolitaireBoard& board) {
    std::vector<solver::Position> out;
    const SolitaireStart now = board.Layout();
    auto first = ToPosition(now);
    if (!first || !board.step_buffer_system) return out;
    out.push_back(*first);
    Piles piles = PilesOf(now);
    PlainUndo undo(board, piles);
    const auto& history = board.step_buffer_system->step_buffers;
    // Going backwards, a marker is met after its action's entries have been reversed, so the
    // layout taken there is the one before that action. Marker, move, turn, marker, move gives
    // three positions, the present one included.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        // Stopping early keeps the positions found so far. They have no gap, so an index still
        // equals the number of undo presses.
        if (!*it || !undo.Undo(**it)) return out;
        if (!dynamic_cast<const UserStepBuffer*>(it->get())) continue;
        auto position = ToPosition(LayoutOf(piles, now.three_hand_mode_setting));
        if (!position) return out;
        out.push_back(*position);
    }
    return out;
}

}  // namespace cardeloom
