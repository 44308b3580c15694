// Base of the scene-attached services, screens and managers: actions delayed to the end of the frame, to a
// wait, or repeated every second.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Corvinel {

class DelayBehaviour : public engine::Component {
public:
    std::string TypeName() const override { return "DelayBehaviour"; }

protected:
    // Runs the action once at the end of this frame; nothing when the object is inactive.
    void DelayDo(std::function<void()> action);
    // Runs the action once after the wait (a timed wait, the end of frame, or a wait condition).
    void DelayDo(engine::WaitAwaiter wait, std::function<void()> action);
    // Runs the action every second for as long as the object lives.
    void LoopDelayDo(std::function<void()> action);

private:
    static engine::Routine DelayRunning(engine::WaitAwaiter wait, std::function<void()> action);
    static engine::Routine LoopDelayRunning(std::function<void()> action);
};

}  // namespace Corvinel
