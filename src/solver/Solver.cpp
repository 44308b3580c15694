// The searches in alternating slices, `complete_share` complete slices to one best-first slice, the complete
// slices shared in turn by the orders of the complete search. Each is
// deterministic and resumable, so under a larger node limit every slice a smaller limit ran is run the same
// way, and more after it.
//
// A draw-three deal is also searched in draw one, in a share of the nodes. Every draw-three line can be played
// in draw one, where each talon card can be drawn to singly at any time, so a draw-one loss proves the
// draw-three deal lost. The draw-one searches are dropped once they win (which says nothing about draw three)
// or can go no further; as they find most wins fast and prove most losses far sooner than draw three can, they
// take most of the nodes until then.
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
size_t RunBytes(uint32_t run, size_t cap) {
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
    return std::min<size_t>(cap, (size_t{2} << 20) * size);
}

// How one turn of a draw's searches ended.
enum class TurnEnd { Going, Won, Lost, GaveUp, Stopped };

// One draw's searches of one deal: the best-first pass and the complete orders on one table, taking turns.
class Searches {
public:
    Searches(size_t table_bytes, size_t best_bytes) : best_bytes_(best_bytes), best_(best_bytes), table_(table_bytes) {
        completes_.reserve(kOrders);
        for (int k = 0; k < kOrders; ++k)
            completes_.emplace_back(table_, OrderOf(k), static_cast<uint32_t>(k < 3 ? 0 : k));
    }

    // Sets the searches going on the position; a position settled before any search gets its answer here
    // (with the moves of a win) and leaves nothing going.
    Outcome Start(const Position& position, const SolveOptions& options, std::vector<Move>& moves) {
        going_ = false;
        if (!Load(position, root_)) return Outcome::Unknown;
        prefix_.clear();
        AutoMoves(root_, prefix_, options.reductions);
        if (Won(root_) || Open(root_)) {
            search::Finish(root_, prefix_);
            moves = prefix_;
            return Outcome::Win;
        }
        if (options.dead_ends ? DeadEnd(root_) : Deadlocked(root_)) return Outcome::Loss;
        options_ = options;
        table_.Clear();
        run_ = 0;
        best_.Start(root_, prefix_, run_, options.restarts ? RunBytes(run_, best_bytes_) : best_bytes_);
        orders_ = static_cast<int>(std::clamp<uint32_t>(options.orders, 1, static_cast<uint32_t>(kOrders)));
        best_alive_ = true;
        std::fill(complete_alive_, complete_alive_ + kOrders, false);
        for (int k = 0; k < orders_; ++k) {
            completes_[k].Start(root_, prefix_,
                                {options.reductions, options.skip_reached, options.dead_ends, options.talon_dominance});
            complete_alive_[k] = true;
        }
        quick_ = true;
        next_order_ = 0;
        going_ = true;
        return Outcome::Unknown;
    }

    bool Going() const { return going_; }

    // The next live pass's slice: the best-first pass and the complete orders alternate, the complete turns
    // going to the live orders in rotation. `used` counts its nodes; after Won, Path() holds the win.
    TurnEnd Turn(uint64_t remaining, uint64_t& used, Stopper& stopper) {
        used = 0;
        if (quick_ ? !best_alive_ : !AnyComplete()) quick_ = !quick_;
        const bool quick = quick_;
        quick_ = !quick_;
        while (!quick && !complete_alive_[next_order_]) next_order_ = (next_order_ + 1) % orders_;
        const int k = next_order_;
        if (!quick) next_order_ = (next_order_ + 1) % orders_;
        const Step step =
            quick ? best_.Run(std::min(kSlice, remaining), used, stopper)
                  : completes_[k].Run(std::min(kSlice * std::max<uint64_t>(1, options_.complete_share), remaining),
                                      used, stopper);
        if (step == Step::Win) {
            path_ = quick ? best_.Path() : completes_[k].Path();
            return End(TurnEnd::Won);
        }
        if (step == Step::Stopped) return End(TurnEnd::Stopped);
        if (quick && step == Step::Full && options_.restarts) {
            best_.Release();
            ++run_;
            best_.Start(root_, prefix_, run_, RunBytes(run_, best_bytes_));
        } else if (quick && (step == Step::Exhausted || step == Step::Full)) {
            // A pass that cannot go on hands all further slices to the other.
            best_alive_ = false;
            best_.Release();
        } else if (step == Step::Full) {
            // The table is shared: neither order can go on.
            for (int j = 0; j < kOrders; ++j) {
                complete_alive_[j] = false;
                completes_[j].Release();
            }
            table_.Clear();
        } else if (step == Step::Exhausted) {
            // Lost only when every order has expanded all it put in the table (see CompleteSearch.h).
            complete_alive_[k] = false;
            completes_[k].Release();
            if (!AnyComplete()) return End(TurnEnd::Lost);
        }
        if (!best_alive_ && !AnyComplete()) return End(TurnEnd::GaveUp);
        return TurnEnd::Going;
    }

