// The screen components by the type names the prefabs use.
#include "flow/FlowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "flow/LevelCompletedScene.h"
#include "flow/PlayScene.h"
#include "flow/PlayStartScene.h"
#include "flow/SmallScenes.h"

namespace cardeloom {

void RegisterFlowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PlayScene>("PlayScene");
    ComponentRegistry::Register<PlayStartScene>("PlayStartScene");
    ComponentRegistry::Register<LevelCompletedScene>("LevelCompletedScene");
    ComponentRegistry::Register<FastModeScene>("FastModeScene");
    ComponentRegistry::Register<WaitingVideoScene>("WaitingVideoScene");
}

}  // namespace cardeloom
