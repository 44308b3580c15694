// The worn theme's pictures and the victory animation, and the catalogue side: the theme tables, the packages
// they name and the new player's worn themes.
#include "themes/ThemeHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/BundleHelper.h"
#include "framework/FileHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/StringExtension.h"
#include "table/CardLook.h"
#include "table/NormalPoker.h"
#include "table/SolitaireBoard.h"
#include "table/TableAssets.h"

namespace cardeloom {

void ThemeHelper::Install() {
    CardLook look;
    look.victory_animation = &ThemeHelper::LevelCompletedAnimationRunning;
    CardLook::Set(std::move(look));
}

engine::Routine ThemeHelper::LevelCompletedAnimationRunning(engine::Handle<SolitaireBoard> board,
                                                            std::vector<engine::Handle<NormalPoker>> running_pokers) {
    if (!board || running_pokers.empty()) co_return;
    // The track: an ellipse across the middle of the table, one point per card but eight.
    const size_t count = running_pokers.size();
    const size_t points = count > 8 ? count - 8 : count;
    std::vector<engine::Vec3> track;
    for (size_t k = 1; k <= points; ++k) {
        float a = 2 * 3.14159265f * float(k) / float(points);
        track.push_back({380 * std::cos(a), 520 * std::sin(a) - 100, 0});
    }
    for (size_t i = 0; i < count; ++i) {
        auto& card = running_pokers[i];
        if (!card || !board) continue;
        engine::Node* n = card->node();
        n->SetParent(board->node(), true);
        n->SetAsLastSibling();
        engine::Vec3 first = track[i % points];
        engine::Tween::LocalMove(n, first, 0.2)->SetEase(engine::Ease::Linear);
        engine::Tween::Scale(n, 0.6f, 0.05);
        std::vector<engine::Vec3> lap;
        for (size_t k = 1; k <= points; ++k) lap.push_back(track[(i + k) % points]);
        engine::Tween::LocalPath(n, lap, 10.4, engine::PathType::Linear)
            ->SetDelay(0.2)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1);
        co_await engine::Wait(0.025);
    }
    co_await engine::Wait(1.0);
    for (auto& card : running_pokers) {
        if (!card) continue;
        auto* c = card.get();
        engine::Tween::Float(c, [c] { return c->Alpha(); }, [c](float a) { c->StartAlpha(a); }, 0.f, 0.15);
        co_await engine::Wait(0.05);
    }
    co_await engine::Wait(0.15);
}

}  // namespace cardeloom

