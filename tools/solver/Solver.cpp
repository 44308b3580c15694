// The search: a compact copyable state, move generation in a useful order, and an explicit-stack
// depth-first search so that long solutions never exhaust the thread's stack.
#include "solver/Solver.h"

#include <algorithm>
#include <array>

#include "solver/TranspositionTable.h"

namespace solver {
namespace {

constexpr int kMaxColumn = 32;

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
    int8_t order;  // lower is tried first
};

inline bool Accepts(const State& s, int column, int card) {
    if (s.len[column] == 0) return Rank(card) == 13;
    const int top = s.cards[column][s.len[column] - 1];
    return Colour(top) != Colour(card) && Rank(top) == Rank(card) + 1;
}

inline bool FoundationAccepts(const State& s, int card) { return s.found[Suit(card)] == Rank(card) - 1; }

// A card is safe to send home when no card that could still want to lie on it remains in play:
// both opposite-colour suits are past rank-1 and the other suit of its colour is past rank-2.
inline bool SafeHome(const State& s, int card) {
    const int suit = Suit(card), rank = Rank(card);
    if (s.found[suit] != rank - 1) return false;
    if (rank <= 2) return true;
    return s.found[suit ^ 1] >= rank - 1 && s.found[suit ^ 3] >= rank - 1 && s.found[suit ^ 2] >= rank - 2;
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

// Columns are interchangeable, so the key adds their hashes; in draw one every talon position can
// reach every other, and in draw three the positions on the deal's grid are one position.
uint64_t Key(const State& s) {
    uint64_t key = 0;
    for (int c = 0; c < 7; ++c) {
        uint64_t h = 0x9E3779B97F4A7C15ull + s.down[c] * 131u + s.len[c];
        for (int i = 0; i < s.len[c]; ++i) h = (h ^ s.cards[c][i]) * 0x100000001B3ull;
        key += Mix(h);
    }
    int pos = s.pos;
    if (s.draw == 1 || pos % 3 == 0 || pos == s.talon_size) pos = 0;
    uint64_t t = 0xCBF29CE484222325ull ^ (static_cast<uint64_t>(pos) << 8) ^ s.talon_size;
    for (int i = 0; i < s.talon_size; ++i) t = (t ^ s.talon[i]) * 0x100000001B3ull;
    key ^= Mix(t + 0x632BE59BD9B4E019ull);
    return key ? key : 1;
}

bool Won(const State& s) { return s.found[0] == 13 && s.found[1] == 13 && s.found[2] == 13 && s.found[3] == 13; }

bool Open(const State& s) {
    if (s.talon_size) return false;
    for (int c = 0; c < 7; ++c)
        if (s.down[c]) return false;
    return true;
}

void Push(std::vector<Move>& path, MoveKind kind, int from, int to, int count, int card) {
    path.push_back(Move{kind, static_cast<int8_t>(from), static_cast<int8_t>(to), static_cast<int8_t>(count),
                        static_cast<int8_t>(card)});
}

void AutoMoves(State& s, std::vector<Move>& path) {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int c = 0; c < 7; ++c) {
            if (!s.len[c]) continue;
            const int card = s.cards[c][s.len[c] - 1];
            if (!SafeHome(s, card)) continue;
            ++s.found[Suit(card)];
            TakeFromColumn(s, c, 1);
            Push(path, MoveKind::ColumnToFoundation, c, Suit(card), 1, card);
            moved = true;
        }
    }
}

// With every card face up and the talon empty, each column is one descending run, so the lowest
// card left is always exposed and always fits its foundation.
void Finish(State& s, std::vector<Move>& path) {
    while (!Won(s)) {
        for (int c = 0; c < 7; ++c) {
            if (!s.len[c]) continue;
            const int card = s.cards[c][s.len[c] - 1];
            if (!FoundationAccepts(s, card)) continue;
            ++s.found[Suit(card)];
            TakeFromColumn(s, c, 1);
            Push(path, MoveKind::ColumnToFoundation, c, Suit(card), 1, card);
        }
    }
}

