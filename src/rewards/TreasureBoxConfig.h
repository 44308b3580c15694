// One box of "treasure_box_config.csv": the stars that fill it and what it pays when it opens.
#pragma once

namespace cardeloom {

struct TreasureBoxConfig {
    int level_star = 0;
    int booster_coins_1 = 0, booster_coins_2 = 0, booster_coins_3 = 0;  // 0: no reward in that place
    bool play_background = false;                                       // also gives one table background
    bool poker_background = false;                                      // also gives one card back
    bool operator==(const TreasureBoxConfig&) const = default;
};

}  // namespace cardeloom
