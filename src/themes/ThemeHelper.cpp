// Start-up of the themes and the worn themes on the table: the catalogue, the new player's defaults, the
// worn pictures with their fallbacks, the mixed card-front templates and the face refresh.
#include "themes/ThemeHelper.h"

#include <algorithm>
#include <map>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PicturePrefetch.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/StringExtension.h"
#include "table/CardLook.h"
#include "table/NormalPoker.h"
#include "table/TableAssets.h"
#include "themes/ThemePackages.h"

namespace cardeloom {

namespace {

// Reads the theme tables into ThemeCatalogue, gives empty selections in GameData a default, and
// answers which picture or template folder the table draws. The Update methods resolve the
// identifiers chosen in GameData against the catalogue and refresh a shared cache, and the picture
// getters answer from that cache. Order matters at start-up: tables first, then defaults, then the
// worn packages, then the Update methods, because each step uses the result of the one before.
// Install hands the getters to the card table, which asks them again whenever it draws.
std::string TableText(const std::string& name) {
    auto text = Corvinel::Helpers::LoaderHelper::GetAsset<engine::TextAsset>(name);
    return text ? text->text() : std::string();
}

// An unknown identifier gives the first entry, so null means an empty list. The pointer leads into
// the caller's list and holds only while that list lives unchanged.
const ThemeConfig* ById(const std::vector<ThemeConfig>& list, const std::string& id) {
    for (auto& t : list)
        if (t.identifier == id) return &t;
    return list.empty() ? nullptr : &list.front();
}

// The caches of the worn themes: back and table picture names, the face folder of each card number.
struct WornCache {
    // Both names stay empty until the first Update call; fronts fills one card number at a time as
    // PokerFront is asked, and UpdateThemePokerFront empties it.
    std::string back, table;
    std::map<int, std::string> fronts;
};
WornCache& Cache() {
    static WornCache cache;
    return cache;
}

// The worn picture, or the first entry's when the worn one's package is not loaded.
std::string WornPicture(const std::vector<ThemeConfig>& list, const std::string& worn) {
    const ThemeConfig* entry = ById(list, worn);
    // An empty list gives an empty name, which PokerBackground turns into its fixed default path.
    if (!entry) return {};
    if (TableAssets::GetSprite(entry->asset_path)) return entry->asset_path;
    return list.front().asset_path;
}

// A scene that is being destroyed counts as none, so callers must expect null and then change
// nothing on screen.
engine::Node* PlaySceneNode() {
    auto* scene = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetDownScene();
    return scene && !scene->IsDestroying() ? scene->node() : nullptr;
}

}  // namespace

namespace {
constexpr const char* kPathsTable = "assets/builds/config/poker_paths_config.csv";

std::vector<ThemeConfig> ReadPlayBackgroundTable() {
    std::string tables = TableText("assets/builds/config/theme_play_background_config_v2.csv");
    // The copy in the local folder serves when the first table gives no text, which lets
    // WornPlayBackground ask before the config tables can be read.
    if (tables.empty()) tables = TableText("assets/builds/local/theme_play_background_config_v2.csv");
    return ThemeCatalogue::ReadPlayBackgrounds(tables);
}

std::vector<int> ReadPriceTable() {
    auto prices = ThemeCatalogue::ReadPrices(TableText("assets/builds/config/theme_poker_front_booster_coins.csv"));
    if (prices.empty()) engine::Log::Warning("theme_poker_front_booster_coins.csv has no price: card fronts are free");
    return prices;
}

// One row of the animation table with its path file; rows whose path file is missing are skipped.
void ReadAnimationRow(const std::string& line) {
    auto cells = Corvinel::Extensions::StringExtension::Split(line, ',');
    // The first cell names the path file: a row "a.csv,x,y" reads
    // assets/builds/config/paths/a.csv. Rows with fewer than three cells are dropped.
    if (cells.size() < 3) return;
    std::string path = TableText("assets/builds/config/paths/" + cells[0]);
    if (path.empty()) return;
    if (auto a = ThemeCatalogue::ReadAnimation(line, path))
        ThemeCatalogue::Get().poker_animations.push_back(std::move(*a));
}
}  // namespace

engine::Routine ThemeHelper::StartInitialized() {
    // One table, then one animation row, per frame: the reading is spread over the loading screen.
    ThemeCatalogue& c = ThemeCatalogue::Get();
    // Starting from an empty catalogue keeps a second run from adding the animations twice, as
    // ReadAnimationRow appends to the list.
    c = ThemeCatalogue{};
    c.poker_backgrounds =
        ThemeCatalogue::ReadPokerBackgrounds(TableText("assets/builds/config/theme_poker_background_config.csv"));
    co_await engine::NextFrame();
    c.play_backgrounds = ReadPlayBackgroundTable();
    co_await engine::NextFrame();
    c.poker_fronts = ThemeCatalogue::ReadPokerFronts(TableText("assets/builds/config/theme_poker_front_config.csv"));
    co_await engine::NextFrame();
    c.number_poker_fronts = ReadPriceTable();
    co_await engine::NextFrame();
    for (auto& line : Corvinel::Extensions::StringExtension::Lines(TableText(kPathsTable))) {
        ReadAnimationRow(line);
        co_await engine::NextFrame();
    }

    GameData& g = GameData::Get();
    // Each default below has its own emptiness test, so a player's saved choice is kept. For
    // animations the first one priced at 0 or less is both owned and switched on; if all cost
    // coins, none is given.
    if (g.poker_animations.empty()) {
        for (auto& a : c.poker_animations)
            if (a.number_coins <= 0) {
                g.poker_animations = {a.identifier};
                g.poker_animations_unlock = {a.identifier};
                break;
            }
        g.bedisplayed_animations.clear();
    }
    if (g.select_poker_front.empty() && !c.poker_fronts.empty()) {
        // Chosen and previous front start out the same, so PokerFront finds the same folder
        // whichever of the two it picks for a card.
        g.select_poker_front = g.select_poker_front_last = c.poker_fronts.front().identifier;
        g.poker_fronts = {PokerFrontData{c.poker_fronts.front().identifier, true, {}}};
    }
    if (g.select_poker_background.empty() && !c.poker_backgrounds.empty()) {
        g.select_poker_background = c.poker_backgrounds.front().identifier;
        g.poker_backgrounds = {g.select_poker_background};
        g.poker_backgrounds_red_dot.clear();
    }
    if (g.select_play_background.empty() && !c.play_backgrounds.empty()) {
        g.select_play_background = c.play_backgrounds.front().identifier;
        g.play_backgrounds = {g.select_play_background};
        g.play_backgrounds_red_dot.clear();
    }

    // Must come after the defaults, which decide what is worn, and before the updates: WornPicture
    // would store the first entry's picture for a theme whose package is not loaded yet.
    co_await ThemePackages::LoadWorn();
    UpdateThemePokerBackground();
    UpdateThemePokerFront();
    UpdatePlayBackground();
    UpdateRemianTheme();
}

void ThemeHelper::Install() {
    CardLook look;
    // A lambda picks the overload that takes a card number. Both getters run at the time of
    // asking, so a later change of theme reaches the table without another Install.
    look.front_root = [](int n) { return PokerFront(n); };
    look.back_sprite = [] { return PokerBackground(); };
    look.victory_animation = &ThemeHelper::LevelCompletedAnimationRunning;
    CardLook::Set(std::move(look));
}

std::string ThemeHelper::PokerBackground() {
    if (Cache().back.empty()) return "assets/builds/themes/poker_backgrounds/poker_background_1.png";
    return Cache().back;
}

std::string ThemeHelper::PokerFront(const std::string& asset_path, int) { return asset_path; }

std::string ThemeHelper::PokerFront(int poker_number) {
    // A front is bought card by card, so the deck can be mixed: with B chosen, A worn before and
    // only card 5 of B bought, card 5 takes B's folder and card 6 takes A's.
    auto& fronts = Cache().fronts;
    if (auto it = fronts.find(poker_number); it != fronts.end()) return it->second;
    const auto& list = ThemeCatalogue::Get().poker_fronts;
    // Returned without being cached, so the same card is resolved properly once the catalogue has
    // been read.
    if (list.empty()) return "Assets/Builds/themes/poker_fronts/001/prefabs";
    GameData& g = GameData::Get();
    auto here = [&](const ThemeConfig* t) {
        // A front whose package is not on the device is replaced by the first one, for the chosen
        // and the previous front alike.
        return t && Corvinel::Helpers::BundleHelper::IsAtLocal(t->asset_bundle) ? t : &list.front();
    };
    const ThemeConfig* current = here(ById(list, g.select_poker_front));
    const ThemeConfig* last = here(ById(list, g.select_poker_front_last));
    const PokerFrontData* progress = PokerFrontProgress(current->identifier);
    // True when the chosen front was replaced by the first entry. All cards then take the first
    // front's folder, whatever the purchase record says; a player who really chose the first front
    // goes by the record.
    bool bought = current == &list.front() && current->identifier != g.select_poker_front;  // fell back
    if (progress)
        bought = bought || progress->completed ||
                 std::find(progress->poker_numbers.begin(), progress->poker_numbers.end(), poker_number) !=
                     progress->poker_numbers.end();
    std::string folder = bought ? current->asset_path : last->asset_path;
    // The answer stays until UpdateThemePokerFront clears it, so a newly bought card or another
    // chosen front shows only after that call.
    fronts[poker_number] = folder;
    return folder;
}

void ThemeHelper::UpdateThemePokerBackground() {
    Cache().back = WornPicture(ThemeCatalogue::Get().poker_backgrounds, GameData::Get().select_poker_background);
    // Without a play scene only the cached name changes, and cards built later pick it up through
    // PokerBackground.
    if (engine::Node* play = PlaySceneNode())
        for (auto* card : play->GetComponentsInChildren<NormalPoker>(true)) card->StartPokerBackground();
}

namespace {
// Redraws one card face per frame; the pause button waits meanwhile.
engine::Routine PokerFrontRunning(engine::Handle<engine::Node> play) {
    // Looked up afresh at each use, because the scene or the button may be gone after the frames
    // in between.
    auto pause_button = [&play]() -> engine::Button* {
        engine::Node* b = play ? play->Find("main_canvas/root/solitaire_board/layout_buttons/btn_pause") : nullptr;
        return b ? b->GetComponent<engine::Button>() : nullptr;
    };
    if (auto* b = pause_button()) b->interactable = false;
    // Handles instead of plain pointers: a card can be destroyed while the routine waits for the
    // next frame, and it is then skipped.
    std::vector<engine::Handle<NormalPoker>> cards;
    if (play)
        for (auto* card : play->GetComponentsInChildren<NormalPoker>(true)) cards.emplace_back(card);
    for (auto& card : cards) {
        if (!card) continue;
        card->StartPokerFront();
        co_await engine::NextFrame();
    }
    if (auto* b = pause_button()) b->interactable = true;
}

// The id means something only to the scene in RefreshOwner, so the two are written together.
uint64_t& RefreshId() {
    static uint64_t id = 0;
    return id;
}
engine::Handle<Corvinel::ScenesManager::BaseScene>& RefreshOwner() {
    static engine::Handle<Corvinel::ScenesManager::BaseScene> owner;
    return owner;
}
}  // namespace

void ThemeHelper::UpdateThemePokerFront() {
    // Cleared before the redraw starts, or the cards would get their old folders again. This
    // happens even without a scene, for the next table.
    Cache().fronts.clear();
    // Ends a refresh still under way, so that quick changes of front do not leave two routines
    // redrawing the same cards.
    if (RefreshOwner()) RefreshOwner()->StopRoutine(RefreshId());
    auto* scene = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetDownScene();
    if (!scene || scene->IsDestroying()) return;
    RefreshOwner() = engine::Handle<Corvinel::ScenesManager::BaseScene>(scene);
    RefreshId() = scene->StartRoutine(PokerFrontRunning(engine::Handle<engine::Node>(scene->node())));
}

void ThemeHelper::UpdatePlayBackground() {
    // Stores the name only; UpdateThemePlayBackground puts the picture on the screen.
    Cache().table = WornPicture(ThemeCatalogue::Get().play_backgrounds, GameData::Get().select_play_background);
}

std::shared_ptr<engine::Sprite> ThemeHelper::WornPlayBackground() {
    // Start-up asks before the catalogue is read: the table of backgrounds is small.
    const auto& read = ThemeCatalogue::Get().play_backgrounds;
    // Either way this is a local copy, so the entry found in it stays valid until the return. A
    // table read here is not kept in the catalogue.
    const auto list = read.empty() ? ReadPlayBackgroundTable() : read;
    const ThemeConfig* entry = ById(list, GameData::Get().select_play_background);
    if (!entry) return nullptr;
    // Asks for the chosen entry's picture alone; unlike WornPicture it does not turn to the first
    // entry when that picture is not loaded.
    return Corvinel::Helpers::LoaderHelper::GetAsset<engine::Sprite>(entry->asset_path);
}

void ThemeHelper::DecodeWornPlayBackgroundAhead() {
    if (auto sprite = WornPlayBackground()) engine::PicturePrefetch::Soon(*sprite);
}

void ThemeHelper::UpdateThemePlayBackground() { UpdateThemePlayBackground(PlaySceneNode()); }

void ThemeHelper::UpdateThemePlayBackground(engine::Node* play_scene) {
    if (!play_scene) return;
    engine::Node* background = play_scene->Find("background_canvas/background");
    auto* image = background ? background->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // Fills the name only when there is none yet. After a new choice UpdatePlayBackground has to
    // run first, or the old picture is set again.
    if (Cache().table.empty()) UpdatePlayBackground();
    // When the picture is not loaded, the background keeps the one it has.
    if (auto sprite = TableAssets::GetSprite(Cache().table)) image->sprite = sprite;
}

void ThemeHelper::DestoryPlayBackground() { ThemePackages::ReleaseUnwornPlayBackgrounds(); }

}  // namespace cardeloom
