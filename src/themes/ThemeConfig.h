// One row of the theme catalogue: a card front, card back or table background (ThemeConfig) or a victory
// animation with its flight path (AnimationConfig). Built at start-up, never saved.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace cardeloom {

struct ThemeConfig {
    std::string identifier;
    std::string thumbnail;               // table backgrounds only
    std::string asset_bundle_thumbnail;  // table backgrounds only
    std::string asset_path;              // a picture; for card fronts the folder of the 52 face templates
    std::string asset_bundle;
};

struct AnimationConfig {
    std::string identifier;
    std::string thumbnail;
    std::string asset_bundle;
    int number_coins = 0;                     // 0 or less: free
    std::vector<engine::Vec3> running_paths;  // board units, centred horizontally
    bool fitted = false;                      // the path has been fitted to the screen once
};

}  // namespace cardeloom
