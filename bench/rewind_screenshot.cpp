// Not a benchmark: the stuck-game dialog with its rewind offer, written as a picture (docs/rewind-offer.png).
// Launches the game headless, deals shipped draw-one lines the easy player loses, lets the robot play each
// until the board reports it stuck, and keeps the first whose search offers a rewind:
//   rewind_screenshot OUT.png PACKAGE_DIR
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/DataFolders.h"
#include "app/SolitaireSplash.h"
#include "assist/RewindSearch.h"
#include "assist/RobotPlayer.h"
#include "assist/SolutionHelper.h"
#include "data/GameData.h"
#include "engine/core/Pacing.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Screen.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "table/SolitaireBoard.h"

namespace {

using Corvinel::ScenesManager::MySceneManager;

// Plays deals until one ends stuck with a rewind on offer, then saves that dialog as a picture.
// The game starts through its splash; each candidate deal is then started, played by the robot
// until the dialog appears or play ends, and judged by the search's answer. Without an offer the
// dialogs are closed and the next line is tried. Scenes are matched by the beginning of their node
// name, so a suffix does no harm; Showing also needs the scene on top and available.
bool Showing(const std::string& name) {
    auto* top = MySceneManager::GetDefault()->GetTopScene();
    return top && top->node()->name().rfind(name, 0) == 0 && top->Available();
}

// Builds a tap path inside the first listed scene whose name begins with the given text; the
// result is empty when there is none.
std::string PathIn(const std::string& scene, const std::string& inside) {
    for (auto* s : MySceneManager::GetDefault()->GetScenes())
        if (s->node()->name().rfind(scene, 0) == 0) return s->node()->Path() + "/" + inside;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rewind_screenshot OUT.png PACKAGE_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    const auto dir = std::filesystem::temp_directory_path() / ("cardeloom_rewind_shot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::testing::Harness h(1.0 / 60, engine::DisplayInfo{1080, 1920});
    engine::Screen::main().SetSize(1080, 1920);
    engine::Pacing::SetWaitForBackgroundWork(true);
    if (!cardeloom::DataFolders::Prepare(dir, argv[2], 11).empty()) {
        std::fprintf(stderr, "could not prepare a data folder from %s\n", argv[2]);
        return 1;
    }
    h.world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
    auto play = [] { return cardeloom::MySolitaireHelper::FindPlayScene(); };
    // The play scene is looked up afresh on each poll, since it appears only some time after the
    // splash starts. The null tests must stay ahead of the calls through those pointers.
    auto playable = [&] { return play() && play()->Board() && play()->Board()->Available() && play()->Available(); };
    h.RunFrames(2);
    if (!h.RunUntil(playable, 30)) return 1;
    cardeloom::GameData::Get().play_number = 5;  // a seasoned player: no rules pages before each deal
    bool offered = false;
    for (const std::string& line : cardeloom::SolutionHelper::normal_solitaire_datas) {
        if (line.rfind("0,", 0) != 0) continue;
        auto list = cardeloom::SolutionHelper::ParseNormalLine(line);
        if (!list) continue;
        play()->StartPlay(cardeloom::SolitaireStart(*list), {});
        h.RunFrames(2);
        if (!h.RunUntil(playable, 30)) return 1;
        h.RunSeconds(4);
        // At most 600 rounds of 0.6 s, so 360 s of game time per deal. When the robot cannot start
        // a move, the board is told the level failed, which ends a deal that would otherwise idle
        // through the remaining rounds.
        for (int i = 0; i < 600 && !Showing("resurrection_scene") && play()->Board()->solitaire_playing; ++i) {
            if (!cardeloom::RobotPlayer::StartPlayRunning(play()->Board())) play()->Board()->LevelFaild();
            h.RunSeconds(0.6);
        }
        if (!Showing("resurrection_scene")) {
            h.RunSeconds(8);
            continue;
        }
        h.RunFrames(2);
        auto search = play()->rewind_search();
        // The wait comes before Poll because the polled answer is dereferenced at once; a null
        // search counts as no offer.
        if (search) search->WaitDone();
        if (search && search->Poll()->kind == cardeloom::RewindAnswer::Kind::Rewind) {
            offered = true;
            break;
        }
        // The two dialogs are closed in this order, each with a second to leave, before another
        // deal starts.
        h.Tap(PathIn("resurrection_scene", "main_canvas/root/title_background/close_button"));
        h.RunSeconds(1);
        h.Tap(PathIn("replay_scene", "main_canvas/root/title_background/close_button"));
        h.RunSeconds(1);
    }
    if (!offered) {
        std::fprintf(stderr, "no deal ended with a rewind offer\n");
        return 1;
    }
    h.RunSeconds(1);
    if (!engine::Screenshot(h.world(), engine::Screen::main(), out)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