namespace cardeloom {

namespace {

struct ThemeRow {
    std::string identifier, asset_path, asset_bundle;
    int number_coins = 0;
};

struct Catalogue {
    std::vector<ThemeRow> backs, tables, fronts, animations;
};

Catalogue& Themes() {
    static Catalogue c;
    return c;
}

std::string Stem(const std::string& file) { return Corvinel::Helpers::FileHelper::GetFileNameWithoutExtension(file); }

// Rows of a table with at least min_cells cells; a missing table gives none.
std::vector<std::vector<std::string>> Rows(const std::string& name, size_t min_cells) {
    std::vector<std::vector<std::string>> rows;
    auto text = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::TextAsset>(name);
    if (!text) return rows;
    for (auto& line : Corvinel::Extensions::StringExtension::Lines(text->text())) {
        auto cells = Corvinel::Extensions::StringExtension::Split(line, ',');
        for (auto& c : cells) c = Corvinel::Extensions::StringExtension::Trim(c);
        if (cells.size() >= min_cells && !cells[0].empty()) rows.push_back(cells);
    }
    return rows;
}

engine::Routine LoadRunning(std::string bundle) {
    // The flag outlives this routine, which may be stopped before the load calls back.
    auto done = std::make_shared<bool>(false);
    engine::Log::Warning("启动时加载资源：{}", bundle);
    Corvinel::Helpers::LoaderHelper::Get()->LoadBundles({bundle}, [done] { *done = true; });
    while (!*done) co_await engine::NextFrame();
}

}  // namespace

engine::Routine ThemeHelper::StartInitialized() {
    Catalogue& c = Themes();
    c = Catalogue{};
    for (auto& r : Rows("assets/builds/config/theme_poker_background_config.csv", 2))
        c.backs.push_back({r[0], "assets/builds/themes/poker_backgrounds/" + r[1], "poker_backgrounds_" + Stem(r[1]) + ".assetbundle"});
    co_await engine::NextFrame();
    for (auto& r : Rows("assets/builds/config/theme_play_background_config_v2.csv", 3))
        c.tables.push_back({r[0], "assets/builds/themes/play_backgrounds/" + r[2], "play_backgrounds_" + Stem(r[2]) + ".assetbundle"});
    co_await engine::NextFrame();
    for (auto& r : Rows("assets/builds/config/theme_poker_front_config.csv", 2)) {
        std::string n = fmt::format("{:03d}", std::atoi(r[1].c_str()));
        c.fronts.push_back({r[0], "Assets/Builds/themes/poker_fronts/" + n + "/prefabs", "poker_fronts_" + n + ".assetbundle"});
    }
    co_await engine::NextFrame();
    for (auto& r : Rows("assets/builds/config/poker_paths_config.csv", 3)) {
        c.animations.push_back({r[0], "assets/builds/themes/play_animations/" + r[1],
                                "play_animations_" + Stem(r[1]) + ".assetbundle", std::atoi(r[2].c_str())});
        co_await engine::NextFrame();
    }

    GameData& g = GameData::Get();
    std::vector<std::string> bundles;
    const ThemeRow* table = nullptr;
    for (auto& t : c.tables)
        if (t.identifier == g.select_play_background) table = &t;
    if (!table && !c.tables.empty()) table = &c.tables.front();
    if (table) bundles.push_back(table->asset_bundle);
    for (auto* list : {&c.animations, &c.backs, &c.fronts})
        for (auto& row : *list) bundles.push_back(row.asset_bundle);
    for (auto& b : bundles) {
        bool loaded = false;
        for (auto& lb : engine::AssetBundle::GetAllLoadedAssetBundles())
            loaded = loaded || Corvinel::Helpers::FileHelper::IsSameFile(lb->name(), b);
        if (!loaded && Corvinel::Helpers::BundleHelper::IsAtLocal(b)) co_await LoadRunning(b);
    }

    if (g.poker_animations.empty()) {
        for (auto& a : c.animations)
            if (a.number_coins <= 0) {
                g.poker_animations = {a.identifier};
                g.poker_animations_unlock = {a.identifier};
                break;
            }
    }
    if (g.select_poker_front.empty() && !c.fronts.empty()) {
        g.select_poker_front = g.select_poker_front_last = c.fronts.front().identifier;
        g.poker_fronts = {PokerFrontData{c.fronts.front().identifier, true, {}}};
    }
    if (g.select_poker_background.empty() && !c.backs.empty()) {
        g.select_poker_background = c.backs.front().identifier;
        g.poker_backgrounds = {g.select_poker_background};
    }
    if (g.select_play_background.empty() && !c.tables.empty()) {
        g.select_play_background = c.tables.front().identifier;
        g.play_backgrounds = {g.select_play_background};
    }
}

void ThemeHelper::UpdateThemePlayBackground(engine::Node* play_scene) {
    if (!play_scene) return;
    engine::Node* background = play_scene->Find("main_canvas/root/table_background");
    auto* image = background ? background->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const auto& tables = Themes().tables;
    const ThemeRow* worn = nullptr;
    for (auto& t : tables)
        if (t.identifier == GameData::Get().select_play_background) worn = &t;
    if (!worn && !tables.empty()) worn = &tables.front();
    std::shared_ptr<const engine::Sprite> sprite = worn ? TableAssets::GetSprite(worn->asset_path) : nullptr;
    if (!sprite && !tables.empty()) sprite = TableAssets::GetSprite(tables.front().asset_path);
    if (sprite) image->sprite = sprite;
}

bool ThemeHelper::HadRedDot() {
    GameData& g = GameData::Get();
    return !g.play_backgrounds_red_dot.empty() || !g.poker_backgrounds_red_dot.empty();
}

void ThemeHelper::ViewThemeScene(std::function<void()> close_action) {
    engine::Log::Info("theme screen is not in this build");
    if (close_action) close_action();
}

namespace {
// Treasure boxes hand out themes in catalogue order, skipping what the record already owns.
std::optional<ThemeRewardItem> FirstUnowned(const std::vector<ThemeRow>& rows, const std::vector<std::string>& owned,
                                            bool thumbnail) {
    for (const auto& row : rows) {
        if (std::find(owned.begin(), owned.end(), row.identifier) != owned.end()) continue;
        if (!thumbnail) return ThemeRewardItem{row.identifier, row.asset_path, row.asset_bundle};
        std::string file = row.asset_path.substr(row.asset_path.find_last_of('/') + 1);
        return ThemeRewardItem{row.identifier, "assets/builds/themes/play_backgrounds_thumbnail/" + file,
                               "play_backgrounds_thumbnail_" + Stem(file) + ".assetbundle"};
    }
    return std::nullopt;
}
}  // namespace

std::optional<ThemeRewardItem> ThemeHelper::RandomThemePlayBackground() {
    return FirstUnowned(Themes().tables, GameData::Get().play_backgrounds, true);
}

std::optional<ThemeRewardItem> ThemeHelper::RandomThemePokerBackground() {
    return FirstUnowned(Themes().backs, GameData::Get().poker_backgrounds, false);
}

bool ThemeHelper::TreasureBoxAvailable(bool play_background, bool poker_background) {
    auto here = [](const std::optional<ThemeRewardItem>& item) {
        return !item || Corvinel::Helpers::BundleHelper::IsAtLocal(item->asset_bundle);
    };
    if (play_background && !here(RandomThemePlayBackground())) return false;
    if (poker_background && !here(RandomThemePokerBackground())) return false;
    return true;
}

}  // namespace cardeloom
