// Table rows become catalogue entries; names of pictures, folders and packages follow the asset layout.
#include "themes/ThemeCatalogue.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/FileHelper.h"
#include "framework/StringExtension.h"

namespace cardeloom {

namespace {

using Corvinel::Extensions::StringExtension;

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
// "a/b/sky.png" gives "sky".
std::string Stem(const std::string& file) {
    std::string name = file.substr(file.find_last_of('/') + 1);
    return Corvinel::Helpers::FileHelper::GetFileNameWithoutExtension(name);
}

// Trimmed first because from_chars does not skip leading spaces. Digits followed by other text
// still count, so "12x" gives 12, while an empty, non-numeric or overflowing cell gives 0.
int ToInt(const std::string& cell) {
    int value = 0;
    std::string t = StringExtension::Trim(cell);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() ? value : 0;
}

// Drops rows with too few cells or a blank first one, so callers may index up to min_cells - 1
// unchecked. A trailing carriage return is removed first, or it would cling to the last cell.
// Cells are handed on untrimmed.
std::vector<std::vector<std::string>> Rows(const std::string& text, size_t min_cells) {
    std::vector<std::vector<std::string>> rows;
    for (auto line : StringExtension::Lines(text)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto cells = StringExtension::Split(line, ',');
        if (cells.size() >= min_cells && !StringExtension::Trim(cells[0]).empty()) rows.push_back(cells);
    }
    return rows;
}

}  // namespace

ThemeCatalogue& ThemeCatalogue::Get() {
    static ThemeCatalogue catalogue;
    return catalogue;
}

// Entries are filled by position in ThemeConfig's field order; the two empty strings are the
// thumbnail fields, which a card back does not use. A file "blue.png" belongs to the package
// "poker_backgrounds_blue.assetbundle".
std::vector<ThemeConfig> ThemeCatalogue::ReadPokerBackgrounds(const std::string& text) {
    std::vector<ThemeConfig> list;
    for (auto& r : Rows(text, 2)) {
        std::string file = StringExtension::Trim(r[1]);
        list.push_back({r[0], "", "", "assets/builds/themes/poker_backgrounds/" + file,
                        "poker_backgrounds_" + Stem(file) + ".assetbundle"});
    }
    return list;
}

// Cell 1 names the thumbnail and cell 2 the full picture. Each has its own folder and its own
// package, so the thumbnail can be loaded without the large picture.
std::vector<ThemeConfig> ThemeCatalogue::ReadPlayBackgrounds(const std::string& text) {
    std::vector<ThemeConfig> list;
    for (auto& r : Rows(text, 3)) {
        std::string full = StringExtension::Trim(r[2]);
        list.push_back({r[0], "assets/builds/themes/play_backgrounds_thumbnail/" + r[1],
                        "play_backgrounds_thumbnail_" + Stem(r[1]) + ".assetbundle",
                        "assets/builds/themes/play_backgrounds/" + full,
                        "play_backgrounds_" + Stem(full) + ".assetbundle"});
    }
    return list;
}

// The number is padded to three digits to match the folder and package names: 7 gives the folder
// "007" and "poker_fronts_007.assetbundle".
std::vector<ThemeConfig> ThemeCatalogue::ReadPokerFronts(const std::string& text) {
    std::vector<ThemeConfig> list;
    for (auto& r : Rows(text, 2)) {
        std::string n = fmt::format("{:03d}", ToInt(r[1]));
        list.push_back({StringExtension::Trim(r[0]), "", "", "Assets/Builds/themes/poker_fronts/" + n + "/prefabs",
                        "poker_fronts_" + n + ".assetbundle"});
    }
    return list;
}

// All lines run together into one list, so line breaks in the table carry no meaning.
std::vector<int> ThemeCatalogue::ReadPrices(const std::string& text) {
    std::vector<int> prices;
    for (auto line : StringExtension::Lines(text)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StringExtension::Trim(line).empty()) continue;
        for (auto& cell : StringExtension::Split(line, ',')) prices.push_back(ToInt(cell));
    }
    // Cells that are not positive numbers are dropped and later prices move up: "5,x,10" becomes
    // 5, 10.
    std::erase_if(prices, [](int p) { return p <= 0; });
    return prices;
}

// Reading stops at the first text that is not a number, and an odd number left at the end is
// ignored. Pixel (540, 960), the frame's middle, maps to (0, 0) before the path is centred.
std::vector<engine::Vec3> ThemeCatalogue::ReadPath(const std::string& text) {
    std::vector<float> numbers;
    std::istringstream in(text);
    float v;
    while (in >> v) numbers.push_back(v);
    std::vector<engine::Vec3> path;
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) path.push_back({numbers[i] - 540, numbers[i + 1] - 960, 0});
    // An empty path must leave here, because minmax_element would return end iterators that may
    // not be dereferenced.
    if (path.empty()) return path;
    auto [lo, hi] = std::minmax_element(path.begin(), path.end(), [](auto& a, auto& b) { return a.x < b.x; });
    // Worked out before the loop, since lo and hi point into the path being shifted. With x from
    // -440 to -240 the middle is -340, and the path then runs from -100 to 100. Heights are not
    // recentred.
    const float mid = (lo->x + hi->x) / 2;
    for (auto& p : path) p.x -= mid;
    return path;
}

std::optional<AnimationConfig> ThemeCatalogue::ReadAnimation(const std::string& line, const std::string& path_text) {
    auto cells = StringExtension::Split(line, ',');
    if (cells.size() < 3 || StringExtension::Trim(cells[0]).empty()) return std::nullopt;
    std::string picture = StringExtension::Trim(cells[1]);
    AnimationConfig a;
    a.identifier = cells[0];
    a.thumbnail = "assets/builds/themes/play_animations/" + picture;
    a.asset_bundle = "play_animations_" + Stem(picture) + ".assetbundle";
    a.number_coins = ToInt(cells[2]);
    a.running_paths = ReadPath(path_text);
    return a;
}

// Counts from zero: with three prices, the first card takes entry 0 and the eleventh takes min(10,
// 2) = 2. The empty test must come first, as size() - 1 would wrap to a huge unsigned value.
int ThemeCatalogue::PriceOf(size_t bought) const {
    if (number_poker_fronts.empty()) return 0;
    return number_poker_fronts[std::min(bought, number_poker_fronts.size() - 1)];
}

}  // namespace cardeloom
