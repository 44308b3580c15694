// Day rules on the game clock's local dates; the screen itself is DailyBonusScene.
#include "rewards/DailyBonusHelper.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/StringExtension.h"
#include "rewards/DailyBonusScene.h"
#include "rewards/MyEffectHelper.h"
#include "rewards/RewardEffects.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::Helpers::MyStackHelper;
using Corvinel::Helpers::MySystemHelper;

namespace {

// Decides once per local day whether the bonus is due, moves the seven-day row on and opens the
// screen with rewards read from a table. Configs holds that table after the first read, until
// ResetConfigs empties it. The public entry points go through Open, which calls NewDailyBonus
// first; that stamps the day, so HasDailyBonus has to be asked before Open and not after it.
std::optional<std::vector<std::vector<BoosterConfig>>>& Configs() {
    static std::optional<std::vector<std::vector<BoosterConfig>>> configs;
    return configs;
}

int Cell(const std::string& line, int index) {
    return StringExtension::ToInt(StringExtension::ReadSplitString(line, index));
}

}  // namespace

// Blank lines are dropped and the first remaining line is skipped as a heading. With nine rows
// below it the first seven are kept; with six the result is empty, which callers take as no bonus.
// Negative amounts become 0.
std::vector<std::vector<BoosterConfig>> DailyBonusHelper::ReadConfigs(const std::string& text) {
    std::vector<std::string> lines;
    for (auto& line : StringExtension::Lines(text))
        if (!StringExtension::Trim(line).empty()) lines.push_back(line);
    std::vector<std::vector<BoosterConfig>> week;
    for (size_t i = 1; i < lines.size() && week.size() < size_t(kDays); ++i)
        week.push_back(
            {{"booster_coins", std::max(Cell(lines[i], 0), 0)}, {"booster_magic", std::max(Cell(lines[i], 1), 0)}});
    if (week.size() < size_t(kDays)) {
        RewardEffects::WarnOnce(std::string(kTable) + " holds fewer than seven days: the daily bonus is hidden");
        week.clear();
    }
    return week;
}

const std::vector<std::vector<BoosterConfig>>& DailyBonusHelper::daily_bonus_booster_configs() {
    auto& configs = Configs();
    if (!configs) {
        auto text = Corvinel::Helpers::LoaderHelper::Get()->GetAssetByBroad<engine::TextAsset>(kTable);
        // A missing table is stored as an empty week, so the lookup is not repeated until
        // ResetConfigs is called.
        configs = text ? ReadConfigs(text->text()) : std::vector<std::vector<BoosterConfig>>{};
        if (!text) RewardEffects::WarnOnce(std::string(kTable) + " is missing: the daily bonus is hidden");
    }
    return *configs;
}

void DailyBonusHelper::ResetConfigs() { Configs().reset(); }

void DailyBonusHelper::NewDailyBonus() {
    GameData& g = GameData::Get();
    const int64_t today = MySystemHelper::TodayTicks();
    // Makes repeated calls on one day harmless, and also does nothing when the clock has been set
    // back.
    if (g.daily_ticks >= today) return;
    const int64_t gap = today - g.daily_ticks;
    // Playing yesterday gives a gap of one day and continues the row. Skipping a day gives exactly
    // two days, which is not below the limit, so the row restarts. A zero daily_ticks means no
    // earlier day.
    if (g.daily_ticks > 0 && gap < 2 * engine::TimeSpan::TicksPerDay) {
        g.play_daily_row = g.play_daily_row + 1;
        // After day 7 the row would be 8 and wraps to 1; a stored value out of range is brought
        // back the same way.
        if (g.play_daily_row > kDays || g.play_daily_row < 1) g.play_daily_row = 1;
    } else {
        g.play_daily_row = 1;
    }
    g.level_easy = true;
    g.statistics_play_daily += 1;
    g.daily_ticks = today;
    g.daily_reward_collect = false;
    g.daily_video_reward_collect = false;
}

bool DailyBonusHelper::HasDailyBonus() { return GameData::Get().daily_ticks < MySystemHelper::TodayTicks(); }
// Leaves out the very first day, when no earlier day is stored.
bool DailyBonusHelper::HasDailyAppStart() { return HasDailyBonus() && GameData::Get().daily_ticks > 0; }
bool DailyBonusHelper::Available() { return !daily_bonus_viewing; }

bool DailyBonusHelper::Open(std::function<void(const std::vector<BoosterConfig>&)> paid) {
    NewDailyBonus();
    if (daily_bonus_booster_configs().empty()) return false;
    daily_bonus_viewing = true;
    auto* scene =
        DailyBonusScene::Open(daily_bonus_booster_configs(), [paid](const std::vector<BoosterConfig>& rewards) {
            // Cleared before paid runs, so Available() is already true for whatever the rewards
            // start.
            daily_bonus_viewing = false;
            if (paid) paid(rewards);
        });
    if (!scene) daily_bonus_viewing = false;
    return scene != nullptr;
}

void DailyBonusHelper::RemoveRedDot() {
    if (auto* play = RewardPlayScene())
        MyEffectHelper::DestoryRedDot(
            play->node()->Find("main_canvas/root/solitaire_board/default_layouts/btn_daily_bonus"));
}

void DailyBonusHelper::ViewDailyBonus() {
    Open([](const std::vector<BoosterConfig>& rewards) {
        if (!rewards.empty()) BoosterHelper::CollectBoostersByStack(rewards, nullptr);
    });
}

void DailyBonusHelper::DailyAppStart(std::function<void()> callback) {
    RemoveRedDot();
    bool shown = Open([callback](const std::vector<BoosterConfig>& rewards) {
        // Closed without collecting: the game simply goes on.
        if (rewards.empty()) {
            if (callback) callback();
        } else {
            BoosterHelper::CollectBoostersByStack(rewards, callback);
        }
    });
    // With nothing shown, the callback has to run here or the start of the game would not go on.
    if (!shown && callback) callback();
}

void DailyBonusHelper::LevelCompleted() {
    // Needs at least five wins. The test runs before queuing; the day is stamped later, when the
    // queued step calls Open.
    if (!HasDailyBonus() || StatisticsHelper::PlayWinNumber() <= 4) return;
    MyStackHelper::AppendStack([] {
        RemoveRedDot();
        return Open([](const std::vector<BoosterConfig>& rewards) {
            if (!rewards.empty()) BoosterHelper::CollectBoostersByStackNoBannding(rewards, nullptr);
        });
    });
}

}  // namespace cardeloom
