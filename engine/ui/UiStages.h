// Hooks the UI into the frame loop: pointer dispatch in the input stage, layout rebuilds in the late stage.
#pragma once
#include <functional>

#include "engine/core/FrameLoop.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine {

// Keeps whatever the stages already do and runs the UI's part after it.
inline void InstallUiStages(FrameLoop& loop) {
    auto input = loop.input;
    loop.input = [input] {
        if (input) input();
        if (auto* es = EventSystem::current()) es->Dispatch();
    };
    auto late = loop.late;
    World* world = &loop.world();
    loop.late = [late, world] {
        if (late) late();
        LayoutRebuilder::RebuildDirty(*world);
    };
}

}  // namespace engine
