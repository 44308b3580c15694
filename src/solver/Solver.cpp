// The two searches in alternating slices, `complete_share` complete slices to one best-first slice. Each is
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
    CompleteSearch complete{kCompleteTableBytes};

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
        best.Start(root, prefix);
        complete.Start(root, prefix, options.reductions);
        bool best_alive = true, complete_alive = true;
        uint64_t remaining = options.node_limit;
        while ((best_alive || complete_alive) && remaining > 0) {
            for (int turn = 0; turn < 2 && remaining > 0; ++turn) {
                const bool quick = turn == 0;
                if (quick ? !best_alive : !complete_alive) continue;
                uint64_t used = 0;
                const Step step =
                    quick ? best.Run(std::min(kSlice, remaining), used, stopper)
                          : complete.Run(std::min(kSlice * std::max<uint64_t>(1, options.complete_share), remaining),
                                         used, stopper);
                remaining -= used;
                result.nodes += used;
                result.peak_bytes = std::max(result.peak_bytes, best.Bytes() + complete.Bytes());
                if (step == Step::Win) {
                    result.outcome = Outcome::Win;
                    result.moves = quick ? best.Path() : complete.Path();
                    Finish();
                    return result;
                }
                if (step == Step::Stopped) {
                    Finish();
                    return result;
                }
                if (step == Step::Exhausted && !quick) {
                    result.outcome = Outcome::Loss;
                    Finish();
                    return result;
                }
                if (step == Step::Exhausted || step == Step::Full) {
                    // A pass that cannot go on hands all further slices to the other.
                    (quick ? best_alive : complete_alive) = false;
                    if (quick) best.Release();
                    else complete.Release();
                }
            }
        }
        Finish();
        return result;
    }

    // The big buffers shrink back between deals; their small starting sizes stay.
    void Finish() {
        best.Release();
        complete.Release();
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
