// The theme screens, their lists and their items by the type names their prefabs use.
#include "themes/ThemesComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/ScenesManager/SceneComponents.h"
#include "themes/PlayAnimationView.h"
#include "themes/PlayBackgroundView.h"
#include "themes/PokerBackgroundView.h"
#include "themes/PokerFrontScene.h"
#include "themes/PokerFrontView.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

// Makes the theme screens, their lists and their list items known to the engine, so that prefabs
// naming these types can be built. It has to run before the first theme prefab is instantiated.
void RegisterThemesComponents() {
    Corvinel::ScenesManager::RegisterScene<ThemeScene>();
    Corvinel::ScenesManager::RegisterScene<PokerFrontScene>();
    // Lists and items are plain components and go to the component registry, while the two screens
    // above go through the scene manager's own registration.
    engine::ComponentRegistry::Register<PokerFrontView>();
    engine::ComponentRegistry::Register<PokerBackgroundView>();
    engine::ComponentRegistry::Register<PlayAnimationView>();
    engine::ComponentRegistry::Register<PlayBackgroundView>();
    engine::ComponentRegistry::Register<PokerFrontUI>();
    engine::ComponentRegistry::Register<PokerBackgroundUI>();
    engine::ComponentRegistry::Register<PlayAnimationUI>();
    engine::ComponentRegistry::Register<PlayBackgroundUI>();
}

}  // namespace cardeloom
