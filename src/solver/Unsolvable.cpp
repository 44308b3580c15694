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

// The sharp test looks at every card, as every card has to move some time: a card in a column leaves the card it
// lies on, a talon card leaves the talon. A set of cards none of which can do so before another of the set has is
// stuck for good, and the deal is lost: the first of them to move would have needed another to move before it. A
// card is covered while the card on it is in the set: it is never exposed. The ways each card has:
// - Face down: it needs to be exposed first, then a way as below.
// - The base of a face-up run, or a column's bottom card: home (exposed, and every lower card of its suit can
//   go home: none is covered or in the set), or onto a parent, the run riding along. A parent can be used when it
//   is on a foundation (it can come down), in the talon and not in the set, or in a column and not covered. A
//   king needs an empty column instead: one is empty, or none of its face-down cards and not its run's base is in
//   the set (the rest of a run may be carried off on its base); a king at a column's bottom has nowhere else to go
//   (a whole column moved into an empty one changes nothing, as columns are alike).
// - A face-up card on another of its run: home, or onto that card's twin (the only other parent), its run riding.
// - A talon card: home or onto a parent or, a king, into an empty column; in draw three one no drawing reaches
//   from here waits until another talon card has left. As a parent it can be used only once it can be laid on a
//   column: one that can only go home is no parent (the first card of the set, or of those talon cards, to move
//   would again have needed another to move first).
// The set is found as the plain test's is, from every card down; a pass also lets the cards under a freed one go
// in turn, and a suit's cards go home in turn up to its lowest blocked one, which reaches the same set in fewer passes.
bool DeadEnd(const State& s) {
    uint8_t below[53] = {};  // the card each column card lies on
    uint64_t down = 0, high_kings = 0, talon = 0, unreached = 0, column_cards[7] = {}, anchors[7] = {};
    uint64_t covered = 0;  // while every card is in the set: each card with another on it
    for (int c = 0; c < 7; ++c)
        for (int i = 0; i < s.len[c]; ++i) {
            const int card = s.cards[c][i];
            const uint64_t bit = 1ull << card;
            column_cards[c] |= bit;
            if (i > 0) below[card] = s.cards[c][i - 1];
            if (i + 1 < s.len[c]) covered |= bit;
            if (i < s.down[c]) down |= bit;
            if (i <= s.down[c]) anchors[c] |= bit;
            if (i > 0 && Rank(card) == 13) high_kings |= bit;
        }
    if (s.talon_size) {
        uint32_t seen = 0;
        for (int q = s.pos; !(seen & (1u << q)); q = NextSlot(s, q)) seen |= 1u << q;
        for (int q = 1; q <= s.talon_size; ++q) {
            const uint64_t bit = 1ull << s.talon[q - 1];
            talon |= bit;
            if (Rank(s.talon[q - 1]) == 13) high_kings |= bit;
            if (!(seen & (1u << q))) unreached |= bit;
        }
    }
    uint64_t stuck = talon;
    for (int c = 0; c < 7; ++c) stuck |= column_cards[c];
    uint64_t no_column = talon;  // talon cards that cannot be laid on a column (some may still go home)
    // A suit's ranks as bits 0..12.
    auto suit_bits = [](uint64_t cards, int suit) { return static_cast<uint32_t>(cards >> (suit * 13 + 1)) & 0x1FFFu; };
    auto place = [](uint32_t bits, int suit) { return static_cast<uint64_t>(bits & 0x1FFFu) << (suit * 13 + 1); };
    while (true) {
        bool empties = false;
        for (int c = 0; c < 7; ++c) empties |= !(anchors[c] & stuck);
        // Parents that can be used, on foundations too; a card lying on one of its parents covers it while in the set.
        const uint64_t usable = ~(covered | no_column);
        const uint32_t black = suit_bits(usable, 0) | suit_bits(usable, 2);
        const uint32_t red = suit_bits(usable, 1) | suit_bits(usable, 3);
        // Home is shut above the suit's lowest card that cannot go there yet: a covered one, or a talon card
        // that waits for another to leave first. Every card below it can go home in turn.
        const bool talon_moves = (talon & ~stuck) != 0;
        const uint64_t no_home = talon_moves ? covered : covered | (stuck & unreached);
        uint64_t open = empties ? high_kings : 0, home = 0;  // the ways onto a column, and home if exposed
        for (int suit = 0; suit < 4; ++suit) {
            const uint32_t blocked = suit_bits(no_home, suit);
            const uint32_t shut = blocked ? ~((blocked & (0u - blocked)) * 2 - 1) : 0u;
            home |= place(~shut, suit);
            open |= place((suit & 1 ? black : red) >> 1, suit);
        }
        // A covered card keeps only its ways onto a column, and none if face down.
        const uint64_t exposed_way = open | home;
        uint64_t freed = stuck & ((exposed_way & ~covered) | (open & covered & ~down));
        uint64_t laid = no_column & open;
        if (!talon_moves) freed &= ~unreached, laid &= ~unreached;
        if (!freed && !laid) return stuck != 0;
        stuck &= ~freed;
        no_column &= ~laid;
        // A freed card uncovers the one under it, which may go at once, and so on down the column.
        for (freed &= ~talon; freed; freed &= freed - 1) {
            for (int card = std::countr_zero(freed); below[card];) {
                const uint64_t under = 1ull << below[card];
                covered &= ~under;
                if (!(stuck & exposed_way & under)) break;
                stuck &= ~under;
                card = below[card];
            }
        }
    }
}

}  // namespace solver::search
