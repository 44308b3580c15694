// The wheel's table (with the shipped default when the downloadable one is missing) and the day's spin
// counters on the game clock's local dates.
#include "rewards/WheelHelper.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/GameData.h"
#include "engine/assets/Assets.h"
#include "framework/LoaderHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/StringExtension.h"
#include "rewards/RewardEffects.h"
#include "rewards/WheelScene.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::Helpers::MySystemHelper;

namespace {
// An empty optional means not read yet; an empty vector inside it means read and found unusable,
// which is kept so that the tables are not loaded again on every call.
std::optional<std::vector<WheelConfig>>& Configs() {
    static std::optional<std::vector<WheelConfig>> configs;
    return configs;
}
}  // namespace

std::vector<WheelConfig> WheelHelper::ReadConfigs(const std::string& text) {
    std::vector<WheelConfig> rows;
    bool header = true;
    for (const auto& line : StringExtension::Lines(text)) {
        if (StringExtension::Trim(line).empty()) continue;
        // The exchange returns the old flag and clears it, so the first line that is not blank is
        // dropped whatever it holds.
        if (std::exchange(header, false)) continue;
        WheelConfig row;
        row.probability = StringExtension::ToInt(StringExtension::ReadSplitString(line, 0));
        // Both lines are stored even when zero: cells 30, 100 and 0 give weight 30, 100 coins and
        // 0 magic. The screen leaves out the empty ones.
        row.boosters = {{"booster_coins", StringExtension::ToInt(StringExtension::ReadSplitString(line, 1))},
                        {"booster_magic", StringExtension::ToInt(StringExtension::ReadSplitString(line, 2))}};
        rows.push_back(std::move(row));
    }
    return rows;
}

// Only a lower limit: 7 rows are refused, while rows past the eighth pass.
std::string WheelHelper::Unusable(const std::vector<WheelConfig>& rows) {
    if (rows.size() < size_t(kSegments))
        return "holds " + std::to_string(rows.size()) + " segments, the wheel needs " + std::to_string(kSegments);
    if (std::none_of(rows.begin(), rows.end(), [](const WheelConfig& r) { return r.probability > 0; }))
        return "gives no segment a positive weight";
    return "";
}

const std::vector<WheelConfig>& WheelHelper::normal_wheel_configs() {
    auto& configs = Configs();
    if (configs) return *configs;
    auto* loader = Corvinel::Helpers::LoaderHelper::Get();
    std::string name = kTable;
    auto text = loader->GetAssetByBroad<engine::TextAsset>(name);
    // The default is read only when the first table is missing; a first table that is present but
    // unusable hides the wheel. The name follows the table read, for the warning.
    if (!text) {
        name = kDefaultTable;
        text = loader->GetAssetByBroad<engine::TextAsset>(name);
    }
    if (!text) {
        RewardEffects::WarnOnce(std::string(kTable) + " and " + kDefaultTable + " are missing: the wheel is hidden");
        configs.emplace();
        return *configs;
    }
    configs = ReadConfigs(text->text());
    if (std::string why = Unusable(*configs); !why.empty()) {
        RewardEffects::WarnOnce(name + " " + why + ": the wheel is hidden");
        configs->clear();
    }
    return *configs;
}

// This destroys the vector, so a reference from normal_wheel_configs must not be kept across it.
void WheelHelper::ResetConfigs() { Configs().reset(); }

void WheelHelper::NewDaily() {
    GameData& g = GameData::Get();
    const int64_t today = MySystemHelper::TodayTicks();
    if (g.daily_wheel_ticks >= today) return;
    g.daily_wheel_ticks = today;
    // The counters are set, not added to: 2 video spins left from yesterday become 3, not 5.
    g.remian_video_wheel_number = kVideoSpins;
    g.remian_free_wheel_number = 1;
}

bool WheelHelper::HasFreeSpin() { return GameData::Get().remian_free_wheel_number > 0; }

int WheelHelper::SpinsLeft() {
    const GameData& g = GameData::Get();
    // Each counter is clamped by itself, so -1 free and 2 video spins give 2.
    return std::max(g.remian_free_wheel_number, 0) + std::max(g.remian_video_wheel_number, 0);
}

// The table is tested last, so it is not loaded while the wheel is open or the spins are used up.
bool WheelHelper::Available() { return !wheel_viewing && SpinsLeft() > 0 && !normal_wheel_configs().empty(); }

void WheelHelper::ShowWheel(std::function<void(bool)> callback) {
    // The new day must be counted first, or yesterday's empty counters would refuse the wheel.
    NewDaily();
    if (!Available()) {
        if (callback) callback(false);
        return;
    }
    wheel_viewing = true;
    auto* scene = WheelScene::Open(normal_wheel_configs(), [callback](bool paid) {
        // Cleared before the callback runs, so the callback already finds the wheel closed.
        wheel_viewing = false;
        if (callback) callback(paid);
    });
    // A failed Open has dropped its callback without calling it, so the answer is given here,
    // once.
    if (!scene) {
        wheel_viewing = false;
        if (callback) callback(false);
    }
}

}  // namespace cardeloom
