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
#include "solver/CompleteSearch.h"

#include <algorithm>

#include "solver/Unsolvable.h"

namespace solver::search {

namespace {
// How far a perturbed order may move a move past its neighbours: a few steps of the plain order, not its
// classes (10 and 200 were measured worse).
constexpr int kJitterSpan = 24;
}  // namespace

void CompleteSearch::Start(const State& root, const std::vector<Move>& prefix, bool reductions) {
    reductions_ = reductions;
    frames_.clear();
    candidates_.clear();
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

void CompleteSearch::Member(const Frame& frame, int member, State& state, std::vector<Move>& path) {
    for (int j = 0; j < frame.sites; ++j) {
        Candidate move;
        if ((member & (1 << j)) && SiteMove(state, frame.bases[j], move)) Apply(state, move, path);
    }
}

void CompleteSearch::Expand(const State& state, uint32_t base, int laid, uint64_t belows, const Parts& parts) {
    Frame& frame = frames_.emplace_back();
    frame.state = state;
    frame.parts = parts;
    frame.base = base;
    frame.laid = static_cast<int8_t>(laid);
    frame.begin = static_cast<uint32_t>(candidates_.size());
    int8_t bases[kMaxSites + 1];
    const int sites = !reductions_ ? kMaxSites + 1 : belows ? Sites(state, belows, bases) : 0;
    const bool whole = sites <= kMaxSites;
    // After a lay only the laid position itself moves next (see above).
    frame.sites = static_cast<uint8_t>(whole && laid < 0 ? sites : 0);
    int below[kMaxSites] = {};
    for (int j = 0; j < frame.sites; ++j) {
        frame.bases[j] = bases[j];
        Candidate site;
        if (SiteMove(state, bases[j], site)) below[j] = state.cards[site.from][state.len[site.from] - site.count - 1];
    }
    const int laid_card = laid >= 0 ? state.cards[laid][state.len[laid] - 1] : -1;
    for (int member = 0; member < (1 << frame.sites); ++member) {
        State m = state;
        scratch_.clear();
        Member(frame, member, m, scratch_);
        // The columns whose exposed card a member's moved runs uncovered; a move neither off nor onto one of
        // them leads to the same class from the first member.
        int touching = -1;
        if (member) {
            bool exposed[53] = {};
            for (int j = 0; j < frame.sites; ++j)
                if (member & (1 << j)) exposed[below[j]] = true;
            touching = 0;
            for (int c = 0; c < 7; ++c)
                if (m.len[c] && exposed[m.cards[c][m.len[c] - 1]]) touching |= 1 << c;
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
        candidates_.resize(kept);
    }
    frame.end = static_cast<uint32_t>(candidates_.size());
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
            frames_.pop_back();
            continue;
        }
        if (used >= budget) return Step::Budget;
        if (stopper.Stop()) return Step::Stopped;
        const Candidate move = candidates_[top.next++];
        const uint32_t base = static_cast<uint32_t>(path_.size());
        State child = top.state;
        Member(top, move.member, child, path_);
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
            const auto insertion = table_.Insert(key);
            if (insertion == TranspositionTable::Insertion::Full) return Step::Full;
            if (insertion == TranspositionTable::Insertion::Seen) {
                path_.resize(base);
                continue;
            }
        }
        if (DeadlockedAfter(move.kind, child)) {
            path_.resize(base);
            continue;
        }
        Expand(child, base, laid, belows, parts);
    }
    return Step::Exhausted;
}

size_t CompleteSearch::Bytes() const {
    return frames_.capacity() * sizeof(Frame) + candidates_.capacity() * sizeof(Candidate);
}

void CompleteSearch::Release() {
    std::vector<Frame>().swap(frames_);
    std::vector<Candidate>().swap(candidates_);
}

}  // namespace solver::search
