// Delayed and repeated actions as routines of the object itself, so they stop with it.
#include "framework/DelayBehaviour.h"

#include "engine/core/Node.h"

namespace Corvinel {

// Turns actions into routines started on this component, either once after a wait or over and
// over; the plain form is the waiting one with the end of the frame.
void DelayBehaviour::DelayDo(std::function<void()> action) { DelayDo(engine::EndOfFrame(), std::move(action)); }

void DelayBehaviour::DelayDo(engine::WaitAwaiter wait, std::function<void()> action) {
    // On an inactive object the action is dropped, not kept for later activation.
    if (!node() || !node()->activeInHierarchy()) return;
    StartRoutine(DelayRunning(std::move(wait), std::move(action)));
}

void DelayBehaviour::LoopDelayDo(std::function<void()> action) {
    if (!node() || !node()->activeInHierarchy()) return;
    StartRoutine(LoopDelayRunning(std::move(action)));
}

engine::Routine DelayBehaviour::DelayRunning(engine::WaitAwaiter wait, std::function<void()> action) {
    co_await wait;
    if (action) action();
}

engine::Routine DelayBehaviour::LoopDelayRunning(std::function<void()> action) {
    for (;;) {
        // Waiting comes first, so the first run is a second after the call.
        co_await engine::Wait(1.0);
        if (action) action();
    }
}

}  // namespace Corvinel
