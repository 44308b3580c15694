// The curve, the title table and the level part of the top bar.
#include "rewards/LevelHelper.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/ui/Button.h"
#include "framework/BindClick.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/StringExtension.h"
#include "rewards/BoosterHelper.h"
#include "rewards/RewardEffects.h"
#include "rewards/StoreHelper.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::Helpers::MyStackHelper;
using Corvinel::ScenesManager::BaseScene;

namespace {
// The optional separates "not read yet" from "read and found empty", so a missing table is looked
// up and warned about once, not on each call, until ResetTitles empties it.
std::optional<std::vector<PlayerTitleConfig>>& Titles() {
    static std::optional<std::vector<PlayerTitleConfig>> titles;
    return titles;
}
}  // namespace

// The first line names the columns. Each later line is one title: cell 0 is its level, the other
// cells go to Set under their column's name. Cells beyond the header are ignored, and a line whose
// level does not parse costs its own title, not the table.
std::vector<PlayerTitleConfig> LevelHelper::ReadTitles(const std::string& table_text) {
    std::vector<PlayerTitleConfig> titles;
    auto lines = StringExtension::Lines(table_text);
    if (lines.empty()) return titles;
    auto header = StringExtension::Split(lines[0], ',');
    for (size_t i = 1; i < lines.size(); ++i) {
        auto cells = StringExtension::Split(lines[i], ',');
        if (cells.size() < 2) continue;
        PlayerTitleConfig title;
        try {
            title.play_level = std::stoi(StringExtension::Trim(cells[0]));
        } catch (const std::exception&) {
            engine::Log::Warning("{}: line {} has no level; skipped", kTitleTable, i + 1);
            continue;
        }
        for (size_t c = 1; c < cells.size() && c < header.size(); ++c)
            title.Set(StringExtension::Trim(header[c]), StringExtension::Trim(cells[c]));
        titles.push_back(std::move(title));
    }
    return titles;
}

const std::vector<PlayerTitleConfig>& LevelHelper::PlayerTitles() {
    auto& titles = Titles();
    if (!titles) {
        auto text = Corvinel::Helpers::LoaderHelper::Get()->GetAssetByBroad<engine::TextAsset>(kTitleTable);
        if (!text) engine::Log::Warning("{} is not loaded; no titles", kTitleTable);
        titles = text ? ReadTitles(text->text()) : std::vector<PlayerTitleConfig>{};
    }
    return *titles;
}

// PlayerTitles hands out a reference into this list and NewTitle a pointer to one of its entries,
// so neither may be kept across a reset.
void LevelHelper::ResetTitles() { Titles().reset(); }

// Levels 0 to 3 need 10, 20, 25 and 30; from 4 on it is the level plus 27, so 4 needs 31. A
// negative level counts as 0, and near INT_MAX the sum is capped instead of overflowing. The
// result is at least 10, which the divisions and the carry loops rely on.
int LevelHelper::LevelExperience(int player_level) {
    static const int kFirst[] = {10, 20, 25, 30};
    if (player_level < 4) return kFirst[std::max(player_level, 0)];
    return player_level > INT_MAX - 27 ? INT_MAX : player_level + 27;
}

int LevelHelper::NextExp() {
    const GameData& g = GameData::Get();
    return LevelExperience(g.player_level) - g.total_experience;
}

// Level 0 with 35 experience: 35 - 10 leaves 25 at level 1, 25 - 20 leaves 5 at level 2, and 5 is
// below 25, so the loop stops. Negative values are first raised to 0.
void LevelHelper::NormalizeLevel(GameData& g) {
    const int level = g.player_level, experience = g.total_experience;
    g.player_level = std::max(g.player_level, 0);
    g.total_experience = std::max(g.total_experience, 0);
    while (g.total_experience >= LevelExperience(g.player_level) && g.player_level < INT_MAX) {
        g.total_experience -= LevelExperience(g.player_level);
        ++g.player_level;
    }
    if (g.player_level != level || g.total_experience != experience)
        engine::Log::Warning("level {} with {} experience does not fit the curve; carried over to level {} with {}",
                             level, experience, g.player_level, g.total_experience);
}

