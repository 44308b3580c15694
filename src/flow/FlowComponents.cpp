// The screen components by the type names the prefabs use.
#include "flow/FlowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "data/LanguageScene.h"
#include "data/StatisticsScene.h"
#include "flow/LevelCompletedScene.h"
#include "flow/PlayScene.h"
#include "flow/PlayStartScene.h"
#include "flow/ResurrectionScene.h"
#include "flow/SettingScene.h"
#include "flow/SmallScenes.h"

namespace cardeloom {

namespace {
// Every screen names its main canvas (and optionally a background canvas) in the prefab.
template <class T>
void RegisterScreen(const char* name) {
    engine::ComponentRegistry::Register<T>(name, [](T& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) {
            if (c) scene.UICanvas = c;
        });
        f.ComponentRef<engine::Canvas>("background_canvas", [&scene](engine::Canvas* c) {
            if (c) scene.BackgroundCanvasUI = c;
        });
    });
}
}  // namespace

void RegisterFlowComponents() {
    RegisterScreen<PlayScene>("PlayScene");
    RegisterScreen<PlayStartScene>("PlayStartScene");
    RegisterScreen<LevelCompletedScene>("LevelCompletedScene");
    RegisterScreen<FastModeScene>("FastModeScene");
    RegisterScreen<WaitingVideoScene>("WaitingVideoScene");
    RegisterScreen<ResurrectionScene>("ResurrectionScene");
    RegisterScreen<SettingScene>("SettingScene");
    RegisterScreen<StatisticsScene>("StatisticsScene");
    RegisterScreen<LanguageScene>("LanguageScene");
}

}  // namespace cardeloom
