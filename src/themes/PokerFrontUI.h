// A card-front item: its look for each sale state (locked, on sale with or without cards bought, owned),
// buying one card with the flying-card animation, wearing the front, and opening the viewer.
#pragma once

#include <functional>
#include <string>

#include "themes/ThemeBaseUI.h"
#include "themes/ThemeConfig.h"

namespace cardeloom {

class PokerFrontUI : public ThemeBaseUI {
public:
    ThemeConfig theme_config;
    size_t index = 0;  // place in the catalogue, which decides the sale state
    engine::Handle<PokerFrontUI> next_poker_front;
    std::function<void()> on_worn;  // after the front was worn

    void StartPokerFrontUI(const ThemeConfig& theme, size_t catalogue_index);
    // Shows the state the front is in now.
    void UpdateItem();
    void RefreshSelect();
    bool OnSale() const;
    bool Worn() const;

    std::string TypeName() const override { return "PokerFrontUI"; }

private:
    void Wear();
    engine::Routine BuyRunning();
    static engine::Routine FlyBoughtCardRunning(std::string asset_path, engine::Vec3 from, int number);
    bool buying_ = false;
};

}  // namespace cardeloom
