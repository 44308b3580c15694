// What every search pass shares: how a slice of work ended, and the stop test for the clock and the caller.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

namespace solver::search {

enum class Step {
    Win,        // a win was found; the pass's path holds it
    Exhausted,  // nothing left to try
    Budget,     // the slice's nodes are used up; the pass can be resumed
    Stopped,    // out of time or cancelled
    Full,       // the pass reached its memory cap and cannot go on
};

// Looks at the clock and the cancel flag only every 1024 nodes, so the check costs nothing.
class Stopper {
public:
    Stopper(double seconds, const std::atomic<bool>* cancel)
        : cancel_(cancel),
          timed_(seconds > 0),
          deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(seconds))) {}

    bool Stop() {
        if (stopped_) return true;
        if ((++tick_ & 1023) != 0) return false;
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) stopped_ = true;
        if (timed_ && std::chrono::steady_clock::now() >= deadline_) stopped_ = true;
        return stopped_;
    }

private:
    const std::atomic<bool>* cancel_;
    bool timed_;
    std::chrono::steady_clock::time_point deadline_;
    uint32_t tick_ = 0;
    bool stopped_ = false;
};

}  // namespace solver::search
