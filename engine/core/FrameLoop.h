// The order of one frame, in one place. Every per-frame pass of the engine runs from Step().
#pragma once
#include <functional>

#include "engine/core/World.h"

namespace engine {

class FrameLoop {
public:
    explicit FrameLoop(World& world) : world_(world) {}

    // Stages filled in by the layers above the core (input dispatch, tweens, drawing).
    std::function<void()> input;
    std::function<void()> tweens;
    std::function<void()> late;  // layout rebuilds and other work that must see this frame's updates
    std::function<void()> draw;

    // One frame of real_dt seconds:
    //  1. the clocks advance (game time scaled, real time unscaled, frame count)
    //  2. input: pointer and key events gathered since the last frame are dispatched
    //  3. Start of components added since the last frame, then Update of every live component
    //  4. routines whose wait is over (timed waits, next frame, wait-until)
    //  5. tweens
    //  6. LateUpdate, then the late stage
    //  7. end-of-frame routines
    //  8. deferred destroys
    //  9. drawing (skipped headless unless a screenshot is wanted)
    void Step(double real_dt);

    World& world() { return world_; }

private:
    World& world_;
};

}  // namespace engine
