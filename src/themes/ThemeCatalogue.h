// The five theme tables and the path files, read from text into the process-wide catalogue lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "themes/ThemeConfig.h"

namespace cardeloom {

struct ThemeCatalogue {
    std::vector<ThemeConfig> poker_backgrounds, play_backgrounds, poker_fronts;
    std::vector<AnimationConfig> poker_animations;
    std::vector<int> number_poker_fronts;  // price of the (k + 1)-th card bought of any front

    static ThemeCatalogue& Get();

    static std::vector<ThemeConfig> ReadPokerBackgrounds(const std::string& text);
    static std::vector<ThemeConfig> ReadPlayBackgrounds(const std::string& text);
    static std::vector<ThemeConfig> ReadPokerFronts(const std::string& text);
    static std::vector<int> ReadPrices(const std::string& text);
    // One row of "poker_paths_config.csv" with the text of its path file, or none for a short row.
    static std::optional<AnimationConfig> ReadAnimation(const std::string& line, const std::string& path_text);
    // Pairs of pixels in a 1080 x 1920 frame, y up, as board positions centred on the frame's middle.
    static std::vector<engine::Vec3> ReadPath(const std::string& text);

    // The price of the card bought after `bought` others. A short table repeats its last price; an empty one
    // makes cards free.
    int PriceOf(size_t bought) const;
};

}  // namespace cardeloom
