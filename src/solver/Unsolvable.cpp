// A card that is face down, or the base of a column's face-up run, can only leave its column under its own
// power: nothing below it can carry it. Such a card (neither ace nor king) needs a place to go: its
// foundation predecessor home (and with it every lower card of its suit), or one of its two parents exposed. If every
// such place lies under another card of the same kind, and so on around a closed set, no card of the set can ever move
// first, and the deal is lost. The set is found as a fixed point: start with every candidate, drop each one that has a
// way out, repeat until nothing changes.
#include "solver/Unsolvable.h"

namespace solver::search {
namespace {

struct Place {
    int8_t column = -1;  // -1: not in the tableau (talon or foundation)
    int8_t index = 0;
};

}  // namespace

bool Deadlocked(const State& s) {
    Place where[53];
    bool stuck[53] = {};
    for (int c = 0; c < 7; ++c)
        for (int i = 0; i < s.len[c]; ++i) {
            const int card = s.cards[c][i];
            where[card] = Place{static_cast<int8_t>(c), static_cast<int8_t>(i)};
            const int rank = Rank(card);
            // Face-up cards above the run's base ride along with it, so only the base and the cards under
            // it depend on their own way out.
            if (i > s.down[c] || rank == 1 || rank == 13) continue;
            if (s.found[Suit(card)] == rank - 1) continue;
            stuck[card] = true;
        }
    // The highest index of a stuck card in each column; a card below it is covered.
    int8_t top[7];
    auto covered = [&](int card) {
        const Place p = where[card];
        return p.column >= 0 && top[p.column] > p.index;
    };
    bool changed = true;
    bool any = false;
    while (changed) {
        changed = false;
        any = false;
        for (int c = 0; c < 7; ++c) {
            top[c] = -1;
            for (int i = s.len[c] - 1; i >= 0; --i)
                if (stuck[s.cards[c][i]]) {
                    top[c] = static_cast<int8_t>(i);
                    break;
                }
        }
        for (int card = 1; card <= 52; ++card) {
            if (!stuck[card]) continue;
            const int suit = Suit(card), rank = Rank(card);
            // The cards of the suit below it are not all home (else the card is not a candidate); they can
            // still come home unless one of them is buried. Parents on a foundation can come back down, and
            // talon cards can be dealt.
            bool way_out = true;
            for (int below = suit * 13 + s.found[suit] + 1; below < card && way_out; ++below) way_out = !covered(below);
            for (int other : {(suit + 1) % 4, (suit + 3) % 4}) {
                const int parent = other * 13 + rank + 1;
                way_out |= s.found[other] >= rank + 1 || !covered(parent);
            }
            if (way_out) {
                stuck[card] = false;
                changed = true;
            } else {
                any = true;
            }
        }
    }
    return any;
}

}  // namespace solver::search
