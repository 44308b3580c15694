// Loading and releasing of theme packages. A package nobody wears costs memory for nothing, so only the worn
// ones outlive start-up and the theme screen.
#include "themes/ThemePackages.h"

#include <algorithm>
#include <memory>

#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "framework/BundleHelper.h"
#include "framework/FileHelper.h"
#include "framework/LoaderHelper.h"
#include "themes/ThemeCatalogue.h"

namespace cardeloom {

namespace {
// Uses the same fallback as ThemeHelper.cpp: an unknown identifier gives the first entry, so the
// package kept is the one whose picture is shown.
const ThemeConfig* Find(const std::vector<ThemeConfig>& list, const std::string& id) {
    for (auto& t : list)
        if (t.identifier == id) return &t;
    return list.empty() ? nullptr : &list.front();
}
bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
void Release(const std::vector<std::string>& candidates) {
    // The worn list is taken from the current selections, so a new choice must be stored before a
    // release or its package is unloaded.
    const auto worn = ThemePackages::Worn();
    for (auto& b : candidates)
        if (!Listed(worn, b) && ThemePackages::IsLoaded(b))
            Corvinel::Helpers::LoaderHelper::Get()->UnloadAssetBundles({b}, false);
}
}  // namespace

std::vector<std::string> ThemePackages::Worn() {
    const ThemeCatalogue& c = ThemeCatalogue::Get();
    const GameData& g = GameData::Get();
    // Each package is listed once, even when themes share it. While the worn and the last front
    // are the same, that front adds one entry.
    std::vector<std::string> worn;
    for (const ThemeConfig* t :
         {Find(c.play_backgrounds, g.select_play_background), Find(c.poker_backgrounds, g.select_poker_background),
          Find(c.poker_fronts, g.select_poker_front), Find(c.poker_fronts, g.select_poker_front_last)})
        if (t && !Listed(worn, t->asset_bundle)) worn.push_back(t->asset_bundle);
    // The first front and back stand in for worn ones whose packages are missing.
    for (auto* list : {&c.poker_fronts, &c.poker_backgrounds})
        if (!list->empty() && !Listed(worn, list->front().asset_bundle)) worn.push_back(list->front().asset_bundle);
    return worn;
}

// May name a package more than once. Worn lists themes by their main package and ignores
// animations and thumbnails, so ReleaseUnworn lets those go too unless a worn theme shares the
// package.
std::vector<std::string> ThemePackages::All() {
    const ThemeCatalogue& c = ThemeCatalogue::Get();
    std::vector<std::string> all;
    for (auto& t : c.play_backgrounds) {
        all.push_back(t.asset_bundle);
        all.push_back(t.asset_bundle_thumbnail);
    }
    for (auto* list : {&c.poker_backgrounds, &c.poker_fronts})
        for (auto& t : *list) all.push_back(t.asset_bundle);
    for (auto& a : c.poker_animations) all.push_back(a.asset_bundle);
    return all;
}

bool ThemePackages::IsLoaded(const std::string& asset_bundle) {
    // Names are matched through IsSameFile instead of plain string equality; use this method
    // rather than comparing bundle names by hand.
    for (auto& lb : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (Corvinel::Helpers::FileHelper::IsSameFile(lb->name(), asset_bundle)) return true;
    return false;
}

// The name is taken by value because the routine goes on over several frames, when a caller's
// string might be gone.
engine::Routine ThemePackages::Load(std::string asset_bundle) {
    if (IsLoaded(asset_bundle) || !Corvinel::Helpers::BundleHelper::IsAtLocal(asset_bundle)) co_return;
    // The flag outlives this routine, which may be stopped before the load calls back.
    auto done = std::make_shared<bool>(false);
    Corvinel::Helpers::LoaderHelper::Get()->LoadBundles({asset_bundle}, [done] { *done = true; });
    while (!*done) co_await engine::NextFrame();
}

// The packages are loaded one at a time from a list taken at the start. A package not on the
// device is skipped, and the picture code falls back to the first theme.
engine::Routine ThemePackages::LoadWorn() {
    for (auto& b : Worn()) {
        if (IsLoaded(b) || !Corvinel::Helpers::BundleHelper::IsAtLocal(b)) continue;
        engine::Log::Warning("启动时加载资源：{}", b);
        co_await Load(b);
    }
    // Released only after the loads, so start-up ends with just the worn packages out of those the
    // catalogue names.
    ReleaseUnworn();
}

void ThemePackages::ReleaseUnworn() { Release(All()); }

// Only the full-picture packages are candidates, which lets the theme screen go on showing its
// thumbnails after a table background is changed.
void ThemePackages::ReleaseUnwornPlayBackgrounds() {
    std::vector<std::string> full;
    for (auto& t : ThemeCatalogue::Get().play_backgrounds) full.push_back(t.asset_bundle);
    Release(full);
}

}  // namespace cardeloom
