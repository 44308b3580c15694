// Prefab registration of the scene classes and the back-key button binding.
#include "engine/assets/ComponentRegistry.h"
#include "framework/EscapeButtonControler.h"
#include "framework/ScenesManager/LoadingScene.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SupportScene.h"

namespace Corvinel::ScenesManager {

namespace {
// Scenes name their canvases by path; empty fields leave the canvas to be found on first use.
template <class T>
void RegisterScene(const char* name) {
    engine::ComponentRegistry::Register<T>(name, [](T& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) { if (c) scene.UICanvas = c; });
        f.ComponentRef<engine::Canvas>("background_canvas",
                                       [&scene](engine::Canvas* c) { if (c) scene.BackgroundCanvasUI = c; });
    });
}
}  // namespace

void RegisterSceneComponents() {
    RegisterScene<BaseScene>("BaseScene");
    RegisterScene<MessageScene>("MessageScene");
    RegisterScene<LoadingScene>("LoadingScene");
    RegisterScene<SupportScene>("SupportScene");
    engine::ComponentRegistry::Register<Helpers::EscapeButtonControler>("EscapeButtonControler");
}

}  // namespace Corvinel::ScenesManager
