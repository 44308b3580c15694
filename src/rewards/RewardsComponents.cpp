// The reward components by the type names the prefabs use, with their serialised fields.
#include "rewards/RewardsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "rewards/BoosterNumberUI.h"
#include "rewards/DynamicBoosterNumberUI.h"
#include "rewards/DynamicInvisibleBoosterNumberUI.h"
#include "rewards/LongNumberUI.h"
#include "rewards/MainMenuUI.h"
#include "rewards/StaticBoosterNumberUI.h"
#include "rewards/TreasureBoxScene.h"
#include "rewards/XLongNumberUI.h"

namespace cardeloom {

namespace {
template <class T>
void RegisterCounter() {
    engine::ComponentRegistry::Register<T>([](T& counter, const engine::PrefabFields& f) {
        counter.booster = f.String("booster", counter.booster);
        f.ComponentRef<engine::Label>("number_label", [&counter](engine::Label* l) {
            if (l) counter.number_label = l;
        });
    });
}
}  // namespace

void RegisterRewardsComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainMenuUI>();
    RegisterCounter<StaticBoosterNumberUI>();
    RegisterCounter<DynamicBoosterNumberUI>();
    ComponentRegistry::Register<DynamicInvisibleBoosterNumberUI>([](DynamicInvisibleBoosterNumberUI& c, const engine::PrefabFields& f) { c.booster = f.String("booster", c.booster); });
    ComponentRegistry::Register<LongNumberUI>();
    ComponentRegistry::Register<XLongNumberUI>();
    ComponentRegistry::Register<BoosterNumberUI>();
    ComponentRegistry::Register<TreasureBoxScene>([](TreasureBoxScene& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) {
            if (c) scene.UICanvas = c;
        });
    });
}

}  // namespace cardeloom
