// See FrameLoop.h for the frame order.
#include "engine/core/FrameLoop.h"

#include "engine/core/Time.h"

namespace engine {

// Runs the passes of one frame in a fixed order; destroys come after the end-of-frame routines and
// before drawing, and unset stages are skipped.
void FrameLoop::Step(double real_dt) {
    Time::Advance(real_dt);
    if (input) input();
    world_.RunStarts();
    world_.RunUpdates();
    world_.TickRoutines(RoutineRunner::Phase::Update);
    if (tweens) tweens();
    world_.RunLateUpdates();
    if (late) late();
    world_.TickRoutines(RoutineRunner::Phase::EndOfFrame);
    world_.ProcessDestroys();
    if (draw) draw();
}

}  // namespace engine
