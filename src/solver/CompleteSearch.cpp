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
    Expand(root, static_cast<uint32_t>(path_.size()));
}

void CompleteSearch::Expand(const State& state, uint32_t base) {
    Frame frame;
    frame.state = state;
    frame.base = base;
    frame.begin = static_cast<uint32_t>(candidates_.size());
    Generate(state, candidates_, false);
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
        Apply(child, move, path_);
        AutoMoves(child, path_);
        ++used;
        if (Won(child) || Open(child)) {
            Finish(child, path_);
            return Step::Win;
        }
        const auto insertion = table_.Insert(Key(child));
        if (insertion == TranspositionTable::Insertion::Full) return Step::Full;
        if (insertion == TranspositionTable::Insertion::Seen || Deadlocked(child)) {
            path_.resize(base);
            continue;
        }
        Expand(child, base);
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
