// The screen components by the type names the prefabs use.
#include "flow/FlowComponents.h"

#include "flow/LevelCompletedScene.h"
#include "flow/PlayScene.h"
#include "flow/PlayStartScene.h"
#include "flow/ResurrectionScene.h"
#include "flow/SmallScenes.h"
#include "framework/ScenesManager/SceneComponents.h"

namespace cardeloom {

void RegisterFlowComponents() {
    using Corvinel::ScenesManager::RegisterScene;
    RegisterScene<PlayScene>();
    RegisterScene<PlayStartScene>();
    RegisterScene<LevelCompletedScene>();
    RegisterScene<FastModeScene>();
    RegisterScene<WaitingVideoScene>();
    RegisterScene<ResurrectionScene>();
}

}  // namespace cardeloom
