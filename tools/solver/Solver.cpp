// The searches: best-first over the useful moves to find wins fast, then a complete explicit-stack
// depth-first search (long solutions never exhaust the thread's stack) that alone may prove a loss.
#include "solver/Solver.h"

#include <algorithm>
#include <array>

#include "solver/SearchState.h"
#include "solver/TranspositionTable.h"

namespace solver {
namespace {

using namespace search;

constexpr int kHiddenWeight = 5;
constexpr int kAwayWeight = 2;
constexpr int kTalonWeight = 1;

// A position kept by the best-first pass, with the steps that led to it from its parent.
struct Node {
    State state;
    uint32_t parent;
    uint32_t moves_begin;
    uint32_t moves_end;
};

struct Entry {
    int32_t score;
    uint32_t index;
};

// Lower scores first; among equals the newest, so the search keeps following its latest line.
bool Later(const Entry& a, const Entry& b) { return a.score != b.score ? a.score > b.score : a.index < b.index; }

// How far a position seems from a win: hidden cards weigh most, then cards not yet home,
// then cards still in the talon.
int32_t Distance(const State& s) {
    int down = 0;
    for (int c = 0; c < 7; ++c) down += s.down[c];
    const int home = s.found[0] + s.found[1] + s.found[2] + s.found[3];
    return down * kHiddenWeight + (52 - home) * kAwayWeight + s.talon_size * kTalonWeight;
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


    explicit Impl(SolveOptions o) : options(o), table(o.node_limit) {}

    void Expand(const State& state, uint32_t base) {
        Frame frame;
        frame.state = state;
        frame.base = base;
        frame.begin = static_cast<uint32_t>(candidates.size());
        Generate(state, candidates, false);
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

    std::vector<Node> nodes_store;
    std::vector<Move> moves_store;
    std::vector<Entry> heap;

    // Best-first over the pruned moves: always expands the open position closest to a win.
    Outcome BestFirst(const State& start, uint64_t budget, SolveResult& result) {
        table.Clear();
        nodes_store.clear();
        moves_store.clear();
        heap.clear();
        path.clear();
        State root = start;
        AutoMoves(root, path);
        if (Won(root) || Open(root)) {
            Finish(root, path);
            return Outcome::Win;
        }
        table.Insert(Key(root));
        moves_store = path;
        nodes_store.push_back(Node{root, UINT32_MAX, 0, static_cast<uint32_t>(path.size())});
        heap.push_back(Entry{Distance(root), 0});
        uint64_t nodes = 1;
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), Later);
            const uint32_t index = heap.back().index;
            heap.pop_back();
            candidates.clear();
            Generate(nodes_store[index].state, candidates, true);
            for (const Candidate& move : candidates) {
                State child = nodes_store[index].state;
                path.clear();
                Apply(child, move, path);
                AutoMoves(child, path);
                ++result.nodes;
                if (++nodes > budget) return Outcome::Unknown;
                if (Won(child) || Open(child)) {
                    Finish(child, path);
                    path = Trail(index, path);
                    return Outcome::Win;
                }
                if (!table.Insert(Key(child))) continue;
                const auto begin = static_cast<uint32_t>(moves_store.size());
                moves_store.insert(moves_store.end(), path.begin(), path.end());
                nodes_store.push_back(Node{child, index, begin, static_cast<uint32_t>(moves_store.size())});
                heap.push_back(Entry{Distance(child), static_cast<uint32_t>(nodes_store.size() - 1)});
                std::push_heap(heap.begin(), heap.end(), Later);
            }
        }
        return Outcome::Loss;
    }

    // The steps from the root to node `index`, followed by `tail`.
    std::vector<Move> Trail(uint32_t index, const std::vector<Move>& tail) {
        std::vector<uint32_t> chain;
        for (uint32_t i = index; i != UINT32_MAX; i = nodes_store[i].parent) chain.push_back(i);
        std::vector<Move> out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            out.insert(out.end(), moves_store.begin() + nodes_store[*it].moves_begin,
                       moves_store.begin() + nodes_store[*it].moves_end);
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }

    // A best-first pass over the pruned moves finds most wins within four fifths of the budget; the
    // complete depth-first pass then gets the rest, and only it may prove a loss.
    SolveResult Run(const Position& position) {
        SolveResult result;
        State root;
        if (!Load(position, root)) return result;
        Outcome outcome = BestFirst(root, options.node_limit / 5 * 4, result);
        if (outcome != Outcome::Win) {
            outcome = Pass(root, options.node_limit - result.nodes, result);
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
