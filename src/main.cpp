// The cardeloom program: reads the flags, builds the application on a platform and runs it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessPlatform.h"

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
    engine::Application app(std::make_unique<engine::HeadlessPlatform>());
    engine::RunLimits limits{cl.frames, cl.seconds};
    return app.Run(limits);
}
