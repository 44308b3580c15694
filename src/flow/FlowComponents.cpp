// The screen components by the type names the prefabs use.
#include "flow/FlowComponents.h"

#include "data/LanguageScene.h"
#include "data/StatisticsScene.h"
#include "flow/FastModeScene.h"
#include "flow/LevelCompletedScene.h"
#include "flow/PlayScene.h"
#include "flow/PlayStartScene.h"
#include "flow/ResurrectionScene.h"
#include "flow/SettingScene.h"
#include "flow/WaitingVideoScene.h"
#include "framework/ScenesManager/SceneComponents.h"

namespace cardeloom {

// Registers every screen class of the flow with the scene system, which lets a prefab refer to its
// screen by type name. It has to run before the first of those prefabs is loaded, and a new screen
// needs its own line here.
void RegisterFlowComponents() {
    using Corvinel::ScenesManager::RegisterScene;
    RegisterScene<PlayScene>();
    RegisterScene<PlayStartScene>();
    RegisterScene<LevelCompletedScene>();
    RegisterScene<FastModeScene>();
    RegisterScene<WaitingVideoScene>();
    RegisterScene<ResurrectionScene>();
    RegisterScene<SettingScene>();
    RegisterScene<StatisticsScene>();
    RegisterScene<LanguageScene>();
}

}  // namespace cardeloom
