// The cardeloom program: reads the flags and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

#ifndef CARDELOOM_VERSION
#define CARDELOOM_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    using cardeloom::CommandLine;
    CommandLine cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        std::fprintf(stderr, "cardeloom: %s\n%s", cl.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("cardeloom %s\n", CARDELOOM_VERSION);
        return 0;
    }
    engine::World world;
    engine::FrameLoop loop(world);
    const double dt = 1.0 / 120;
    long frames = cl.frames ? *cl.frames : cl.seconds ? static_cast<long>(*cl.seconds / dt) : 120;
    for (long i = 0; i < frames; ++i) loop.Step(dt);
    return 0;
}
