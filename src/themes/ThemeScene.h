// The theme screen "theme_scene": four tabs (card fronts, card backs, victory animations, table backgrounds)
// whose lists build themselves one item per frame; fronts and animations are bought here, owned themes worn.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ScenesManager/BaseScene.h"

namespace engine {
class Node;
}

namespace cardeloom {

class ThemeBaseView;

class ThemeScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr const char* kPrefab = "theme_scene";
    // Raised 0.1 s after each change of the coin balance while the screen is open.
    engine::Event<> on_booster_changed;

    static ThemeScene* Open(std::function<void()> callback);
    void StartTheme(std::function<void()> callback);
    // Shows one tab's list and hides the others; a tab's first press scrolls its list to its item of interest.
    void SelectTab(size_t tab);
    // The tab's list, none when the prefab lacks it.
    ThemeBaseView* View(size_t tab) const;
    // Badges of the front and animation tabs, which follow the coins.
    void UpdateTabBadges();
    void RemoveTabBadge(size_t tab);

    // A list item from its prefab; none (with a log line) when no package has it.
    static engine::Node* CreateItem(const std::string& prefab, engine::Node* parent);

    std::string TypeName() const override { return "ThemeScene"; }
    void OnDestroy() override;

private:
    engine::Routine BoosterChangedRunning();
    void Close();

    std::function<void()> callback_;
    std::array<engine::Handle<ThemeBaseView>, 4> views_;
};

}  // namespace cardeloom
