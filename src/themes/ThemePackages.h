// The one place that decides which theme packages are in memory: the worn themes' packages are loaded at
// start-up and stay; the theme screen loads the others while it shows them and they are released after.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace cardeloom {

class ThemePackages {
public:
    // The packages of the worn card back, table background and card fronts (the worn one and the last).
    static std::vector<std::string> Worn();
    // Every package the catalogue names.
    static std::vector<std::string> All();
    static bool IsLoaded(const std::string& asset_bundle);
    // Loads the worn packages that are on the device and not loaded, one after another.
    static engine::Routine LoadWorn();
    // Loads one package when it is on the device and not loaded; returns at once otherwise.
    static engine::Routine Load(std::string asset_bundle);
    // Releases every catalogue package that is not worn.
    static void ReleaseUnworn();
    // Releases the full pictures of the table backgrounds not worn (thumbnails stay).
    static void ReleaseUnwornPlayBackgrounds();
};

}  // namespace cardeloom
