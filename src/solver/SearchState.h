// The solver's compact search state and the moves on it: generation in a useful order, applying a
// move (recording the steps a player would make) and the safe automatic moves to the foundations.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/Position.h"

namespace solver::search {

constexpr int kMaxColumn = 20;  // six face-down cards under a full king-to-ace run, with room

// Position.h's card helpers as table look-ups: the searches ask them about every card they look at, and
// a division by 13 costs more than a load. Any int is safe to ask (only 1..52 give a card's answer).
struct CardTable {
    uint8_t suit[64];
    uint8_t rank[64];
};
constexpr CardTable MakeCardTable() {
    CardTable t{};
    for (int card = 1; card <= 52; ++card) {
        t.suit[card] = static_cast<uint8_t>(solver::Suit(card));
        t.rank[card] = static_cast<uint8_t>(solver::Rank(card));
    }
    return t;
}
inline constexpr CardTable kCards = MakeCardTable();
inline int Suit(int card) { return kCards.suit[card & 63]; }
inline int Rank(int card) { return kCards.rank[card & 63]; }
inline int Colour(int card) { return Suit(card) & 1; }

struct State {
    uint8_t cards[7][kMaxColumn];
    uint8_t len[7];
    uint8_t down[7];
    uint8_t found[4];
    // talon[0, pos) is the waste (bottom first), talon[pos, size) the stock in the order it is drawn.
    uint8_t talon[24];
    uint8_t talon_size;
    uint8_t pos;
    uint8_t draw;  // cards per draw: 1 or 3
};

// One candidate: a card move, where a talon move names the talon slot of the card it plays.
struct Candidate {
    MoveKind kind;
    int8_t from;
    int8_t to;
    int8_t count;
    int8_t slot;
    int16_t order;       // lower is tried first
    uint8_t member = 0;  // the complete search's member of a class of positions that it is made from
};

inline bool FoundationAccepts(const State& s, int card) { return s.found[Suit(card)] == Rank(card) - 1; }

// A card is safe to send home when no card that could still want to lie on it remains in play:
// both opposite-colour suits are past rank-1 and the other suit of its colour is past rank-2.
// Only a suit's next card can be safe; this says whether it is.
inline bool NextSafe(const uint8_t (&found)[4], int suit) {
    const int f = found[suit];  // the next card's rank - 1
    return f < 13 && (f <= 1 || (found[suit ^ 1] >= f && found[suit ^ 3] >= f && found[suit ^ 2] + 1 >= f));
}

inline bool SafeHome(const uint8_t (&found)[4], int card) {
    return found[Suit(card)] == Rank(card) - 1 && NextSafe(found, Suit(card));
}

inline void TakeFromColumn(State& s, int column, int count) {
    s.len[column] = static_cast<uint8_t>(s.len[column] - count);
    if (s.len[column] > 0 && s.len[column] == s.down[column]) --s.down[column];  // the exposed card turns up
}

inline uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

// The first `count` (at most 8) bytes of a row as one word.
inline uint64_t Word(const uint8_t* bytes, int count) {
    uint64_t w;
    std::memcpy(&w, bytes, 8);
    return count >= 8 ? w : count <= 0 ? 0 : w & ((1ull << (8 * count)) - 1);
}

// A column's cards with its length and hidden count. Bytes past a row's length are stale and masked off.
inline uint64_t ColumnHash(const State& s, int c) {
    const int len = s.len[c];
    uint64_t tail = 0;
    if (len > 16) std::memcpy(&tail, s.cards[c] + 16, 4), tail &= (1ull << (8 * (len - 16))) - 1;
    const uint64_t sizes = tail | (static_cast<uint64_t>(s.down[c]) << 40) | (static_cast<uint64_t>(len) << 32);
    return Mix((Word(s.cards[c], len) * 0x9E3779B97F4A7C15ull) ^
               (Word(s.cards[c] + 8, len - 8) * 0xC2B2AE3D27D4EB4Full) ^
               ((sizes + 0x165667B19E3779F9ull) * 0xD6E8FEB86659FD93ull));
}

// Columns are interchangeable, so the key adds their hashes; in draw one every talon position can
// reach every other, and in draw three the positions on the deal's grid are one position.
// `pos` stands for s.pos (the complete search asks about other talon positions of the same cards).
inline uint64_t TalonHash(const State& s, int pos) {
    if (s.draw == 1 || pos % 3 == 0 || pos == s.talon_size) pos = 0;
    const int size = s.talon_size;
    const uint64_t sizes = (static_cast<uint64_t>(pos) << 40) | (static_cast<uint64_t>(size) << 32);
    const uint64_t t = (Word(s.talon, size) * 0x9E3779B97F4A7C15ull) ^
                       (Word(s.talon + 8, size - 8) * 0xC2B2AE3D27D4EB4Full) ^
                       (Word(s.talon + 16, size - 16) * 0xD6E8FEB86659FD93ull) ^
                       ((sizes + 0x632BE59BD9B4E019ull) * 0x94D049BB133111EBull);
    return Mix(t);
}

inline uint64_t TalonHash(const State& s) { return TalonHash(s, s.pos); }

// The talon position one draw (or, at the end, a recycle) after `pos`.
inline int NextSlot(const State& s, int pos) {
    return pos == s.talon_size ? 0 : std::min<int>(pos + s.draw, s.talon_size);
}

inline uint64_t KeyOfHashes(uint64_t columns, uint64_t talon) {
    const uint64_t key = columns ^ talon;
    return key ? key : 1;
}

inline uint64_t Key(const State& s) {
    uint64_t columns = 0;
    for (int c = 0; c < 7; ++c) columns += ColumnHash(s, c);
    return KeyOfHashes(columns, TalonHash(s));
}

inline bool Won(const State& s) { return s.found[0] == 13 && s.found[1] == 13 && s.found[2] == 13 && s.found[3] == 13; }

inline bool Open(const State& s) {
    if (s.talon_size) return false;
    for (int c = 0; c < 7; ++c)
        if (s.down[c]) return false;
    return true;
}

inline void Push(std::vector<Move>& path, MoveKind kind, int from, int to, int count, int card) {
    path.push_back(Move{kind, static_cast<int8_t>(from), static_cast<int8_t>(to), static_cast<int8_t>(count),
                        static_cast<int8_t>(card)});
}

// Sends every column's exposed card home that `goes` accepts, in one pass over the columns; true when
// one moved.
template <typename Goes>
inline bool SendColumnTopsHome(State& s, std::vector<Move>& path, Goes goes) {
    bool moved = false;
    for (int c = 0; c < 7; ++c) {
        if (!s.len[c]) continue;
        const int card = s.cards[c][s.len[c] - 1];
        if (!goes(card)) continue;
        ++s.found[Suit(card)];
        TakeFromColumn(s, c, 1);
        Push(path, MoveKind::ColumnToFoundation, c, Suit(card), 1, card);
        moved = true;
    }
    return moved;
}

// With every card face up and the talon empty, each column is one descending run, so the lowest
// card left is always exposed and always fits its foundation.
inline void Finish(State& s, std::vector<Move>& path) {
    while (!Won(s)) SendColumnTopsHome(s, path, [&](int card) { return FoundationAccepts(s, card); });
}

constexpr uint64_t kKings = 1ull << 13 | 1ull << 26 | 1ull << 39 | 1ull << 52;

inline int FirstEmpty(const State& s) {
    for (int c = 0; c < 7; ++c)
        if (!s.len[c]) return c;
    return -1;
}

// Where each card lies when it is in play and can move soon: face up in a column or in the talon.
struct Available {
    bool card[53] = {};
    bool loose_king = false;  // a king that could fill an empty column usefully
};

inline Available Survey(const State& s) {
    Available a;
    for (int c = 0; c < 7; ++c)
        for (int i = s.down[c]; i < s.len[c]; ++i) {
            a.card[s.cards[c][i]] = true;
            if (Rank(s.cards[c][i]) == 13 && i > 0) a.loose_king = true;
        }
    for (int i = 0; i < s.talon_size; ++i) {
        a.card[s.talon[i]] = true;
        if (Rank(s.talon[i]) == 13) a.loose_king = true;
    }
    for (int c = 0; c < 7; ++c)
        if (s.down[c] && !a.loose_king)
            for (int i = 0; i < s.down[c]; ++i) a.loose_king |= Rank(s.cards[c][i]) == 13;
    return a;
}

// True when some card in play could be laid on `card` (opposite colour, one rank lower).
inline bool Wanted(const Available& a, int card) {
    const int rank = Rank(card);
    if (rank == 1) return false;
    const int suit = Suit(card);
    const int other1 = ((suit + 1) % 4) * 13 + rank - 1;
    const int other2 = ((suit + 3) % 4) * 13 + rank - 1;
    return a.card[other1] || a.card[other2];
}

// In the quick pass, moves that only shuffle face-up cards are kept when they serve something
// at once; the complete pass, which alone may prove a loss, keeps every move. With `touching` (a set of
// columns) only the moves off or onto those columns are made: no talon card goes home. With `bases_only` a
// column's cards move only as its whole face-up run.
inline void Generate(const State& s, std::vector<Candidate>& out, bool quick, int touching = -1,
                     bool bases_only = false) {
    const unsigned near = touching < 0 ? 0x7Fu : static_cast<unsigned>(touching);
    const int empty = FirstEmpty(s);
    Available available;
    if (quick) available = Survey(s);
    // The moves go to a local buffer first and into `out` in one copy: writes through the vector may alias `s`
    // for all the compiler knows, so it would load every card again after each one. At most 7 moves home,
    // 3 a column card (two parents and an empty column; 52 cards), 3 a talon slot (24) and 2 a foundation.
    constexpr int kMaxMoves = 7 + 3 * 52 + 3 * 24 + 2 * 4;
    alignas(Candidate) unsigned char storage[kMaxMoves * sizeof(Candidate)];
    Candidate* const moves = reinterpret_cast<Candidate*>(storage);
    int count_moves = 0;
    auto add = [&](MoveKind kind, int from, int to, int count, int slot, int order) {
        moves[count_moves++] = Candidate{kind,
                                         static_cast<int8_t>(from),
                                         static_cast<int8_t>(to),
                                         static_cast<int8_t>(count),
                                         static_cast<int8_t>(slot),
                                         static_cast<int16_t>(order)};
    };
    // Which columns take each card: the two cards of the other colour one rank below each top, and kings
    // for the first empty column (empty columns are alike).
    uint8_t takes[53] = {};
    // Bit r: some column takes a card of rank r. Bit card: a move may play that card (used for the talon).
    unsigned ranks = empty >= 0 ? 1u << 13 : 0u;
    uint64_t playable = empty >= 0 ? kKings : 0;
    for (int t = 0; t < 7; ++t) {
        if (!s.len[t]) continue;
        const int top = s.cards[t][s.len[t] - 1];
        const int rank = Rank(top);
        if (rank == 1) continue;
        const int suit = Suit(top);
        const int first = ((suit + 1) % 4) * 13 + rank - 1, second = ((suit + 3) % 4) * 13 + rank - 1;
        takes[first] |= static_cast<uint8_t>(1u << t);
        takes[second] |= static_cast<uint8_t>(1u << t);
        ranks |= 1u << (rank - 1);
        playable |= 1ull << first | 1ull << second;
    }
    for (int suit = 0; suit < 4; ++suit)
        if (s.found[suit] < 13) playable |= 1ull << (suit * 13 + s.found[suit] + 1);
    auto targets_of = [&](int card) -> unsigned {
        return Rank(card) == 13 ? (empty >= 0 ? 1u << empty : 0u) : takes[card];
    };
    for (int c = 0; c < 7; ++c) {
        if (!s.len[c]) continue;
        const int top = s.cards[c][s.len[c] - 1];
        const bool off = near & (1u << c);
        if (off && FoundationAccepts(s, top)) add(MoveKind::ColumnToFoundation, c, Suit(top), 1, -1, 25);
        // A face-up run falls one rank a card from its base, so only the ranks some column takes are looked at,
        // from the base up.
        const int base_rank = Rank(s.cards[c][s.down[c]]);
        unsigned look = ranks & ((2u << base_rank) - (1u << Rank(top)));
        if (bases_only) look &= 1u << base_rank;
        while (look) {
            const int rank = 31 - std::countl_zero(look);
            look &= ~(1u << rank);
            const int i = s.down[c] + base_rank - rank;
            const int card = s.cards[c][i];
            unsigned targets = takes[card] & ~(1u << c);
            // A whole column moved into an empty one changes nothing.
            if (rank == 13 && empty >= 0 && i > 0) targets |= 1u << empty;
            if (!off) targets &= near;
            if (!targets) continue;
            const int count = s.len[c] - i;
            const bool run_start = i == s.down[c];
            int order;
            if (run_start && s.down[c]) {
                order = 20 - s.down[c];  // uncover the deepest column first
            } else if (run_start) {
                if (quick && !available.loose_king) continue;
                order = 60;
            } else {
                const int below = s.cards[c][i - 1];
                if (quick && !FoundationAccepts(s, below) && !Wanted(available, below)) continue;
                order = 70;
            }
            for (unsigned t = targets; t; t &= t - 1)
                add(MoveKind::ColumnToColumn, c, std::countr_zero(t), count, -1, order);
        }
    }
    // Every talon card reachable by drawing (and recycling) from here, each slot once.
    auto talon_moves = [&](int q) {
        const int card = s.talon[q - 1];
        if (touching < 0 && FoundationAccepts(s, card)) add(MoveKind::WasteToFoundation, -1, Suit(card), 1, q, 30);
        // In draw one a talon card parked on a column must hold something; in draw three
        // taking it out also shifts which cards the next draws expose.
        const bool idle = quick && s.draw == 1 && Rank(card) != 13 && !Wanted(available, card);
        const unsigned targets = idle ? 0u : targets_of(card) & near;
        for (unsigned t = targets; t; t &= t - 1) add(MoveKind::WasteToColumn, -1, std::countr_zero(t), 1, q, 40);
    };
    if (s.talon_size && (touching < 0 || near) && s.draw == 1) {
        // Every slot is reachable in draw one, in the order pos, pos + 1, ..., the last, then 1, ..., pos - 1.
        uint32_t slots = 0;
        for (int i = 0; i < s.talon_size; ++i) slots |= static_cast<uint32_t>((playable >> s.talon[i]) & 1) << (i + 1);
        const uint32_t before = slots & ((1u << s.pos) - 1);
        for (uint32_t q = slots & ~before; q; q &= q - 1) talon_moves(std::countr_zero(q));
        for (uint32_t q = before; q; q &= q - 1) talon_moves(std::countr_zero(q));
    } else if (s.talon_size && (touching < 0 || near)) {
        uint32_t seen = 0;
        int q = s.pos;
        while (!(seen & (1u << q))) {
            seen |= 1u << q;
            if (q > 0 && ((playable >> s.talon[q - 1]) & 1)) talon_moves(q);
            q = NextSlot(s, q);
        }
    }
    for (int suit = 0; suit < 4; ++suit) {
        if (s.found[suit] < 2) continue;  // an ace on a column can hold nothing
        const int card = suit * 13 + s.found[suit];
        if (quick && !Wanted(available, card)) continue;
        const unsigned targets = targets_of(card) & near;
        if (!targets) continue;
        // A card that would be safe at home again goes straight back by itself: the move changes nothing.
        uint8_t found[4] = {s.found[0], s.found[1], s.found[2], s.found[3]};
        --found[suit];
        if (SafeHome(found, card)) continue;
        for (unsigned t = targets; t; t &= t - 1)
            add(MoveKind::FoundationToColumn, suit, std::countr_zero(t), 1, -1, 80);
    }
    out.insert(out.end(), moves, moves + count_moves);
}

// Copies a run of 1 to 16 cards as two overlapping fixed-size copies: a copy of variable size is a call.
inline void CopyRun(uint8_t* to, const uint8_t* from, int count) {
    if (count >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else {
        to[0] = from[0];
        to[count - 1] = from[count - 1];
        to[count / 2] = from[count / 2];
    }
}

inline void Apply(State& s, const Candidate& m, std::vector<Move>& path) {
    switch (m.kind) {
        case MoveKind::ColumnToFoundation: {
            const int card = s.cards[m.from][s.len[m.from] - 1];
            ++s.found[Suit(card)];
            TakeFromColumn(s, m.from, 1);
            Push(path, m.kind, m.from, m.to, 1, card);
            break;
        }
        case MoveKind::ColumnToColumn: {
            const int first = s.len[m.from] - m.count;
            const int card = s.cards[m.from][first];
            CopyRun(s.cards[m.to] + s.len[m.to], s.cards[m.from] + first, m.count);
            s.len[m.to] = static_cast<uint8_t>(s.len[m.to] + m.count);
            TakeFromColumn(s, m.from, m.count);
            Push(path, m.kind, m.from, m.to, m.count, card);
            break;
        }
        case MoveKind::WasteToColumn:
        case MoveKind::WasteToFoundation: {
            while (s.pos != m.slot) {
                if (s.pos == s.talon_size) {
                    s.pos = 0;
                    Push(path, MoveKind::Recycle, -1, -1, 0, 0);
                } else {
                    s.pos = static_cast<uint8_t>(std::min<int>(s.pos + s.draw, s.talon_size));
                    Push(path, MoveKind::Draw, -1, -1, 0, 0);
                }
            }
            const int card = s.talon[m.slot - 1];
            for (int i = m.slot; i < s.talon_size; ++i) s.talon[i - 1] = s.talon[i];
            --s.talon_size;
            --s.pos;
            if (m.kind == MoveKind::WasteToFoundation) ++s.found[Suit(card)];
            else s.cards[m.to][s.len[m.to]++] = static_cast<uint8_t>(card);
            Push(path, m.kind, -1, m.to, 1, card);
            break;
        }
        case MoveKind::FoundationToColumn: {
            const int card = m.from * 13 + s.found[m.from];
            --s.found[m.from];
            s.cards[m.to][s.len[m.to]++] = static_cast<uint8_t>(card);
            Push(path, m.kind, m.from, m.to, 1, card);
            break;
        }
        default: break;
    }
}

// The cards safe to send home now, as card bits.
inline uint64_t SafeCards(const uint8_t (&found)[4]) {
    uint64_t safe = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (NextSafe(found, suit)) safe |= 1ull << (suit * 13 + found[suit] + 1);
    return safe;
}

// Sends home every exposed card that is safe there. In draw one every talon card can be reached at any time,
// so with `talon` set the safe talon cards go home too; in draw three taking one out would change which
// cards later draws expose.
inline void AutoMoves(State& s, std::vector<Move>& path, bool talon = false) {
    talon = talon && s.draw == 1;
    bool moved = true;
    uint64_t safe = SafeCards(s.found);
    while (moved && safe) {
        moved = false;
        for (int c = 0; c < 7; ++c) {
            if (!s.len[c]) continue;
            const int card = s.cards[c][s.len[c] - 1];
            if (!((safe >> card) & 1)) continue;
            ++s.found[Suit(card)];
            TakeFromColumn(s, c, 1);
            Push(path, MoveKind::ColumnToFoundation, c, Suit(card), 1, card);
            safe = SafeCards(s.found);
            moved = true;
        }
        for (int i = 0; talon && safe && i < s.talon_size; ++i) {
            const int card = s.talon[i];
            if (!((safe >> card) & 1)) continue;
            Apply(s,
                  Candidate{MoveKind::WasteToFoundation, -1, static_cast<int8_t>(Suit(card)), 1,
                            static_cast<int8_t>(i + 1), 0},
                  path);
            safe = SafeCards(s.found);
            moved = true;
            --i;
        }
    }
}

inline bool Load(const Position& p, State& s) {
    std::array<int, 53> seen{};
    s = State{};
    s.draw = p.draw_three ? 3 : 1;
    for (int c = 0; c < 7; ++c) {
        const auto& column = p.columns[c];
        if (column.size() > kMaxColumn || p.face_down[c] < 0 || p.face_down[c] > static_cast<int>(column.size()))
            return false;
        if (!column.empty() && p.face_down[c] == static_cast<int>(column.size())) return false;
        // A column then never outgrows kMaxColumn: at most seven hidden cards under one proper run.
        if (p.face_down[c] > kMaxColumn - 13) return false;
        for (size_t i = p.face_down[c] + 1; i < column.size(); ++i)
            if (Colour(column[i]) == Colour(column[i - 1]) || Rank(column[i]) + 1 != Rank(column[i - 1])) return false;
        s.len[c] = static_cast<uint8_t>(column.size());
        s.down[c] = static_cast<uint8_t>(p.face_down[c]);
        for (size_t i = 0; i < column.size(); ++i) {
            if (column[i] < 1 || column[i] > 52) return false;
            ++seen[column[i]];
            s.cards[c][i] = static_cast<uint8_t>(column[i]);
        }
    }
    if (p.stock.size() + p.waste.size() > 24) return false;
    for (int card : p.waste) {
        if (card < 1 || card > 52) return false;
        ++seen[card];
        s.talon[s.talon_size++] = static_cast<uint8_t>(card);
    }
    s.pos = s.talon_size;
    for (auto it = p.stock.rbegin(); it != p.stock.rend(); ++it) {
        if (*it < 1 || *it > 52) return false;
        ++seen[*it];
        s.talon[s.talon_size++] = static_cast<uint8_t>(*it);
    }
    for (int suit = 0; suit < 4; ++suit) {
        if (p.foundation[suit] < 0 || p.foundation[suit] > 13) return false;
        s.found[suit] = static_cast<uint8_t>(p.foundation[suit]);
        for (int r = 1; r <= p.foundation[suit]; ++r) ++seen[suit * 13 + r];
    }
    for (int card = 1; card <= 52; ++card)
        if (seen[card] != 1) return false;
    return true;
}

}  // namespace solver::search