int FirstEmpty(const State& s) {
    for (int c = 0; c < 7; ++c)
        if (!s.len[c]) return c;
    return -1;
}

// Where each card lies when it is in play and can move soon: face up in a column or in the talon.
struct Available {
    bool card[53] = {};
    bool loose_king = false;  // a king that could fill an empty column usefully
};

Available Survey(const State& s) {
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
bool Wanted(const Available& a, int card) {
    const int rank = Rank(card);
    if (rank == 1) return false;
    const int suit = Suit(card);
    const int other1 = ((suit + 1) % 4) * 13 + rank - 1;
    const int other2 = ((suit + 3) % 4) * 13 + rank - 1;
    return a.card[other1] || a.card[other2];
}

// In the quick pass, moves that only shuffle face-up cards are kept when they serve something
// at once; the complete pass, which alone may prove a loss, keeps every move.
void Generate(const State& s, std::vector<Candidate>& out, bool quick) {
    const int empty = FirstEmpty(s);
    Available available;
    if (quick) available = Survey(s);
    auto add = [&](MoveKind kind, int from, int to, int count, int slot, int order) {
        out.push_back(Candidate{kind, static_cast<int8_t>(from), static_cast<int8_t>(to), static_cast<int8_t>(count),
                                static_cast<int8_t>(slot), static_cast<int8_t>(order)});
    };
    for (int c = 0; c < 7; ++c) {
        if (!s.len[c]) continue;
        const int top = s.cards[c][s.len[c] - 1];
        if (FoundationAccepts(s, top)) add(MoveKind::ColumnToFoundation, c, Suit(top), 1, -1, 0);
        for (int i = s.down[c]; i < s.len[c]; ++i) {
            const int card = s.cards[c][i];
            const int count = s.len[c] - i;
            const bool run_start = i == s.down[c];
            for (int t = 0; t < 7; ++t) {
                if (t == c || !Accepts(s, t, card)) continue;
                if (!s.len[t]) {
                    // Empty columns are alike, and a whole column moved into one changes nothing.
                    if (t != empty || i == 0) continue;
                }
                int order;
                if (run_start && s.down[c]) {
                    order = 1;
                } else if (run_start) {
                    if (quick && !available.loose_king) continue;
                    order = 4;
                } else {
                    const int below = s.cards[c][i - 1];
                    if (quick && !FoundationAccepts(s, below) && !Wanted(available, below)) continue;
                    order = 5;
                }
                add(MoveKind::ColumnToColumn, c, t, count, -1, order);
            }
        }
    }
    // Every talon card reachable by drawing (and recycling) from here, each slot once.
    if (s.talon_size) {
        uint32_t seen = 0;
        int q = s.pos;
        while (!(seen & (1u << q))) {
            seen |= 1u << q;
            if (q > 0) {
                const int card = s.talon[q - 1];
                if (FoundationAccepts(s, card)) add(MoveKind::WasteToFoundation, -1, Suit(card), 1, q, 2);
                for (int t = 0; t < 7; ++t) {
                    if (!Accepts(s, t, card) || (!s.len[t] && t != empty)) continue;
                    add(MoveKind::WasteToColumn, -1, t, 1, q, 3);
                }
            }
            q = q == s.talon_size ? 0 : std::min<int>(q + s.draw, s.talon_size);
        }
    }
    for (int suit = 0; suit < 4; ++suit) {
        if (s.found[suit] < 2) continue;  // an ace on a column can hold nothing
        const int card = suit * 13 + s.found[suit];
        if (quick && !Wanted(available, card)) continue;
        for (int t = 0; t < 7; ++t) {
            if (!Accepts(s, t, card) || (!s.len[t] && t != empty)) continue;
            add(MoveKind::FoundationToColumn, suit, t, 1, -1, 6);
        }
    }
}

void Apply(State& s, const Candidate& m, std::vector<Move>& path) {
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
            for (int i = 0; i < m.count; ++i) s.cards[m.to][s.len[m.to]++] = s.cards[m.from][first + i];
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
        default:
            break;
    }
}

