// Events due at the same moment run in the order posted (multimap keeps insertion order for equal keys).
#include "services/AdEventThread.h"

#include <future>

namespace cardeloom {

// Keeps posted events in a multimap sorted by due time and runs them one at a time on a single
// worker. Post adds under mutex_ and wakes Run, which takes the earliest entry once it is due. The
// other members are declared before thread_, so they are built by the time Run starts using them.
AdEventThread::AdEventThread() : thread_([this] { Run(); }) {}

// Run tests stopping_ between events: the one in progress finishes, and those still queued are
// dropped.
AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdEventThread::Post(std::function<void()> event, double delay_seconds) {
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay_seconds));
    {
        std::lock_guard lock(mutex_);
        events_.emplace(due, std::move(event));
    }
    wake_.notify_all();
}

void AdEventThread::Deliver(std::function<void()> event) {
    // Waiting here would block the only thread that can run the event, so it runs directly.
    if (std::this_thread::get_id() == thread_.get_id()) return event();
    std::promise<void> done;
    auto finished = done.get_future();
    Post([&] {
        event();
        done.set_value();
    });
    finished.wait();
}

void AdEventThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (events_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = events_.begin();
        if (first->first > Clock::now()) {
            // A Post ends this wait early, and the loop then looks again in case the new event is
            // due sooner.
            wake_.wait_until(lock, first->first);
            continue;
        }
        auto event = std::move(first->second);
        events_.erase(first);
        // The event runs unlocked so that it can call Post itself without a deadlock.
        lock.unlock();
        if (event) event();
        lock.lock();
    }
}

}  // namespace cardeloom
