// The searches in alternating slices, `complete_share` complete slices to one best-first slice, the complete
// slices shared in turn by the two orders of the complete search. Each is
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
}

struct Solver::Impl {
    SolveOptions options;
    BestFirstSearch best{kBestFirstBytes};
    TranspositionTable table{kCompleteTableBytes};
    CompleteSearch deepest{table, CompleteSearch::Order::Deepest};
    CompleteSearch shallowest{table, CompleteSearch::Order::Shallowest};

    explicit Impl(SolveOptions o) : options(o) {}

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
        best.Start(root, prefix);
        CompleteSearch* completes[2] = {&deepest, &shallowest};
        const int orders = options.two_orders ? 2 : 1;
        for (int k = 0; k < orders; ++k) completes[k]->Start(root, prefix, options.reductions);
        // Turn 0 is the best-first pass; the complete turns go to the orders in rotation.
        bool best_alive = true, complete_alive[2] = {true, orders == 2};
        int next_order = 0;
        uint64_t remaining = options.node_limit;
        auto any_complete = [&] { return complete_alive[0] || complete_alive[1]; };
        while ((best_alive || any_complete()) && remaining > 0) {
            for (int turn = 0; turn < 2 && remaining > 0; ++turn) {
                const bool quick = turn == 0;
                if (quick ? !best_alive : !any_complete()) continue;
                if (!quick && !complete_alive[next_order]) next_order ^= 1;
                const int k = next_order;
                if (!quick) next_order = orders == 2 ? next_order ^ 1 : 0;
                uint64_t used = 0;
                const Step step =
                    quick
                        ? best.Run(std::min(kSlice, remaining), used, stopper)
                        : completes[k]->Run(std::min(kSlice * std::max<uint64_t>(1, options.complete_share), remaining),
                                            used, stopper);
                remaining -= used;
                result.nodes += used;
                result.peak_bytes =
                    std::max(result.peak_bytes, best.Bytes() + table.Bytes() + deepest.Bytes() + shallowest.Bytes());
                if (step == Step::Win) {
                    result.outcome = Outcome::Win;
                    result.moves = quick ? best.Path() : completes[k]->Path();
                    Finish();
                    return result;
                }
                if (step == Step::Stopped) {
                    Finish();
                    return result;
                }
                if (quick && (step == Step::Exhausted || step == Step::Full)) {
                    // A pass that cannot go on hands all further slices to the other.
                    best_alive = false;
                    best.Release();
                } else if (step == Step::Full) {
                    // The table is shared: neither order can go on.
                    complete_alive[0] = complete_alive[1] = false;
                    deepest.Release();
                    shallowest.Release();
                    table.Clear();
                } else if (step == Step::Exhausted) {
                    // Lost only when every order has expanded all it put in the table (see CompleteSearch.h).
                    complete_alive[k] = false;
                    completes[k]->Release();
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
        deepest.Release();
        shallowest.Release();
        table.Clear();
    }
};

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
