// The theme screens by the type names their prefabs use, with the canvas they draw on.
#include "themes/ThemesComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "themes/PokerFrontScene.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

namespace {
template <class T>
void RegisterScene() {
    engine::ComponentRegistry::Register<T>([](T& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) {
            if (c) scene.UICanvas = c;
        });
    });
}
}  // namespace

void RegisterThemesComponents() {
    RegisterScene<ThemeScene>();
    RegisterScene<PokerFrontScene>();
}

}  // namespace cardeloom
