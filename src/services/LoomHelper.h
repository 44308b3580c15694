// The main-thread queue: any thread hands an action to the next frame, optionally after a delay in seconds of
// game time. The advertising callbacks reach game state only through it.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

namespace cardeloom {

struct DelayedQueueItem {
    double time = 0;  // the game time at which the action is due
    std::function<void()> action;
};

class LoomHelper : public engine::Component {
public:
    // The queue's object "Loom Utilitys", created on first use; call this first on the main thread.
    static LoomHelper* Current();

    static void QueueOnMainThread(std::function<void()> action) { QueueOnMainThread(std::move(action), 0); }
    // From any thread. A time of 0 runs the action at the next frame; otherwise once the game time has
    // advanced by time seconds.
    static void QueueOnMainThread(std::function<void()> action, float time);

    // Runs the actions queued so far, then the timed ones that are due, each batch in the order queued.
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LoomHelper"; }

    // Forgets everything queued (between tests).
    static void Reset();

private:
    // The lists live for the process, so a thread calling in never meets a destroyed queue.
    static inline std::mutex actions_lock_, delayed_lock_;
    static inline std::vector<std::function<void()>> _actions;
    static inline std::vector<DelayedQueueItem> _delayed;
    std::vector<std::function<void()>> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace cardeloom
