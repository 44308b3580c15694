// The complete depth-first pass.
#include "solver/CompleteSearch.h"

#include <algorithm>

#include "solver/Unsolvable.h"

namespace solver::search {

void CompleteSearch::Start(const State& root, const std::vector<Move>& prefix) {
    table_.Clear();
    frames_.clear();
    candidates_.clear();
    path_ = prefix;
    table_.Insert(Key(root));
    Expand(root, static_cast<uint32_t>(path_.size()), Follow{});
}

CompleteSearch::Follow CompleteSearch::FollowOf(const State& s, const Candidate& move) {
    switch (move.kind) {
        case MoveKind::FoundationToColumn:
            return Follow{Follow::CameDown, move.to, static_cast<int8_t>(move.from * 13 + s.found[move.from])};
        case MoveKind::WasteToColumn:
            // In draw three taking a card out of the talon also changes which cards the next draws show.
            if (s.draw != 1) return {};
            return Follow{Follow::Laid, move.to, static_cast<int8_t>(s.talon[move.slot - 1])};
        case MoveKind::ColumnToColumn: {
            const int first = s.len[move.from] - move.count;
            if (first == 0) return Follow{Follow::Emptied, move.from, 0};
            if (first == s.down[move.from]) return {};  // it turns a card
            return Follow{Follow::Uncovered, move.from, static_cast<int8_t>(s.cards[move.from][first - 1])};
        }
        default: return {};
    }
}

namespace {

// The moves that use what the last move prepared: a card laid on the prepared card, the prepared card
// going home (a lifted run's), the next card of a brought-down card's suit coming down too, or a king
// going into an empty column (empty columns are all alike).
bool Uses(const CompleteSearch::Follow& f, const State& s, const Candidate& c) {
    using Follow = CompleteSearch::Follow;
    if (f.kind == Follow::Emptied)
        return c.to >= 0 && c.kind != MoveKind::ColumnToFoundation && c.kind != MoveKind::WasteToFoundation &&
               s.len[c.to] == 0;
    if (c.to == f.column && c.kind != MoveKind::ColumnToFoundation && c.kind != MoveKind::WasteToFoundation)
        return true;
    if (f.kind == Follow::Uncovered) return c.kind == MoveKind::ColumnToFoundation && c.from == f.column;
    if (f.kind == Follow::CameDown) return c.kind == MoveKind::FoundationToColumn && c.from == Suit(f.card);
    return false;
}

}  // namespace

void CompleteSearch::Expand(const State& state, uint32_t base, Follow follow) {
    Frame frame;
    frame.state = state;
    frame.base = base;
    frame.begin = static_cast<uint32_t>(candidates_.size());
    Generate(state, candidates_, false);
    if (follow.kind != Follow::None)
        candidates_.erase(std::remove_if(candidates_.begin() + frame.begin, candidates_.end(),
                                         [&](const Candidate& c) { return !Uses(follow, state, c); }),
                          candidates_.end());
    frame.end = static_cast<uint32_t>(candidates_.size());
    std::stable_sort(candidates_.begin() + frame.begin, candidates_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    frame.next = frame.begin;
    frames_.push_back(frame);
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
        Follow follow = FollowOf(child, move);
        Apply(child, move, path_);
        AutoMoves(child, path_);
        // The prepared card may have gone home by itself; then there is nothing left to wait for.
        if (follow.kind == Follow::Emptied
                ? child.len[follow.column] != 0
                : follow.kind != Follow::None &&
                      !(child.len[follow.column] > 0 &&
                        child.cards[follow.column][child.len[follow.column] - 1] == follow.card))
            follow = Follow{};
        ++used;
        if (Won(child) || Open(child)) {
            Finish(child, path_);
            return Step::Win;
        }
        uint64_t key = Key(child);
        if (follow.kind != Follow::None)
            key = (key ^ Mix(0x9E3779B97F4A7C15ull * (follow.kind * 64 + follow.column * 53 + follow.card + 1))) | 1;
        const auto insertion = table_.Insert(key);
        if (insertion == TranspositionTable::Insertion::Full) return Step::Full;
        if (insertion == TranspositionTable::Insertion::Seen || DeadlockedAfter(move.kind, child)) {
            path_.resize(base);
            continue;
        }
        Expand(child, base, follow);
    }
    return Step::Exhausted;
}

size_t CompleteSearch::Bytes() const {
    return table_.Bytes() + frames_.capacity() * sizeof(Frame) + candidates_.capacity() * sizeof(Candidate);
}

void CompleteSearch::Release() {
    table_.Clear();
    std::vector<Frame>().swap(frames_);
    std::vector<Candidate>().swap(candidates_);
}

}  // namespace solver::search
