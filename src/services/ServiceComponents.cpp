// The rating dialogs and the star widget, for rate_scene.prefab and rate_feedback_scene.prefab.
#include "services/ServiceComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "services/RateFeedbackScene.h"
#include "services/RateScene.h"
#include "services/RateStarsView.h"

namespace cardeloom {

namespace {
// Ties prefab fields to members of the scene and view classes. RegisterScreen gives both dialogs
// the same binder for their canvas, while the star view has its own for a list of nodes.
template <class T>
void RegisterScreen() {
    engine::ComponentRegistry::Register<T>([](T& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) {
            // A null canvas leaves the scene's current UICanvas as it was.
            if (c) scene.UICanvas = c;
        });
    });
}
}  // namespace

void RegisterServiceComponents() {
    RegisterScreen<RateScene>();
    RegisterScreen<RateFeedbackScene>();
    engine::ComponentRegistry::Register<RateStarsView>([](RateStarsView& view, const engine::PrefabFields& f) {
        f.NodeRefs("stars", [&view](std::vector<engine::Node*> stars) {
            // Clearing first makes the new list replace the old one instead of growing it.
            view.stars.clear();
            for (auto* s : stars) view.stars.emplace_back(s);
        });
    });
}

}  // namespace cardeloom
