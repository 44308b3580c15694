// One segment of "wheel_config.csv": its weight on the wheel and what it pays (coins, then magic).
#pragma once
#include <vector>

#include "data/GameData.h"

namespace cardeloom {

struct WheelConfig {
    int probability = 0;                  // the segment's weight; 0 never wins
    std::vector<BoosterConfig> boosters;  // "booster_coins" and "booster_magic", in that order
};

}  // namespace cardeloom
