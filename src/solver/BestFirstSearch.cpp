// The best-first pass.
#include "solver/BestFirstSearch.h"

#include <algorithm>

#include "solver/Unsolvable.h"

namespace solver::search {
namespace {

constexpr int kHiddenWeight = 5;
constexpr int kAwayWeight = 2;
constexpr int kTalonWeight = 1;
// A restarted run that examines this many positions without coming closer to a win than it has been gives way to
// the next: most runs that win do so soon, so many short runs try more weightings than a few long ones.
constexpr uint32_t kStallNodes = 15'000;

// Lower scores first; among equals the newest, so the search keeps following its latest line.
template <class Entry>
bool Later(const Entry& a, const Entry& b) {
    // The standard heap keeps its greatest element on top, so this returns true when `a` must wait
    // behind `b`: of scores 40 and 35, 35 is popped first.
    return a.score != b.score ? a.score > b.score : a.index < b.index;
}

}  // namespace

// How far a position seems from a win: in the plain score hidden cards weigh most, then cards not yet home,
// then cards still in the talon; empty columns count for nothing.
int32_t BestFirstSearch::Score(const State& s, uint64_t key) const {
    int down = 0, empty = 0;
    for (int c = 0; c < 7; ++c) down += s.down[c], empty += s.len[c] == 0;
    const int home = s.found[0] + s.found[1] + s.found[2] + s.found[3];
    int32_t score =
        down * hidden_weight_ + (52 - home) * away_weight_ + s.talon_size * talon_weight_ - empty * empty_weight_;
    if (blocker_weight_ | buried_weight_) {
        // What a player looks at besides: the cards lying on each suit's next card for home, and the columns that
        // still hide any card.
        int blockers = 0, buried = 0;
        for (int c = 0; c < 7; ++c) {
            buried += s.down[c] > 0;
            for (int i = 0; i < s.len[c]; ++i)
                if (Rank(s.cards[c][i]) == s.found[Suit(s.cards[c][i])] + 1) blockers += s.len[c] - 1 - i;
        }
        score += blockers * blocker_weight_ + buried * buried_weight_;
    }
    if (noise_) score += static_cast<int32_t>(Mix(key ^ seed_) % static_cast<uint64_t>(noise_));
    return score;
}

void BestFirstSearch::Start(const State& root, const std::vector<Move>& prefix, uint32_t run, size_t bytes) {
    run_bytes_ = std::min(bytes, max_bytes_);
    hidden_weight_ = kHiddenWeight, away_weight_ = kAwayWeight, talon_weight_ = kTalonWeight;
    empty_weight_ = noise_ = blocker_weight_ = buried_weight_ = 0;
    seed_ = 0;
    stall_limit_ = run > 0 ? kStallNodes : 0;
    closest_ = INT32_MAX;
    since_closest_ = 0;
    if (run > 0) {
        // Weights near the plain ones (1 to 4 for a card away from home against 2 to 8 for a hidden one) and a
        // tie-break that reorders positions within a few points of each other. Every other run also weighs the
        // cards on the suits' next cards and the columns still hiding cards, 0 to 3 each; the others keep the
        // weightings the runs had before those terms (run 2k - 1 as run k), which win other deals.
        const bool human = run % 2 == 0;
        seed_ = Mix((human ? run / 2 + 100000 : (run + 1) / 2) * 0x9E3779B97F4A7C15ull + 12345);
        hidden_weight_ = 2 + static_cast<int>(seed_ % 7);
        away_weight_ = 1 + static_cast<int>((seed_ >> 8) % 4);
        talon_weight_ = static_cast<int>((seed_ >> 16) % 4);
        empty_weight_ = static_cast<int>((seed_ >> 24) % 5);
        noise_ = static_cast<int>((seed_ >> 32) % 9);
        if (human) {
            blocker_weight_ = static_cast<int>((seed_ >> 40) % 4);
            buried_weight_ = static_cast<int>((seed_ >> 48) % 4);
        }
    }
    table_.Clear();
    nodes_.clear();
    heap_.clear();
    moves_ = prefix;
    path_.clear();
    expanding_ = UINT32_MAX;
    const uint64_t key = Key(root);
    table_.Insert(key);
    nodes_.push_back(Node{root, UINT32_MAX, 0, static_cast<uint32_t>(moves_.size())});
    heap_.push_back(Entry{Score(root, key), 0});
}

Step BestFirstSearch::Run(uint64_t budget, uint64_t& used, Stopper& stopper) {
    used = 0;
    while (true) {
        if (expanding_ == UINT32_MAX) {
            if (heap_.empty()) return Step::Exhausted;
            std::pop_heap(heap_.begin(), heap_.end(), Later<Entry>);
            expanding_ = heap_.back().index;
            heap_.pop_back();
            candidates_.clear();
            Generate(nodes_[expanding_].state, candidates_, true);
            MakeParts(nodes_[expanding_].state, parts_);
            next_candidate_ = 0;
        }
        while (next_candidate_ < candidates_.size()) {
            if (used >= budget) return Step::Budget;
            if (stopper.Stop()) return Step::Stopped;
            if (Projected() >= run_bytes_ || (stall_limit_ && ++since_closest_ > stall_limit_)) return Step::Full;
            const Candidate& move = candidates_[next_candidate_++];
            State child = nodes_[expanding_].state;
            path_.clear();
            Apply(child, move, path_);
            AutoMoves(child, path_, true);
            ++used;
            if (Won(child) || Open(child)) {
                Finish(child, path_);
                path_ = Trail(expanding_, path_);
                return Step::Win;
            }
            // The child's key from the parent's column hashes: only what its steps changed is hashed again.
            Parts parts = parts_;
            RefreshParts(child, path_.data(), path_.size(), parts);
            const uint64_t key = Key(parts);
            const auto insertion = table_.Insert(key);
            if (insertion == TranspositionTable::Insertion::Full) return Step::Full;
            if (insertion == TranspositionTable::Insertion::Seen || DeadlockedAfter(move.kind, child)) continue;
            if (stall_limit_) {
                int away = 52 - child.found[0] - child.found[1] - child.found[2] - child.found[3];
                for (int c = 0; c < 7; ++c) away += child.down[c];
                if (away < closest_) closest_ = away, since_closest_ = 0;
            }
            const auto begin = static_cast<uint32_t>(moves_.size());
            moves_.insert(moves_.end(), path_.begin(), path_.end());
            nodes_.push_back(Node{child, expanding_, begin, static_cast<uint32_t>(moves_.size())});
            heap_.push_back(Entry{Score(child, key), static_cast<uint32_t>(nodes_.size() - 1)});
            std::push_heap(heap_.begin(), heap_.end(), Later<Entry>);
        }
        expanding_ = UINT32_MAX;
    }
}

std::vector<Move> BestFirstSearch::Trail(uint32_t index, const std::vector<Move>& tail) const {
    std::vector<uint32_t> chain;
    // The links run from child to root, so the chain is read backwards to get playing order.
    for (uint32_t i = index; i != UINT32_MAX; i = nodes_[i].parent) chain.push_back(i);
    std::vector<Move> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        out.insert(out.end(), moves_.begin() + nodes_[*it].moves_begin, moves_.begin() + nodes_[*it].moves_end);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

size_t BestFirstSearch::Bytes() const {
    return table_.Bytes() + nodes_.capacity() * sizeof(Node) + moves_.capacity() * sizeof(Move) +
           heap_.capacity() * sizeof(Entry);
}

size_t BestFirstSearch::Projected() const {
    // A vector that is full doubles on its next push; count that before it happens.
    size_t bytes = Bytes();
    if (nodes_.size() == nodes_.capacity()) bytes += nodes_.capacity() * sizeof(Node);
    // One child appends several moves at once, so the list counts as full early: 1000 moves in a
    // capacity of 1024 already add the doubling.
    if (moves_.size() + 64 >= moves_.capacity()) bytes += moves_.capacity() * sizeof(Move);
    if (heap_.size() == heap_.capacity()) bytes += heap_.capacity() * sizeof(Entry);
    return bytes;
}

void BestFirstSearch::Release() {
    table_.Clear();
    std::vector<Node>().swap(nodes_);
    std::vector<Move>().swap(moves_);
    std::vector<Entry>().swap(heap_);
    expanding_ = UINT32_MAX;
}

}  // namespace solver::search
