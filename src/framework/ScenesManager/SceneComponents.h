// Prefab registration of a scene class: a scene names its main canvas ("ui_canvas") and optionally a
// background canvas ("background_canvas"); empty fields leave the canvas to be found on first use.
#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace Corvinel::ScenesManager {

template <class T>
void RegisterScene() {
    engine::ComponentRegistry::Register<T>([](T& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) {
            if (c) scene.UICanvas = c;
        });
        f.ComponentRef<engine::Canvas>("background_canvas", [&scene](engine::Canvas* c) {
            if (c) scene.BackgroundCanvasUI = c;
        });
    });
}

}  // namespace Corvinel::ScenesManager
