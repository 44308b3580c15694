// The theme screen "theme_scene": four tabs (card fronts, card backs, victory animations, table backgrounds)
// whose lists are built one item per frame; fronts and animations are bought here, owned themes worn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ScenesManager/BaseScene.h"
#include "themes/ThemeConfig.h"

namespace cardeloom {

class ThemeScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr const char* kPrefab = "theme_scene";
    // Raised 0.1 s after each change of the coin balance while the screen is open.
    engine::Event<> on_booster_changed;

    static ThemeScene* Open(std::function<void()> callback);
    void StartTheme(std::function<void()> callback);
    // Makes a package usable: waits until it is on the device, then loads it when no loaded package has it.
    static engine::Routine AssetbundleWithReady(std::string asset_bundle);
    static bool AssetbundleIsReady(const std::string& asset_bundle);
    // Shows one tab's list and hides the others.
    void SelectTab(size_t tab);

    // A list item from its prefab; none (with a log line) when no package has it.
    static engine::Node* CreateItem(const std::string& prefab, engine::Node* parent);

    std::string TypeName() const override { return "ThemeScene"; }
    void OnDestroy() override;

private:
    engine::Routine PokerFrontViewRunning();
    engine::Routine PokerBackgroundViewRunning();
    engine::Routine PlayAnimationViewRunning();
    engine::Routine PlayBackgroundViewRunning();
    engine::Routine BoosterChangedRunning();
    engine::Routine BuyPokerFrontRunning(size_t index);

    // Card-front items.
    void UpdatePokerFrontItem(size_t index);
    void PokerFrontClicked(size_t index);
    void RefreshSelects();
    // Animation items.
    void UpdateAnimationItem(size_t index);
    void AnimationClicked(size_t index);
    // Card-back and table-background items.
    engine::Routine PokerBackgroundItemRunning(engine::Handle<engine::Node> item, size_t index);
    engine::Routine PlayBackgroundItemRunning(engine::Handle<engine::Node> item, size_t index);
    void PokerBackgroundClicked(size_t index);
    void PlayBackgroundClicked(size_t index);
    void UpdateTabBadges();
    void Close();

    std::function<void()> callback_;
    std::vector<engine::Handle<engine::Node>> front_items_, back_items_, animation_items_, table_items_;
    bool buying_ = false;
};

}  // namespace cardeloom
