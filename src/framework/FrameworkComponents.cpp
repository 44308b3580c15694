// Every component a prefab may name from the framework.
#include "framework/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/ButtonSound.h"
#include "framework/LocalizationLabel.h"
#include "framework/SceneSound.h"
#include "framework/ScenesManager/MySceneManager.h"

namespace Corvinel {

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<SceneSound>();
    engine::ComponentRegistry::Register<ButtonSound>();
    Localization::RegisterLocalizationWidgets();
    ScenesManager::RegisterSceneComponents();
}

}  // namespace Corvinel
