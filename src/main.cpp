// The cardeloom program: reads the flags, prepares the data folders, builds the application on a platform
// with the start-up scene and runs it.
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/ScriptPlayer.h"
#include "app/SolitaireSplash.h"
#include "assist/RobotBatch.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessPlatform.h"
#include "engine/app/LaunchClock.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Pacing.h"
#include "engine/platform/sdl/ScaledTextures.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlPlatformFiles.h"
#include "engine/ui/PicturePrefetch.h"
#include "engine/ui/Screen.h"
#include "services/ContentClient.h"
#include "services/GoogleAdHelper.h"
#include "services/HousePromotionProvider.h"
#include "services/ServerSettings.h"
#include "themes/ThemeHelper.h"

#ifndef CARDELOOM_VERSION
#define CARDELOOM_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    engine::LaunchClock::SinceExec();  // starts the clock's fallback as early as can be
    engine::LaunchClock::Stage("main");
    engine::ReturnLargeBlocksAtOnce();
    using cardeloom::CommandLine;
    // Shipped data is read through SDL's streams in every mode, as it must be inside a phone's package.
    engine::PlatformFiles::SetCurrent(&engine::SdlPlatformFiles::Instance());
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
    if (cl.robot && cl.headless && cl.games) {
        cardeloom::ThemeHelper::Install();
        return cardeloom::RobotBatch::Run(*cl.games, cl.seed.value_or(1), cl.draw_three);
    }

    cardeloom::ServerSettings::SetContentServerOverride(cl.content_server);
    cardeloom::ServerSettings::SetStorageServerOverride(cl.storage_server);
    cardeloom::ContentClient::Install();
#if CARDELOOM_DESKTOP
    // The desktop's advertisements are the game's own house promotions; a phone build installs its ads SDK's.
    if (cl.promotions) cardeloom::GoogleAdHelper::SetProvider(std::make_shared<cardeloom::HousePromotionProvider>());
#endif

    const auto player_dir = cardeloom::DataFolders::PlayerData(cl.data_dir);
    if (std::string problem =
            cardeloom::DataFolders::Prepare(player_dir, cardeloom::DataFolders::ShippedData(argv[0]), cl.seed);
        !problem.empty()) {
        std::fprintf(stderr, "cardeloom: the data folder %s cannot be used: %s\n", player_dir.string().c_str(),
                     problem.c_str());
        return 2;
    }
    engine::LaunchClock::Stage("data folder ready");
    // Read on workers while the window opens.
    cardeloom::SolitaireSplash::ReadFirstPackagesAhead();
    engine::LaunchClock::Stage("reads begun");

    engine::Application::InstallSignalHandlers();
    std::unique_ptr<engine::Platform> platform;
    if (!cl.headless) {
        engine::SdlPlatformOptions options;
        if (cl.size) options.width = cl.size->first, options.height = cl.size->second;
#if CARDELOOM_DESKTOP
        options.icon =
            (cardeloom::DataFolders::ShippedData(argv[0]) / "generated" / "desktop" / "cardeloom-256.png").string();
        options.state_file = (cardeloom::DataFolders::PlayerData(cl.data_dir) / "window.txt").string();
#else
        options.fullscreen_keys = false;  // a phone's screen is always the whole screen
#endif
        // The table picture, which takes longest to decode, is loaded from its package while the window
        // opens, and decoded from then on, before the loading screen.
        auto table_picture = std::async(std::launch::async, &cardeloom::SolitaireSplash::LoadTablePicture);
        platform = engine::SdlPlatform::Create(options);
        if (!platform) engine::Log::Error("no window could be opened; running headless");
        if (auto sprite = table_picture.get(); sprite && platform) engine::PicturePrefetch::Soon(*sprite);
        engine::LaunchClock::Stage("table picture decoding");
    }
    if (!platform) {
        engine::DisplayInfo display{1080, 1920};
        if (cl.size) display = {cl.size->first, cl.size->second};
        display.safe_width = display.width;
        display.safe_height = display.height;
        platform = std::make_unique<engine::HeadlessPlatform>(display);
    }
    engine::Application app(std::move(platform));
    // A headless run steps frames as fast as it can; package reads must not fall behind its game time.
    engine::Pacing::SetWaitForBackgroundWork(app.platform().UsesFixedStep());

    app.world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
    std::vector<std::string> script;
    if (cl.robot) script = {"until solitaire_board", "robot"};
    if (cl.script || !script.empty()) {
        auto* player = app.world().CreateNode("ScriptPlayer")->AddComponent<cardeloom::ScriptPlayer>();
        // A script that cannot be read or holds a malformed line fails the run as a failed check does.
        if (cl.script ? !player->Load(*cl.script) : !player->SetLines(script)) return 3;
        player->SetScreenshot(
            [&app](const std::string& file) { return engine::Screenshot(app.world(), engine::Screen::main(), file); });
    }

    // A headless run with nothing to stop it would never end; a script gets ten minutes of game time.
    engine::RunLimits limits;
    limits.frames = cl.frames;
    limits.seconds = cl.seconds;
    if (app.platform().UsesFixedStep() && !limits.frames && !limits.seconds) limits.seconds = cl.script ? 600 : 10;
    int code = app.Run(limits);
    if (cardeloom::ScriptPlayer::Failed()) code = 3;
    if (cl.screenshot && !engine::Screenshot(app.world(), engine::Screen::main(), *cl.screenshot)) code = 1;
    return code;
}