std::string LevelHelper::TitleText(int player_title) {
    const auto& titles = PlayerTitles();
    if (titles.empty()) return "";
    const auto& title = player_title >= 0 && player_title < int(titles.size()) ? titles[player_title] : titles.front();
    return title.multi_language().value_or("");
}

const PlayerTitleConfig* LevelHelper::NewTitle(int from, int to) { return NewTitle(PlayerTitles(), from, to); }

// from and to are zero-based while play_level is compared as a shown level, hence the + 1. Rising
// from 3 to 5 accepts a play_level of 5 or 6; 4 was already reached. When several titles fit, the
// first in list order wins.
const PlayerTitleConfig* LevelHelper::NewTitle(const std::vector<PlayerTitleConfig>& titles, int from, int to) {
    for (const auto& t : titles)
        if (t.play_level > from + 1 && t.play_level <= to + 1) return &t;
    return nullptr;
}

std::vector<LevelHelper::TitleRow> LevelHelper::TitleRows(const std::vector<PlayerTitleConfig>& titles,
                                                          int shown_level) {
    std::vector<TitleRow> rows;
    for (size_t i = 0; i < titles.size(); ++i) {
        const bool locked = shown_level < titles[i].play_level;
        rows.push_back({int(i), locked});
        // Stopping here needs the list in rising order of play_level: with 1, 5 and 10 at shown
        // level 5, rows 0 and 1 are open and row 2 is locked.
        if (locked) break;  // later titles stay hidden
    }
    return rows;
}

void LevelHelper::UpdateMenu(engine::Node* menu) {
    if (!menu) return;
    const GameData& g = GameData::Get();
    engine::Node* level = menu->Find("player_level");
    RewardEffects::SetText(level, "level_bg/level_label", std::to_string(g.player_level + 1));
    if (engine::Node* bar = level ? level->Find("progress_bg/progress") : nullptr) {
        // Level 1 with 5 experience fills 5 / 20 = 0.25 of the bar, 117.5 of its 470 units.
        float fill = std::clamp(float(g.total_experience) / float(LevelExperience(g.player_level)), 0.f, 1.f);
        bar->SetSizeDelta({kBarWidth * fill, kBarHeight});
    }
    RewardEffects::SetText(menu, "player_title_bg/player_title", TitleText(g.player_title));
}

void LevelHelper::StartInitialized(engine::Node* menu) {
    // Stored before the null check, so a null menu also clears the old handle and the reward
    // routines fall back to their fixed targets.
    main_menu_transform = menu;
    if (!menu) return;
    UpdateMenu(menu);
    Corvinel::BindClick(menu, "player_title_bg", [] { ViewPlayerTitles(); });
    engine::Handle<engine::Node> title_button(menu->Find("player_title_bg"));
    Corvinel::BindClick(menu, "player_level", [title_button] {
        auto* button = title_button ? title_button->GetComponent<engine::Button>() : nullptr;
        if (button) button->onClick.Invoke();
    });
    Corvinel::BindClick(menu, "booster_coins", [] { StoreHelper::ShowFreeCoins({}); });
}

// The play scene is looked up when the step runs, not when it is queued. Without one the
// experience is booked at once and false lets the queue go on; with one, true leaves the queue to
// ExperienceRunning.
void LevelHelper::AppendExperience(int experience) {
    MyStackHelper::AppendStack([experience] {
        BaseScene* scene = RewardPlayScene();
        if (!scene) {
            GameData& g = GameData::Get();
            g.total_experience = engine::SaturatingAdd(g.total_experience, std::max(experience, 0));
            NormalizeLevel(g);
            return false;
        }
        scene->StartRoutine(ExperienceRunning(engine::Handle<BaseScene>(scene), experience));
        return true;
    });
}

// Both branches record the coins, at once or late in BoosterRunning, and both end in false, so the
// next step can start while the coins still fly.
void LevelHelper::AppendCoins(int booster_coins, int reward_multiple) {
    MyStackHelper::AppendStack([booster_coins, reward_multiple] {
        BaseScene* scene = RewardPlayScene();
        if (scene)
            scene->StartRoutine(BoosterRunning(engine::Handle<BaseScene>(scene), booster_coins, reward_multiple));
        else BoosterHelper::RecordBooster(BoosterHelper::kCoins, booster_coins, reward_multiple, true);
        return false;
    });
}

}  // namespace cardeloom
