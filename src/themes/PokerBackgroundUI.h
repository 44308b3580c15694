// A card-back item: once its package is usable it shows the back, its red dot when newly won and its
// select mark when worn; a tap wears it.
#pragma once

#include <string>

#include "themes/ThemeBaseUI.h"
#include "themes/ThemeConfig.h"

namespace cardeloom {

class PokerBackgroundUI : public ThemeBaseUI {
public:
    ThemeConfig theme_config;

    void StartPokerBackgroundUI(const ThemeConfig& theme);
    void RefreshSelect();
    bool Worn() const;
    std::string TypeName() const override { return "PokerBackgroundUI"; }

private:
    static engine::Routine ShowRunning(engine::Handle<PokerBackgroundUI> self);
    void Clicked();
};

}  // namespace cardeloom
