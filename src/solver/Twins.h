// Runs that can move between twin cards. A face-up run whose base X lies on a face-up card Y can move onto
// Y's twin Y' (same rank and colour) whenever Y' is a column's exposed card, and straight back: the two
// positions reach each other in one move, so they win or lose together. Such a pair is a site. Sites never
// disturb each other (moving X's run exposes Y and covers Y', and neither belongs to another site), so
// a position's sites are the same in every position its sites reach: 2^k positions with k sites form one
// class. The complete search keeps a class under one key, the position with every such run on the lower-
// numbered twin, and expands it as a whole: the first member's moves, and each other member's moves that
// touch a card only it exposes (any other move leads to the same class as from the first member).
#pragma once
#include <cstdint>

#include "solver/SearchState.h"

namespace solver::search {

constexpr int kMaxSites = 4;  // positions with more sites are searched one by one

inline int Twin(int card) { return card <= 26 ? card + 26 : card - 26; }

// The move that carries the run based on `card` over to its twin, if `card` lies on a site.
// A column's face-up cards fall one rank a card from its base, so each column has one place `card` can be.
inline bool SiteMove(const State& s, int card, Candidate& move) {
    const int rank = Rank(card);
    for (int c = 0; c < 7; ++c) {
        if (!s.len[c]) continue;
        const int i = s.down[c] + Rank(s.cards[c][s.down[c]]) - rank;
        if (i > s.down[c] && i < s.len[c] && s.cards[c][i] == card) {
            const int twin = Twin(s.cards[c][i - 1]);
            for (int t = 0; t < 7; ++t)
                if (s.len[t] && s.cards[t][s.len[t] - 1] == twin) {
                    move = Candidate{MoveKind::ColumnToColumn,
                                     static_cast<int8_t>(c),
                                     static_cast<int8_t>(t),
                                     static_cast<int8_t>(s.len[c] - i),
                                     -1,
                                     0};
                    return true;
                }
            return false;
        }
    }
    return false;
}

// The base cards of the position's sites, up to kMaxSites + 1, from the cards under them (SiteBelows);
// `holding`: each column's face-up cards that lie under another card (see Parts), to skip the columns with none.
inline int Sites(const State& s, uint64_t belows, const uint64_t (&holding)[7], int8_t* bases) {
    int count = 0;
    for (int c = 0; c < 7; ++c)
        for (int i = s.down[c] + 1; (belows & holding[c]) && i < s.len[c]; ++i)
            if ((belows >> s.cards[c][i - 1]) & 1) {
                bases[count++] = static_cast<int8_t>(s.cards[c][i]);
                if (count > kMaxSites) return count;
            }
    return count;
}

// A position's key and sites column by column, so that a child recomputes only the columns (and the talon)
// its move changed.
struct Parts {
    uint64_t hash[7];     // ColumnHash
    uint64_t holding[7];  // the column's face-up cards that lie under another card
    uint64_t talon;       // TalonHash
};

inline void ColumnParts(const State& s, int c, Parts& parts) {
    parts.hash[c] = ColumnHash(s, c);
    uint64_t holding = 0;
    for (int i = s.down[c]; i + 1 < s.len[c]; ++i) holding |= 1ull << s.cards[c][i];
    parts.holding[c] = holding;
}

inline void MakeParts(const State& s, Parts& parts) {
    for (int c = 0; c < 7; ++c) ColumnParts(s, c, parts);
    parts.talon = TalonHash(s);
}

// `parts` were those of the position that the `count` steps led to `s`; afterwards they are those of `s`.
inline void RefreshParts(const State& s, const Move* steps, size_t count, Parts& parts) {
    unsigned columns = 0;
    bool talon = false;
    for (size_t i = 0; i < count; ++i) {
        const Move& step = steps[i];
        switch (step.kind) {
            case MoveKind::ColumnToColumn: columns |= 1u << step.from | 1u << step.to; break;
            case MoveKind::ColumnToFoundation: columns |= 1u << step.from; break;
            case MoveKind::WasteToColumn: columns |= 1u << step.to, talon = true; break;
            case MoveKind::FoundationToColumn: columns |= 1u << step.to; break;
            default: talon = true; break;
        }
    }
    for (; columns; columns &= columns - 1) ColumnParts(s, std::countr_zero(columns), parts);
    if (talon) parts.talon = TalonHash(s);
}

inline uint64_t Key(const Parts& parts) {
    uint64_t columns = 0;
    for (int c = 0; c < 7; ++c) columns += parts.hash[c];
    return KeyOfHashes(columns, parts.talon);
}

// Bit `card` set: that card lies on a site, face up under a run, with its twin a column's exposed card.
inline uint64_t SiteBelows(const State& s, const Parts& parts) {
    uint64_t twin_exposed = 0, holding = 0;
    for (int t = 0; t < 7; ++t) {
        if (s.len[t]) twin_exposed |= 1ull << Twin(s.cards[t][s.len[t] - 1]);
        holding |= parts.holding[t];
    }
    return twin_exposed & holding;
}

// How many sites, counted up to kMaxSites + 1.
inline int CountSites(uint64_t belows) {
    int sites = 0;
    for (; belows && sites <= kMaxSites; belows &= belows - 1) ++sites;
    return sites;
}

// The class's key: every site's run moved onto the lower-numbered twin. A position with more than
// kMaxSites sites keeps its own key. `sites_below`: SiteBelows(s); `parts`: the position's.
inline uint64_t ClassKey(const State& s, uint64_t sites_below, const Parts& parts) {
    // A site with the run on the higher-numbered twin (suits 2 and 3, cards 27..52) moves to the lower.
    constexpr uint64_t kHigher = ((1ull << 26) - 1) << 27;
    if (!(sites_below & kHigher) || CountSites(sites_below) > kMaxSites) return Key(parts);
    // The sites stay the same whichever moves first, so each higher one moves once, and only the columns
    // they touch are hashed again.
    State t = s;
    unsigned touched = 0;
    for (uint64_t higher = sites_below & kHigher; higher; higher &= higher - 1) {
        const int below = std::countr_zero(higher), twin = Twin(below);
        int from = -1, i = -1, to = -1;
        for (int c = 0; c < 7; ++c) {
            if (!t.len[c]) continue;
            const int at = t.down[c] + Rank(t.cards[c][t.down[c]]) - Rank(below);
            if (at >= t.down[c] && at + 1 < t.len[c] && t.cards[c][at] == below) from = c, i = at + 1;
            if (t.cards[c][t.len[c] - 1] == twin) to = c;
        }
        if (from < 0 || to < 0) continue;
        CopyRun(t.cards[to] + t.len[to], t.cards[from] + i, t.len[from] - i);
        t.len[to] = static_cast<uint8_t>(t.len[to] + t.len[from] - i);
        t.len[from] = static_cast<uint8_t>(i);
        touched |= 1u << from | 1u << to;
    }
    uint64_t columns = 0;
    for (int c = 0; c < 7; ++c) columns += (touched >> c) & 1 ? ColumnHash(t, c) : parts.hash[c];
    return KeyOfHashes(columns, parts.talon);
}

}  // namespace solver::search
