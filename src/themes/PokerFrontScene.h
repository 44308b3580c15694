// The viewer of one card front: its 52 faces, the ones not bought yet as blank placeholders.
#pragma once

#include "data/GameData.h"
#include "framework/ScenesManager/BaseScene.h"
#include "themes/ThemeConfig.h"

namespace cardeloom {

class PokerFrontScene : public Corvinel::ScenesManager::BaseScene {
public:
    static PokerFrontScene* Open(const ThemeConfig& theme_config, const PokerFrontData& poker_front_data);
    void StartPokerFront(const ThemeConfig& theme_config, const PokerFrontData& poker_front_data);
    std::string TypeName() const override { return "PokerFrontScene"; }

private:
    engine::Routine PokerFrontRunning(ThemeConfig theme_config, PokerFrontData poker_front_data);
};

}  // namespace cardeloom
