// The thread an advertising provider reports on, as a phone SDK does: events posted here run in order on a
// thread of their own, at once or after a delay in real seconds.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace cardeloom {

class AdEventThread {
public:
    AdEventThread();
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    void Post(std::function<void()> event, double delay_seconds = 0);
    // Posts and waits until the event has run (a deterministic hand-over for tests).
    void Deliver(std::function<void()> event);
    std::thread::id id() const { return thread_.get_id(); }

private:
    void Run();
    using Clock = std::chrono::steady_clock;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> events_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace cardeloom
