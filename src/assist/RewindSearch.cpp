// The worker and the binary search over the history.
#include "assist/RewindSearch.h"

#include <map>

#include "solver/Solver.h"

namespace cardeloom {

// The history moves into the thread's own closure, so the worker needs nothing from the caller,
// but it does hold this object's address.
RewindSearch::RewindSearch(std::vector<solver::Position> history, double seconds_per_position) {
    worker_ = std::thread([this, history = std::move(history), seconds_per_position] {
        RewindAnswer answer = Decide(history, seconds_per_position, &cancel_);
        {
            // Decide has run without the lock, so Poll never waits for a solve.
            std::lock_guard lock(mutex_);
            answer_ = answer;
        }
        done_.notify_all();
    });
}

// The flag must be set before the join, or the join would wait for the full search.
RewindSearch::~RewindSearch() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

std::optional<RewindAnswer> RewindSearch::Poll() const {
    std::lock_guard lock(mutex_);
    return answer_;
}

// Testing answer_ covers a worker that finished before the wait began.
void RewindSearch::WaitDone() const {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return answer_.has_value(); });
}

RewindAnswer RewindSearch::Decide(const std::vector<solver::Position>& history, double seconds_per_position,
                                  const std::atomic<bool>* cancel) {
    using Kind = RewindAnswer::Kind;
    if (history.empty()) return {};
    solver::Solver solver(solver::SolveOptions{UINT64_MAX, seconds_per_position, cancel});
    std::map<size_t, solver::Outcome> known;
    auto outcome = [&](size_t k) {
        auto it = known.find(k);
        if (it == known.end()) it = known.emplace(k, solver.Solve(history[k]).outcome).first;
        return it->second;
    };
    const size_t oldest = history.size() - 1;
    // Both ends are settled first, because the halving below needs a lost position at 0 and a won
    // one at the oldest.
    switch (outcome(0)) {
        case solver::Outcome::Win: return {Kind::StillWinnable, 0};
        case solver::Outcome::Unknown: return {};
        case solver::Outcome::Loss: break;
    }
    if (oldest == 0) return {Kind::NoneWinnable, 0};
    switch (outcome(oldest)) {
        case solver::Outcome::Loss: return {Kind::NoneWinnable, 0};
        case solver::Outcome::Unknown: return {};
        case solver::Outcome::Win: break;
    }
    // lost: a position proven lost; won: one proven won, further back.
    size_t lost = 0, won = oldest;
    // With nine positions and the last win at index 3, the middles are 4 (won), 2 (lost) and 3
    // (won); the bounds then touch and the answer is 3 presses.
    while (won - lost > 1) {
        const size_t middle = lost + (won - lost) / 2;
        const solver::Outcome o = outcome(middle);
        if (o == solver::Outcome::Unknown) return {};
        (o == solver::Outcome::Win ? won : lost) = middle;
    }
    return {Kind::Rewind, static_cast<int>(won)};
}

}  // namespace cardeloom
