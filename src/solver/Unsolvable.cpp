// A card that is face down, or the base of a column's face-up run, can only leave its column under its own
// power: nothing below it can carry it. Such a card (neither ace nor king) needs a place to go: its
// foundation predecessor home (and with it every lower card of its suit), or one of its two parents exposed. If every
// such place lies under another card of the same kind, and so on around a closed set, no card of the set can ever move
// first, and the deal is lost. The set is found as a fixed point: start with every candidate, drop each one that has a
// way out, repeat until nothing changes.
// The sets are card bitmasks; each pass drops every card with a way out at once (the fixed point is the same
// in any order, as fewer stuck cards only ever cover less).
#include "solver/Unsolvable.h"

#include <bit>

namespace solver::search {

bool Deadlocked(const State& s) {
    uint64_t under[7][kMaxColumn];  // the cards below each index of a column
    uint8_t column_of[53], index_of[53];
    uint32_t stuck_at[7] = {};  // by index, the stuck cards of each column
    uint64_t stuck = 0;
    for (int c = 0; c < 7; ++c) {
        uint64_t below = 0;
        // Face-up cards above the run's base ride along with it, so only the base and the cards under
        // it depend on their own way out, and only what lies under those is asked about.
        for (int i = 0; i <= s.down[c] && i < s.len[c]; ++i) {
            const int card = s.cards[c][i];
            under[c][i] = below;
            below |= 1ull << card;
            column_of[card] = static_cast<uint8_t>(c);
            index_of[card] = static_cast<uint8_t>(i);
            const int rank = Rank(card);
            if (rank == 1 || rank == 13) continue;
            if (s.found[Suit(card)] == rank - 1) continue;
            stuck |= 1ull << card;
            stuck_at[c] |= 1u << i;
        }
    }
    while (stuck) {
        // A card below a column's highest stuck card is covered.
        uint64_t covered = 0;
        for (int c = 0; c < 7; ++c)
            if (stuck_at[c]) covered |= under[c][31 - std::countl_zero(stuck_at[c])];
        uint64_t freed = 0;
        for (uint64_t left = stuck; left; left &= left - 1) {
            const int card = std::countr_zero(left);
            const int suit = Suit(card), rank = Rank(card);
            // The cards of the suit below it are not all home (else the card is not a candidate); they can
            // still come home unless one of them is buried. Parents on a foundation can come back down, and
            // talon cards can be dealt.
            const uint64_t lower = ((1ull << card) - 1) & ~((1ull << (suit * 13 + s.found[suit] + 1)) - 1);
            bool way_out = !(lower & covered);
            for (int other : {(suit + 1) % 4, (suit + 3) % 4}) {
                const int parent = other * 13 + rank + 1;
                way_out |= s.found[other] >= rank + 1 || !((covered >> parent) & 1);
            }
            if (way_out) freed |= 1ull << card;
        }
        if (!freed) return true;
        stuck &= ~freed;
        for (; freed; freed &= freed - 1) {
            const int card = std::countr_zero(freed);
            stuck_at[column_of[card]] &= ~(1u << index_of[card]);
        }
    }
    return false;
}

}  // namespace solver::search
