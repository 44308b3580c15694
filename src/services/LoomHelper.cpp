// The game time is copied into an atomic each frame, so a worker thread can date its timed action without
// touching the engine's clock.
#include "services/LoomHelper.h"

#include <algorithm>
#include <atomic>

#include "engine/app/Application.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace cardeloom {

namespace {
// Actions queued from any thread wait in static lists, and the live component's Update runs them
// on the frame that follows. Update first publishes the game time, then moves each list's ready
// entries into a member batch under that list's lock and runs them with the lock released.
// QueueOnMainThread touches only the lists, the atomic time and the wake call. Current creates the
// component that drains them, so nothing runs until it has been called with a world present.
engine::Handle<LoomHelper> g_current;
std::atomic<double> g_now{0};
}  // namespace

LoomHelper* LoomHelper::Current() {
    if (g_current) return g_current.get();
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // Sets the time before the first Update, so a delay queued in between counts from now and not
    // from 0.
    g_now = engine::Time::time();
    g_current = world->CreateNode("Loom Utilitys")->AddComponent<LoomHelper>();
    return g_current.get();
}

void LoomHelper::QueueOnMainThread(std::function<void()> action, float time) {
    // A negative time also takes this branch and is due at the next Update.
    if (time != 0) {
        std::lock_guard lock(delayed_lock_);
        _delayed.push_back({g_now.load() + time, std::move(action)});
    } else {
        std::lock_guard lock(actions_lock_);
        _actions.push_back(std::move(action));
    }
    engine::Application::WakeFromAnyThread();
}

void LoomHelper::Update() {
    double now = engine::Time::time();
    g_now = now;
    {
        std::lock_guard lock(actions_lock_);
        _currentActions.clear();
        // Swapping frees the lock before the actions run; an action that queues another would
        // otherwise lock the same mutex twice. The new one waits for the next frame.
        _currentActions.swap(_actions);
    }
    for (auto& action : _currentActions)
        if (action) action();
    _currentActions.clear();

    double next_due = -1;
    {
        std::lock_guard lock(delayed_lock_);
        _currentDelayed.clear();
        for (auto it = _delayed.begin(); it != _delayed.end();) {
            if (it->time <= now) {
                _currentDelayed.push_back(std::move(*it));
                it = _delayed.erase(it);
            } else {
                // Keeps the earliest time still ahead; -1 means nothing is waiting.
                if (next_due < 0 || it->time < next_due) next_due = it->time;
                ++it;
            }
        }
    }
    for (auto& item : _currentDelayed)
        if (item.action) item.action();
    _currentDelayed.clear();
    // Idle frames sleep; wake for the next timed action.
    if (next_due >= 0)
        engine::Pacing::RequestWakeIn((next_due - now) / std::max(0.01, double(engine::Time::timeScale())));
    // Actions queued while the batches ran need another frame, which an idle game would not draw
    // by itself.
    std::lock_guard lock(actions_lock_);
    if (!_actions.empty()) engine::Pacing::RequestFrames();
}

void LoomHelper::OnDestroy() {
    // Only the registered instance clears the handle, so destroying another one leaves it in
    // place.
    if (g_current.get() == this) g_current.reset();
}

void LoomHelper::Reset() {
    {
        std::lock_guard lock(actions_lock_);
        _actions.clear();
    }
    std::lock_guard lock(delayed_lock_);
    _delayed.clear();
}

}  // namespace cardeloom
