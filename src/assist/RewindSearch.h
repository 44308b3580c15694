// The background search behind "was this deal still winnable?": on a worker thread, it finds the last
// position of the undo history from which a win exists. Along a game a lost position only leads to lost
// ones, so the positions are winnable up to one action and lost after it, and a binary search over the
// history needs few solves. Only proven answers count: one undecided solve makes the whole answer Undecided.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "solver/Position.h"

namespace cardeloom {

struct RewindAnswer {
    enum class Kind {
        Undecided,      // some position could not be decided in time: nothing may be claimed
        StillWinnable,  // the table as it lies can still be won
        Rewind,         // `steps` presses of undo reach the last winnable position
        NoneWinnable,   // every position the history holds is proven lost
    };
    Kind kind = Kind::Undecided;
    int steps = 0;
    bool operator==(const RewindAnswer&) const = default;
};

class RewindSearch {
public:
    static constexpr double kSecondsPerPosition = 4.0;

    // history[0] is the table now, history[k] the table k undos back (RewindPlan::HistoryPositions).
    explicit RewindSearch(std::vector<solver::Position> history, double seconds_per_position = kSecondsPerPosition);
    // Cancels and joins; the solver notices the flag within a millisecond.
    ~RewindSearch();
    RewindSearch(const RewindSearch&) = delete;
    RewindSearch& operator=(const RewindSearch&) = delete;

    // The answer once the worker is done, nothing before.
    std::optional<RewindAnswer> Poll() const;
    // Blocks until the worker is done: fixed-step runs use it to see the same frames on any machine.
    void WaitDone() const;
    void Cancel() { cancel_ = true; }

    // The search itself, on the calling thread.
    static RewindAnswer Decide(const std::vector<solver::Position>& history, double seconds_per_position,
                               const std::atomic<bool>* cancel = nullptr);

private:
    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    std::optional<RewindAnswer> answer_;
    std::thread worker_;
};

}  // namespace cardeloom