    const std::vector<Move>& Path() const { return path_; }

    size_t Bytes() const {
        size_t bytes = best_.Bytes() + table_.Bytes();
        for (const CompleteSearch& complete : completes_) bytes += complete.Bytes();
        return bytes;
    }

    // The big buffers shrink back between deals; their small starting sizes stay.
    void Finish() {
        going_ = false;
        best_.Release();
        for (CompleteSearch& complete : completes_) complete.Release();
        table_.Clear();
    }

private:
    TurnEnd End(TurnEnd end) {
        Finish();
        return end;
    }
    bool AnyComplete() const {
        return std::find(complete_alive_, complete_alive_ + kOrders, true) != complete_alive_ + kOrders;
    }

    size_t best_bytes_;
    BestFirstSearch best_;
    TranspositionTable table_;
    std::vector<CompleteSearch> completes_;
    SolveOptions options_;
    State root_;
    std::vector<Move> prefix_;
    std::vector<Move> path_;
    uint32_t run_ = 0;
    int orders_ = 1;
    bool best_alive_ = false, complete_alive_[kOrders] = {};
    bool quick_ = true;  // whose turn is next: the best-first pass or a complete order
    int next_order_ = 0;
    bool going_ = false;
};
}  // namespace

struct Solver::Impl {
    SolveOptions options;
    Searches own{kCompleteTableBytes, kBestFirstBytes};
    Searches in_draw_one{kDrawOneTableBytes, kDrawOneBestFirstBytes};  // a draw-three deal's, in draw one

    explicit Impl(SolveOptions o) : options(o) {}

    SolveResult Run(const Position& position) {
        SolveResult result;
        result.outcome = own.Start(position, options, result.moves);
        if (!own.Going()) return result;
        const uint64_t percent = position.draw_three ? std::min<uint32_t>(99, options.draw_one_percent) : 0;
        if (percent > 0) {
            // Searched only for a loss, which only the complete pass proves.
            SolveOptions relaxed_options = options;
            relaxed_options.complete_share *= 3;
            Position relaxed = position;
            relaxed.draw_three = false;
            std::vector<Move> moves;
            if (in_draw_one.Start(relaxed, relaxed_options, moves) == Outcome::Loss) {
                result.outcome = Outcome::Loss;
                return Finish(result);
            }
        }
        Stopper stopper(options.seconds_limit, options.cancel);
        uint64_t remaining = options.node_limit;
        // Draw one gets a turn whenever it has had less than its share of the nodes so far.
        uint64_t own_nodes = 0, relaxed_nodes = 0;
        while (remaining > 0 && own.Going()) {
            const bool relaxed = in_draw_one.Going() && relaxed_nodes * 100 < percent * (own_nodes + relaxed_nodes);
            uint64_t used = 0;
            const TurnEnd end = (relaxed ? in_draw_one : own).Turn(remaining, used, stopper);
            (relaxed ? relaxed_nodes : own_nodes) += used;
            remaining -= used;
            result.nodes += used;
            result.peak_bytes = std::max(result.peak_bytes, own.Bytes() + in_draw_one.Bytes());
            if (end == TurnEnd::Stopped) break;
            if (relaxed && end == TurnEnd::Lost) {
                result.outcome = Outcome::Loss;
                break;
            }
            if (!relaxed && (end == TurnEnd::Won || end == TurnEnd::Lost)) {
                result.outcome = end == TurnEnd::Won ? Outcome::Win : Outcome::Loss;
                if (end == TurnEnd::Won) result.moves = own.Path();
                break;
            }
        }
        return Finish(result);
    }

    SolveResult Finish(SolveResult& result) {
        own.Finish();
        in_draw_one.Finish();
        return std::move(result);
    }
};

SolveOptions LevelFileOptions(uint64_t node_limit) {
    SolveOptions options;
    options.node_limit = node_limit;
    options.complete_share = 1;
    options.orders = 1;
    options.restarts = false;
    options.skip_reached = false;
    options.dead_ends = false;
    options.draw_one_percent = 0;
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
