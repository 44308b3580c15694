// The complete depth-first pass.
//
// In draw one, a card laid from the waste onto a column must be used at once: the next move lays something
// on it. Any win that lays card c on card p can be reordered to do so:
// postpone the lay to the first later move that involves c. The moves in between never touch c or p (c
// covers p in that line, and p is never safe while c is not home), and in draw one every other waste card
// stays reachable, so they play the same without the lay. That first move either lays something on c (the lay
// now comes just before it), moves c alone (lay c straight there instead), moves p's run with c on top
// (move the run without c, lay c after it), or sends c home, by a move or by itself (send it from the waste
// instead, after the move that made it safe; the automatic moves reach the same position whatever their order). Only
// this preparing move is restricted, so no move ever needs two of them at once. (Other preparing moves cannot be
// restricted so simply: two foundation cards of different suits may both have to come down before the move that uses
// them, so neither can come just before it.)
//
// Moves that commute are tried in one order only. Say position X was put in the table by move z from P, and
// move y was tried from P before z and its position looked up in the table. If y and z commute (see Commute),
// y is skipped at X: X then y is P then y then z (the automatic moves reach the same position whatever their
// order), and P then y was in the table before X (or was found lost, and so is X then y). By induction on when
// a position entered the table: every move from a position in the table either is tried or leads to a
// position in the table, so when every order has run out the table is closed as it is without the skipping
// and a loss stays a loss. A position with the same key as P then y reaches the same key by z, or by the moves
// its twin class makes for it (see Twins.h). Moves are known by their cards, not columns, as columns are a set
// in the key. Only moves made from every position where they are legal take part: column moves, foundation
// moves, and in draw three talon cards laid on columns (in draw one a laid card must be used at once, see
// above); a card brought down from a foundation is made unless it would go straight back (see Commute).
//
// In draw three a position is not searched when the table holds the same cards at a talon position that reaches
// its own by drawing alone (see Dominated): talon position p reaches p+3, p+6, ..., the end, and after a recycle
// the grid (see TalonHash). That earlier position Q simulates this one, X: a talon card X reaches by drawing Q
// reaches too, and taking it leads to the same position; every other move leaves both talons as they were. So
// every move of X is matched by one move of Q to the same position or one that simulates X's child, and Q wins
// in no more moves than X. The rule above then reads "every move from a position in the table either is tried
// or leads to a position in the table or one that a position in the table simulates": X stays in the table
// unsearched, simulated by Q, which entered before it; X then y, for y asleep at X, is simulated by Q' then z
// when Q' simulates P then y, and Q' then z is tried or simulated in turn (simulation is transitive). With every
// order run out, were the deal won, take the searched table position nearest a win: its winning move leads to a
// position that is, or is simulated by, a table position nearer still. So a closed table still proves the loss,
// whichever order put Q there.
#include "solver/CompleteSearch.h"

#include <algorithm>

#include "solver/Unsolvable.h"

