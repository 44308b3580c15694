// The reward components by the type names the prefabs use, with their serialised fields.
#include "rewards/RewardsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "rewards/BoosterHelper.h"
#include "rewards/BoosterNumberUI.h"
#include "rewards/ChallengesHistoryScene.h"
#include "rewards/ChallengesScene.h"
#include "rewards/DailyBonusScene.h"
#include "rewards/DailyMissionScene.h"
#include "rewards/DynamicBoosterNumberUI.h"
#include "rewards/DynamicInvisibleBoosterNumberUI.h"
#include "rewards/LongNumberUI.h"
#include "rewards/MainMenuHelper.h"
#include "rewards/MainMenuUI.h"
#include "rewards/MyEffectHelper.h"
#include "rewards/StaticBoosterNumberUI.h"
#include "rewards/StoreHelper.h"
#include "rewards/TreasureBoxHelper.h"
#include "rewards/TreasureBoxScene.h"
#include "rewards/WheelScene.h"
#include "rewards/XLongNumberUI.h"
#include "themes/ThemeShop.h"

namespace cardeloom {

namespace {
// Ties the reward classes to the component registry and to the theme screen.
// RegisterRewardsComponents first fills ThemeShop's function slots, then registers each widget and
// screen. The two templates hold the field readers that counters and screens share, so a new class
// of either sort needs one more line there, provided it has the members its template sets.
template <class T>
void RegisterCounter() {
    engine::ComponentRegistry::Register<T>([](T& counter, const engine::PrefabFields& f) {
        // The counter's present value is the fallback, so a prefab without this field keeps the
        // class default.
        counter.booster = f.String("booster", counter.booster);
        // The label arrives through a callback that holds a reference to the counter, so the
        // counter must stay where it is until then. A null label leaves number_label as it was.
        f.ComponentRef<engine::Label>("number_label", [&counter](engine::Label* l) {
            if (l) counter.number_label = l;
        });
    });
}

// T needs a UICanvas member that accepts a canvas pointer; a null reference does not overwrite it.
template <class T>
void RegisterScene() {
    engine::ComponentRegistry::Register<T>([](T& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) {
            if (c) scene.UICanvas = c;
        });
    });
}

// The theme screen buys with coins and shows the top bar through these.
void InstallThemeShop() {
    // ThemeShop gets plain functions here, so it can use coins, the menu and badges without naming
    // the reward classes.
    ThemeShop& shop = ThemeShop::Get();
    shop.coins = [] { return BoosterHelper::GetBoosterNumber(BoosterHelper::kCoins); };
    shop.use_coins = [](int number) { return BoosterHelper::UseBooster(BoosterHelper::kCoins, number); };
    // The group pointer is the key of the listener: the same pointer has to be handed to
    // remove_coins_listener to end it.
    shop.add_coins_listener = [](const void* group, std::function<void()> changed) {
        BoosterHelper::AddBoosterListener(BoosterHelper::kCoins, group, std::move(changed));
    };
    shop.remove_coins_listener = [](const void* group) { BoosterHelper::RemoveBoosterListener(group); };
    shop.show_free_coins = [](std::function<void()> done) { StoreHelper::ShowFreeCoins(std::move(done)); };
    shop.create_menu = [](engine::Node* canvas) { MainMenuHelper::CreateMenu(canvas, false); };
    shop.destroy_menu = [] { MainMenuHelper::DestoryMenu(); };
    shop.remain_treasure_box_reward = [](int& a, int& b) { TreasureBoxHelper::RemainTreasureBoxReward(a, b); };
    // Leaves out the layer argument, so the badge keeps the default of 0 and gets no draw order of
    // its own.
    shop.create_red_dot = [](engine::Node* node, engine::Vec2 at, float scale) {
        MyEffectHelper::CreateRedDot(node, at, scale);
    };
    shop.remove_red_dot = [](engine::Node* node) { MyEffectHelper::DestoryRedDot(node); };
}
}  // namespace

// Has to run before the first prefab with one of these components is instantiated, and before the
// theme screen uses its shop functions.
void RegisterRewardsComponents() {
    InstallThemeShop();
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainMenuUI>();
    RegisterCounter<StaticBoosterNumberUI>();
    RegisterCounter<DynamicBoosterNumberUI>();
    // Reads only the booster name, so it cannot share RegisterCounter, which also wants a
    // number_label.
    ComponentRegistry::Register<DynamicInvisibleBoosterNumberUI>(
        [](DynamicInvisibleBoosterNumberUI& c, const engine::PrefabFields& f) {
            c.booster = f.String("booster", c.booster);
        });
    ComponentRegistry::Register<LongNumberUI>();
    ComponentRegistry::Register<XLongNumberUI>();
    ComponentRegistry::Register<BoosterNumberUI>();
    RegisterScene<TreasureBoxScene>();
    RegisterScene<ChallengesScene>();
    RegisterScene<ChallengesHistoryScene>();
    RegisterScene<DailyBonusScene>();
    RegisterScene<DailyMissionScene>();
    RegisterScene<WheelScene>();
}

}  // namespace cardeloom
