// The cardeloom program: reads the flags, builds the application on a platform and runs it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/ui/Screen.h"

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
    engine::Application::InstallSignalHandlers();
    std::unique_ptr<engine::Platform> platform;
    if (!cl.headless) {
        platform = engine::SdlPlatform::Create();
        if (!platform) engine::Log::Error("no window could be opened; running headless");
    }
    if (!platform) platform = std::make_unique<engine::HeadlessPlatform>(engine::DisplayInfo{1080, 1920});
    engine::Application app(std::move(platform));
    // A headless run with nothing to stop it would never end.
    engine::RunLimits limits{cl.frames, cl.seconds};
    if (app.platform().FixedStep() && !limits.frames && !limits.seconds) limits.seconds = 10;
    int code = app.Run(limits);
    if (cl.screenshot && !engine::Screenshot(app.world(), engine::Screen::main(), *cl.screenshot)) code = 1;
    return code;
}
