// The searches in alternating slices, `complete_share` complete slices to one best-first slice, the complete
// slices shared in turn by the orders of the complete search. Each is
// deterministic and resumable, so under a larger node limit every slice a smaller limit ran is run the same
// way, and more after it.
#include "solver/Solver.h"

#include <algorithm>

#include "solver/BestFirstSearch.h"
#include "solver/CompleteSearch.h"
#include "solver/Unsolvable.h"

namespace solver {

using namespace search;

namespace {
constexpr uint64_t kSlice = 1 << 14;  // nodes per turn of the best-first search
constexpr int kOrders = 16;           // at most this many move orders of the complete search (see CompleteSearch.h)
// The first three are the plain orders; the rest are those three again, each perturbed by its own seed:
// on the hard deals the orders' costs differ by orders of magnitude, so more of them find more wins in time.
CompleteSearch::Order OrderOf(int k) { return static_cast<CompleteSearch::Order>(k % 3); }

// The store of the best-first pass's run `run` when it restarts: 2 MiB times the Luby sequence 1 1 2 1 1 2 4
// 1 1 2 ..., up to the whole store. Most of its wins come early in a run, so many short runs with other
// weightings find more than one long one, and the longer runs still reach the wins that need a large store.
size_t RunBytes(uint32_t run) {
    uint64_t i = run + 1, size = 1;
    while (true) {
        uint64_t k = 1;
        while ((uint64_t{1} << k) - 1 < i) ++k;
        if ((uint64_t{1} << k) - 1 == i) {
            size = uint64_t{1} << (k - 1);
            break;
        }
        i -= (uint64_t{1} << (k - 1)) - 1;
    }
    return std::min<size_t>(kBestFirstBytes, (size_t{2} << 20) * size);
}
}  // namespace

struct Solver::Impl {
    SolveOptions options;
    BestFirstSearch best{kBestFirstBytes};
    TranspositionTable table{kCompleteTableBytes};
    std::vector<CompleteSearch> completes;

    explicit Impl(SolveOptions o) : options(o) {
        completes.reserve(kOrders);
        for (int k = 0; k < kOrders; ++k)
            completes.emplace_back(table, OrderOf(k), static_cast<uint32_t>(k < 3 ? 0 : k));
    }

    SolveResult Run(const Position& position) {
        SolveResult result;
        State root;
        if (!Load(position, root)) return result;
        std::vector<Move> prefix;
        AutoMoves(root, prefix, options.reductions);
        if (Won(root) || Open(root)) {
            search::Finish(root, prefix);
            result.outcome = Outcome::Win;
            result.moves = std::move(prefix);
            return result;
        }
        if (Deadlocked(root)) {
            result.outcome = Outcome::Loss;
            return result;
        }
        Stopper stopper(options.seconds_limit, options.cancel);
        table.Clear();
        uint32_t run = 0;
        best.Start(root, prefix, run, options.restarts ? RunBytes(run) : kBestFirstBytes);
        const int orders = static_cast<int>(std::clamp<uint32_t>(options.orders, 1, static_cast<uint32_t>(kOrders)));
        bool best_alive = true, complete_alive[kOrders] = {};
        for (int k = 0; k < orders; ++k) {
            completes[k].Start(root, prefix, options.reductions, options.skip_reached, options.talon_dominance);
            complete_alive[k] = true;
        }
        // Turn 0 is the best-first pass; the complete turns go to the live orders in rotation.
        int next_order = 0;
        uint64_t remaining = options.node_limit;
        auto any_complete = [&] {
            return std::find(complete_alive, complete_alive + kOrders, true) != complete_alive + kOrders;
        };
        while ((best_alive || any_complete()) && remaining > 0) {
            for (int turn = 0; turn < 2 && remaining > 0; ++turn) {
                const bool quick = turn == 0;
                if (quick ? !best_alive : !any_complete()) continue;
                while (!quick && !complete_alive[next_order]) next_order = (next_order + 1) % orders;
                const int k = next_order;
                if (!quick) next_order = (next_order + 1) % orders;
                uint64_t used = 0;
                const Step step =
                    quick
                        ? best.Run(std::min(kSlice, remaining), used, stopper)
                        : completes[k].Run(std::min(kSlice * std::max<uint64_t>(1, options.complete_share), remaining),
                                           used, stopper);
                remaining -= used;
                result.nodes += used;
                result.peak_bytes = std::max(result.peak_bytes, best.Bytes() + table.Bytes() + CompleteBytes());
                if (step == Step::Win) {
                    result.outcome = Outcome::Win;
                    result.moves = quick ? best.Path() : completes[k].Path();
                    Finish();
                    return result;
                }
                if (step == Step::Stopped) {
                    Finish();
                    return result;
                }
                if (quick && step == Step::Full && options.restarts) {
                    best.Release();
                    ++run;
                    best.Start(root, prefix, run, RunBytes(run));
                } else if (quick && (step == Step::Exhausted || step == Step::Full)) {
                    // A pass that cannot go on hands all further slices to the other.
                    best_alive = false;
                    best.Release();
                } else if (step == Step::Full) {
                    // The table is shared: neither order can go on.
                    for (int j = 0; j < kOrders; ++j) {
                        complete_alive[j] = false;
                        completes[j].Release();
                    }
                    table.Clear();
                } else if (step == Step::Exhausted) {
                    // Lost only when every order has expanded all it put in the table (see CompleteSearch.h).
                    complete_alive[k] = false;
                    completes[k].Release();
                    if (!any_complete()) {
                        result.outcome = Outcome::Loss;
                        Finish();
                        return result;
                    }
                }
            }
        }
        Finish();
        return result;
    }

    // The big buffers shrink back between deals; their small starting sizes stay.
    void Finish() {
        best.Release();
        for (CompleteSearch& complete : completes) complete.Release();
        table.Clear();
    }

    size_t CompleteBytes() const {
        size_t bytes = 0;
        for (const CompleteSearch& complete : completes) bytes += complete.Bytes();
        return bytes;
    }
};

SolveOptions LevelFileOptions(uint64_t node_limit) {
    SolveOptions options;
    options.node_limit = node_limit;
    options.complete_share = 1;
    options.orders = 1;
    options.restarts = false;
    options.skip_reached = false;
    options.talon_dominance = false;
    return options;
}

Solver::Solver(SolveOptions options) : impl_(std::make_unique<Impl>(options)) {}
Solver::~Solver() = default;
SolveResult Solver::Solve(const Position& position) { return impl_->Run(position); }
const SolveOptions& Solver::options() const { return impl_->options; }
void Solver::set_options(const SolveOptions& options) { impl_->options = options; }

const char* ToString(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win: return "win";
        case Outcome::Loss: return "loss";
        default: return "unknown";
    }
}

}  // namespace solver
