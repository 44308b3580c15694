// The small dialog of the top bar's box: how many stars the current box still misses and what it holds.
#pragma once
#include "framework/ScenesManager/BaseScene.h"
#include "rewards/TreasureBoxConfig.h"

namespace cardeloom {

class TreasureBoxScene : public Corvinel::ScenesManager::BaseScene {
public:
    // Pops the dialog up for the box with stars already gathered; none when it is not loaded.
    static TreasureBoxScene* Open(const TreasureBoxConfig& treasure_box_config, int stars);
    void StartTreasureBox(const TreasureBoxConfig& treasure_box_config, int stars);
    std::string TypeName() const override { return "TreasureBoxScene"; }
};

}  // namespace cardeloom