namespace solver::search {

namespace {
// How far a perturbed order may move a move past its neighbours: a few steps of the plain order, not its
// classes (10 and 200 were measured worse).
constexpr int kJitterSpan = 24;

// What a tried move touched: columns, the talon, the foundations (raised or lowered); kReached when its position
// was looked up in the table.
constexpr uint16_t kColumns = 0x7F, kTalon = 0x80, kHome = 0x100, kDown = 0x200, kReached = 0x400;

int Top(const State& s, int column) { return s.len[column] ? s.cards[column][s.len[column] - 1] : 0; }

// A move by its card, its kind and the card it goes onto (0: an empty column or a foundation); 0 for a
// move that never skips or is skipped.
uint16_t Identity(const State& s, const Candidate& c) {
    int card = 0, onto = 0;
    switch (c.kind) {
        case MoveKind::ColumnToColumn:
            card = s.cards[c.from][s.len[c.from] - c.count];
            onto = Top(s, c.to);
            break;
        case MoveKind::ColumnToFoundation: card = Top(s, c.from); break;
        case MoveKind::WasteToFoundation: card = s.talon[c.slot - 1]; break;
        case MoveKind::WasteToColumn:
            if (s.draw == 1) return 0;
            card = s.talon[c.slot - 1];
            onto = Top(s, c.to);
            break;
        case MoveKind::FoundationToColumn:
            card = c.from * 13 + s.found[c.from];
            onto = Top(s, c.to);
            break;
        default: return 0;
    }
    return static_cast<uint16_t>(static_cast<unsigned>(c.kind) << 12 | card << 6 | onto);
}

// What a move and the automatic moves after it (path[from, end)) touched.
uint16_t Touched(const Candidate& c, const std::vector<Move>& path, size_t from) {
    uint16_t touched = 0;
    if (c.kind == MoveKind::WasteToFoundation || c.kind == MoveKind::WasteToColumn) touched |= kTalon;
    if (c.kind == MoveKind::ColumnToColumn || c.kind == MoveKind::ColumnToFoundation) touched |= 1 << c.from;
    if (c.kind != MoveKind::ColumnToFoundation && c.kind != MoveKind::WasteToFoundation) touched |= 1 << c.to;
    if (c.kind == MoveKind::ColumnToFoundation || c.kind == MoveKind::WasteToFoundation || from < path.size())
        touched |= kHome;
    if (c.kind == MoveKind::FoundationToColumn) touched |= kDown;
    for (size_t i = from; i < path.size(); ++i)
        touched |= path[i].kind == MoveKind::ColumnToFoundation ? 1 << path[i].from : kTalon;
    return touched;
}

// Whether two moves tried from one position commute: disjoint columns (with those of their automatic moves), not
// both the talon, and no card brought down from a foundation beside a card sent home: that may make the first
// safe at home, and then it is not brought down.
bool Commute(uint16_t a, uint16_t b) {
    if (a & b & (kColumns | kTalon)) return false;
    return !(((a & kDown) && (b & kHome)) || ((b & kDown) && (a & kHome)));
}

// Whether the table holds the draw-three position with the same columns (their part of the key: `columns`),
// foundations and talon cards at a talon position that reaches this one by drawing: an earlier one of the same
// remainder by three, or for a position on the grid (see TalonHash) any position off it.
bool Dominated(const TranspositionTable& table, const State& s, uint64_t columns) {
    const int size = s.talon_size, pos = s.pos;
    const bool grid = pos % 3 == 0 || pos == size;
    for (int p = grid ? size - 1 : pos - 3; p >= 1; p -= grid ? 1 : 3)
        if (p % 3 && table.Contains(KeyOfHashes(columns, TalonHash(s, p)))) return true;
    return false;
}
}  // namespace

void CompleteSearch::Start(const State& root, const std::vector<Move>& prefix, Pruning pruning) {
    reductions_ = pruning.reductions;
    skipping_ = pruning.reductions && pruning.skipping;
    dead_ends_ = pruning.dead_ends;
    dominance_ = pruning.reductions && pruning.dominance;
    frames_.clear();
    candidates_.clear();
    site_moves_.clear();
    asleep_.clear();
    asleep_cards_ = 0;
    moved_alone_ = -1;
    path_ = prefix;
    Parts parts;
    MakeParts(root, parts);
    const uint64_t belows = reductions_ ? SiteBelows(root, parts) : 0;
    table_.Insert(KeyOf(root, belows, parts));
    Expand(root, static_cast<uint32_t>(path_.size()), -1, belows, parts);
}

uint64_t CompleteSearch::KeyOf(const State& state, uint64_t belows, const Parts& parts) {
    return reductions_ ? ClassKey(state, belows, parts) : Key(parts);
}

void CompleteSearch::Member(const Frame& frame, int member, State& state, std::vector<Move>& path) const {
    const Candidate* moves = site_moves_.data() + frame.sited + member * frame.sites;
    for (int j = 0; j < frame.sites; ++j)
        if (member & (1 << j)) Apply(state, moves[j], path);
}

void CompleteSearch::Expand(const State& state, uint32_t base, int laid, uint64_t belows, const Parts& parts) {
    Frame& frame = frames_.emplace_back();
    frame.state = state;
    frame.parts = parts;
    frame.base = base;
    frame.laid = static_cast<int8_t>(laid);
    frame.begin = static_cast<uint32_t>(candidates_.size());
    int8_t bases[kMaxSites + 1];
    const int sites = !reductions_ ? kMaxSites + 1 : belows ? Sites(state, belows, parts.holding, bases) : 0;
    const bool whole = sites <= kMaxSites;
    // After a lay only the laid position itself moves next (see above).
    frame.sites = static_cast<uint8_t>(whole && laid < 0 ? sites : 0);
    frame.sited = static_cast<uint32_t>(site_moves_.size());
    if (frame.sites) site_moves_.resize(site_moves_.size() + (size_t{1} << frame.sites) * frame.sites);
    int below[kMaxSites] = {};
    for (int j = 0; j < frame.sites; ++j) {
        frame.bases[j] = bases[j];
        Candidate site;
        if (SiteMove(state, bases[j], site)) below[j] = state.cards[site.from][state.len[site.from] - site.count - 1];
    }
    const int laid_card = laid >= 0 ? state.cards[laid][state.len[laid] - 1] : -1;
    for (int member = 0; member < (1 << frame.sites); ++member) {
        // Member 0 is the frame's position itself: no copy.
        State moved;
        if (member) {
            moved = state;
            scratch_.clear();
            Candidate* moves = site_moves_.data() + frame.sited + member * frame.sites;
            for (int j = 0; j < frame.sites; ++j) {
                if (!(member & (1 << j))) continue;
                if (SiteMove(moved, frame.bases[j], moves[j])) Apply(moved, moves[j], scratch_);
                else moves[j].kind = MoveKind::Draw;
            }
        }
        const State& m = member ? moved : state;
        // The columns whose exposed card a member's moved runs uncovered; a move neither off nor onto one of
        // them leads to the same class from the first member.
        int touching = -1;
        uint8_t site_of[7] = {};  // the member's site (as a bit) whose run uncovered the column's exposed card
        if (member) {
            uint64_t exposed = 0;
            for (int j = 0; j < frame.sites; ++j)
                if (member & (1 << j)) exposed |= 1ull << below[j];
            touching = 0;
            for (int c = 0; c < 7; ++c) {
                if (!m.len[c]) continue;
                const int top = m.cards[c][m.len[c] - 1];
                if (!((exposed >> top) & 1)) continue;
                touching |= 1 << c;
                for (int j = 0; j < frame.sites; ++j)
                    if ((member & (1 << j)) && below[j] == top) site_of[c] = static_cast<uint8_t>(1 << j);
            }
        }
        int laid_column = -1;
        for (int c = 0; c < 7 && laid_card >= 0; ++c)
            if (m.len[c] && m.cards[c][m.len[c] - 1] == laid_card) laid_column = c;
        // After a lay only moves onto the laid card are kept (see above).
        if (laid_column >= 0) touching = 1 << laid_column;
        const size_t first = candidates_.size();
        // In a class, the moves between twins (every move of part of a run) are the class's own.
        Generate(m, candidates_, false, touching, whole);
        // Only a move onto the laid card uses it (see above); the rest are never tried.
        auto keep = [&](const Candidate& c) {
            // A member's move that uses the cards uncovered by only some of its sites leads to the same class as
            // from the member of just those sites. Moving the run down to an uncovered card uses none: the member
            // without that site moves the same run with the site's run on it, to the same class.
            if (member && skipping_) {
                const bool off = c.kind == MoveKind::ColumnToFoundation;
                const bool onto = c.kind != MoveKind::ColumnToFoundation && c.kind != MoveKind::WasteToFoundation;
                if (((off ? site_of[c.from] : 0) | (onto ? site_of[c.to] : 0)) != member) return false;
            }
            // The card the last move moved alone goes home from where it was, or was there (see Run).
            if (member == 0 && c.kind == MoveKind::ColumnToFoundation && Top(m, c.from) == moved_alone_) return false;
            if (asleep_cards_ && member == 0) {
                const uint16_t id = Identity(m, c);
                if (id && ((asleep_cards_ >> (id >> 6 & 63)) & 1) &&
                    std::find(asleep_.begin(), asleep_.end(), id) != asleep_.end())
                    return false;
            }
            if (laid_card < 0) return true;
            return c.to == laid_column && c.kind != MoveKind::ColumnToFoundation &&
                   c.kind != MoveKind::WasteToFoundation;
        };
        size_t kept = first;
        for (size_t i = first; i < candidates_.size(); ++i)
            if (keep(candidates_[i])) {
                candidates_[kept] = candidates_[i];
                candidates_[kept++].member = static_cast<uint8_t>(member);
            }
        // A card or run that may go onto either of two twins makes one class either way, or two positions a
        // site's move apart, searched one by one (see Twins.h): only the lower-numbered twin is kept.
        auto onto_twin = [&](const Candidate& c) {
            if (c.kind == MoveKind::ColumnToFoundation || c.kind == MoveKind::WasteToFoundation || !m.len[c.to])
                return false;
            const int top = Top(m, c.to);
            if (Twin(top) > top) return false;
            for (size_t j = first; j < kept; ++j) {
                const Candidate& d = candidates_[j];
                if (d.kind == c.kind && d.from == c.from && d.count == c.count && d.slot == c.slot && m.len[d.to] &&
                    Top(m, d.to) == Twin(top))
                    return true;
            }
            return false;
        };
        // Only a column whose exposed card's lower-numbered twin is exposed too can be such a target.
        bool twin_targets = false;
        if (skipping_) {
            uint64_t exposed = 0;
            for (int c = 0; c < 7; ++c)
                if (m.len[c]) exposed |= 1ull << Top(m, c);
            twin_targets = (exposed >> 27) & (exposed >> 1) & ((1ull << 26) - 1);
        }
        size_t twins = first;
        for (size_t i = first; i < kept; ++i)
            if (!twin_targets || !onto_twin(candidates_[i])) candidates_[twins++] = candidates_[i];
        candidates_.resize(twins);
    }
    frame.end = static_cast<uint32_t>(candidates_.size());
    touched_.resize(candidates_.size());
    asleep_.clear();
    asleep_cards_ = 0;
    moved_alone_ = -1;
    // Uncovering moves are ordered 20 - hidden cards (see Generate); the other orders change that. The
    // perturbation hashes the move and the depth, so it is the same whenever this order reaches the position.
    for (size_t i = frame.begin; i < frame.end && (order_ != Order::Deepest || jitter_); ++i) {
        Candidate& c = candidates_[i];
        if (order_ == Order::Shallowest && c.order < 20) c.order = static_cast<int16_t>(30 - c.order);
        if (order_ == Order::TalonFirst && c.kind == MoveKind::WasteToColumn) c.order = 8;
        if (jitter_) {
            uint32_t h = jitter_ * 0x9E3779B1u ^ base * 0x85EBCA77u;
            h ^= (static_cast<uint32_t>(c.kind) << 24 | static_cast<uint32_t>(c.from & 0xFF) << 16 |
                  static_cast<uint32_t>(c.to & 0xFF) << 8 | static_cast<uint32_t>(c.slot & 0xFF)) *
                 0xC2B2AE3Du;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 13;
            c.order = static_cast<int16_t>(c.order + static_cast<int>(h % kJitterSpan));
        }
    }
    // A stable insertion sort: a frame has a few dozen candidates at most.
    for (size_t i = frame.begin + 1; i < frame.end; ++i) {
        const Candidate c = candidates_[i];
        size_t j = i;
        for (; j > frame.begin && candidates_[j - 1].order > c.order; --j) candidates_[j] = candidates_[j - 1];
        candidates_[j] = c;
    }
    frame.next = frame.begin;
}

Step CompleteSearch::Run(uint64_t budget, uint64_t& used, Stopper& stopper) {
    used = 0;
    while (!frames_.empty()) {
        Frame& top = frames_.back();
        if (top.next == top.end) {
            path_.resize(top.base);
            candidates_.resize(top.begin);
            site_moves_.resize(top.sited);
            frames_.pop_back();
            continue;
        }
        if (used >= budget) return Step::Budget;
        if (stopper.Stop()) return Step::Stopped;
        const uint32_t index = top.next++;
        const Candidate move = candidates_[index];
        touched_[index] = 0;
        // Identity(top.state, move) is nonzero for every move but a draw-one lay; Asleep computes it when needed.
        const bool id = skipping_ && top.laid < 0 && move.member == 0 &&
                        !(move.kind == MoveKind::WasteToColumn && top.state.draw == 1);
        const uint32_t base = static_cast<uint32_t>(path_.size());
        State child = top.state;
        if (move.member) Member(top, move.member, child, path_);
        Apply(child, move, path_);
        const size_t applied = path_.size();
        AutoMoves(child, path_, reductions_);
        const bool automatic = path_.size() > applied;
        ++used;
        if (Won(child) || Open(child)) {
            Finish(child, path_);
            return Step::Win;
        }
        // A laid card that went home by itself leaves nothing to wait for.
        int laid = reductions_ && !automatic && move.kind == MoveKind::WasteToColumn && child.draw == 1 ? move.to : -1;
        // A laid card that a site's run may move onto is used within the class: nothing waits for it.
        Parts parts = top.parts;
        RefreshParts(child, path_.data() + base, path_.size() - base, parts);
        // Most positions are their class's key: its slot loads while the sites are found.
        table_.Prefetch(Key(parts));
        const uint64_t belows = reductions_ ? SiteBelows(child, parts) : 0;
        if (laid >= 0) {
            if (CountSites(belows) <= kMaxSites && ((belows >> Twin(child.cards[laid][child.len[laid] - 1])) & 1))
                laid = -1;
        }
        uint64_t key = KeyOf(child, belows, parts);
        // Tagged with the laid card, not its column: columns are a set in the key.
        if (laid >= 0) key = (key ^ Mix(0x9E3779B97F4A7C15ull * (child.cards[laid][child.len[laid] - 1] + 1u))) | 1;
        // The talon keeps the deal's order, so a laid card's slot and with it the position before the lay are
        // known from the position after it: that position is reached only once and is not kept.
        if (laid < 0) {
            // What the move touched is worked out while the key's slot is fetched.
            table_.Prefetch(key);
            const uint16_t touched = id ? Touched(move, path_, applied) | kReached : 0;
            const auto insertion = table_.Insert(key);
            if (insertion == TranspositionTable::Insertion::Full) return Step::Full;
            touched_[index] = touched;
            if (insertion == TranspositionTable::Insertion::Seen ||
                (dominance_ && child.draw == 3 && Dominated(table_, child, key ^ parts.talon))) {
                path_.resize(base);
                continue;
            }
        }
        if (dead_ends_ ? DeadEndAfter(path_[applied - 1], child) : DeadlockedAfter(move.kind, child)) {
            path_.resize(base);
            continue;
        }
        if (touched_[index]) Asleep();
        // A card moved alone onto a column and then sent home goes home straight from where it was, a move
        // of the parent (or a card brought down goes back): with no automatic move between, the same position.
        if (skipping_ && top.laid < 0 && move.member == 0 && laid < 0 && !automatic &&
            ((move.kind == MoveKind::ColumnToColumn && move.count == 1) || move.kind == MoveKind::FoundationToColumn ||
             (move.kind == MoveKind::WasteToColumn && child.draw == 3)))
            moved_alone_ = child.cards[move.to][child.len[move.to] - 1];
        Expand(child, base, laid, belows, parts);
    }
    return Step::Exhausted;
}

void CompleteSearch::Asleep() {
    const Frame& top = frames_.back();
    const uint32_t last = top.next - 1;
    for (uint32_t i = top.begin; i < last; ++i) {
        if (!touched_[i] || !Commute(touched_[i], touched_[last])) continue;
        const uint16_t id = Identity(top.state, candidates_[i]);
        asleep_.push_back(id);
        asleep_cards_ |= 1ull << (id >> 6 & 63);
    }
}

size_t CompleteSearch::Bytes() const {
    return frames_.capacity() * sizeof(Frame) + (candidates_.capacity() + site_moves_.capacity()) * sizeof(Candidate) +
           touched_.capacity() * sizeof(uint16_t);
}

void CompleteSearch::Release() {
    std::vector<Frame>().swap(frames_);
    std::vector<Candidate>().swap(candidates_);
    std::vector<Candidate>().swap(site_moves_);
    std::vector<uint16_t>().swap(touched_);
}

}  // namespace solver::search
