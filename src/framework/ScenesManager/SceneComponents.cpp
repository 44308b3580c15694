// Prefab registration of the scene classes and the back-key button binding.
#include "framework/ScenesManager/SceneComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/EscapeButtonControler.h"
#include "framework/ScenesManager/LoadingScene.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SupportScene.h"

namespace Corvinel::ScenesManager {

// Makes the scene classes and the back-key button component known to the component registry. The
// scene classes go through RegisterScene, which also binds their canvas fields; the button
// component has no fields bound here. Call it before building prefabs that use them.
void RegisterSceneComponents() {
    RegisterScene<BaseScene>();
    RegisterScene<MessageScene>();
    RegisterScene<LoadingScene>();
    RegisterScene<SupportScene>();
    engine::ComponentRegistry::Register<Helpers::EscapeButtonControler>();
}

}  // namespace Corvinel::ScenesManager