bool Load(const Position& p, State& s) {
    std::array<int, 53> seen{};
    s = State{};
    s.draw = p.draw_three ? 3 : 1;
    for (int c = 0; c < 7; ++c) {
        const auto& column = p.columns[c];
        if (column.size() > kMaxColumn || p.face_down[c] < 0 || p.face_down[c] > static_cast<int>(column.size()))
            return false;
        if (!column.empty() && p.face_down[c] == static_cast<int>(column.size())) return false;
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

struct Frame {
    State state;
    uint32_t next;   // next candidate to try
    uint32_t end;    // end of this frame's candidates
    uint32_t begin;  // start of this frame's candidates
    uint32_t base;   // path length before the move that led here
};

}  // namespace

struct Solver::Impl {
    SolveOptions options;
    TranspositionTable table;
    std::vector<Frame> frames;
    std::vector<Candidate> candidates;
    std::vector<Move> path;

    bool quick = false;

    explicit Impl(SolveOptions o) : options(o), table(o.node_limit) {}

    void Expand(const State& state, uint32_t base) {
        Frame frame;
        frame.state = state;
        frame.base = base;
        frame.begin = static_cast<uint32_t>(candidates.size());
        Generate(state, candidates, quick);
        frame.end = static_cast<uint32_t>(candidates.size());
        std::stable_sort(candidates.begin() + frame.begin, candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
        frame.next = frame.begin;
        frames.push_back(frame);
    }

    // One depth-first pass from the root within `budget` nodes.
    Outcome Pass(const State& start, uint64_t budget, SolveResult& result) {
        table.Clear();
        frames.clear();
        candidates.clear();
        path.clear();
        State root = start;
        AutoMoves(root, path);
        uint64_t nodes = 1;
        if (Won(root) || Open(root)) {
            Finish(root, path);
            return Outcome::Win;
        }
        table.Insert(Key(root));
        Expand(root, static_cast<uint32_t>(path.size()));
        while (!frames.empty()) {
            Frame& top = frames.back();
            if (top.next == top.end) {
                path.resize(top.base);
                candidates.resize(top.begin);
                frames.pop_back();
                continue;
            }
            const Candidate move = candidates[top.next++];
            const uint32_t base = static_cast<uint32_t>(path.size());
            State child = top.state;
            Apply(child, move, path);
            AutoMoves(child, path);
            ++result.nodes;
            if (++nodes > budget) return Outcome::Unknown;
            if (Won(child) || Open(child)) {
                Finish(child, path);
                return Outcome::Win;
            }
            if (!table.Insert(Key(child))) {
                path.resize(base);
                continue;
            }
            Expand(child, base);
        }
        return Outcome::Loss;
    }

    // A quick pass that skips idle shuffles finds most wins; only the complete pass may prove a loss.
    SolveResult Run(const Position& position) {
        SolveResult result;
        State root;
        if (!Load(position, root)) return result;
        quick = true;
        Outcome outcome = Pass(root, options.node_limit / 2, result);
        if (outcome != Outcome::Win) {
            quick = false;
            outcome = Pass(root, options.node_limit - options.node_limit / 2, result);
        }
        result.outcome = outcome;
        if (outcome == Outcome::Win) result.moves = path;
        return result;
    }
};

Solver::Solver(SolveOptions options) : impl_(std::make_unique<Impl>(options)) {}
Solver::~Solver() = default;
SolveResult Solver::Solve(const Position& position) { return impl_->Run(position); }

const char* ToString(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win: return "win";
        case Outcome::Loss: return "loss";
        default: return "unknown";
    }
}

}  // namespace solver
