// Missions live for one local day of the game clock; a clock set back keeps them, a later day makes new ones.
#include "rewards/DailyMissionHelper.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/random/Random.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/StringExtension.h"
#include "rewards/DailyMissionScene.h"
#include "rewards/MyEffectHelper.h"
#include "rewards/RewardEffects.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::Helpers::MySystemHelper;

namespace {

// The outer optional tells whether the table has been read, the inner one whether it was usable. A
// missing file is thus remembered too, and not loaded again on each call until ResetTable clears
// the outer one.
std::optional<std::optional<DailyMissionTable>>& Cache() {
    static std::optional<std::optional<DailyMissionTable>> table;
    return table;
}

int Number(const std::string& cell) { return StringExtension::ToInt(cell); }

// The pointer goes into the saved list, so use it at once: NewDailyMission clears and refills that
// list.
DailyMissionData* First(const std::string& mission_type) {
    for (auto& m : GameData::Get().daily_mission_datas)
        if (m.mission_type == mission_type) return &m;
    return nullptr;
}

// Stops at the target, so a further win leaves a completed mission at, say, 3 of 3. A kind that is
// not in today's list is ignored.
void Advance(const std::string& mission_type) {
    if (DailyMissionData* m = First(mission_type))
        m->current_number = std::min(m->current_number + 1, m->mission_number);
}

}  // namespace

std::optional<DailyMissionTable> DailyMissionHelper::ReadTable(const std::string& text) {
    auto lines = StringExtension::Lines(text);
    if (lines.size() < 9) {
        RewardEffects::WarnOnce(std::string(kTable) + " has fewer than nine lines: no daily missions");
        return std::nullopt;
    }
    DailyMissionTable table;
    table.mission_reward_number = std::max(Number(StringExtension::ReadSplitString(lines[0], 1)), 1);
    int last = 0;
    for (size_t i = 2; i <= 4; ++i) {
        DailyMissionRewardConfig box{Number(StringExtension::ReadSplitString(lines[i], 0)),
                                     std::max(Number(StringExtension::ReadSplitString(lines[i], 1)), 0)};
        // Thresholds must rise, or the bar would divide by zero between two boxes.
        if (box.mission_number <= last) {
            RewardEffects::WarnOnce(std::string(kTable) + ": reward box thresholds do not rise; no daily missions");
            return std::nullopt;
        }
        last = box.mission_number;
        table.rewards.push_back(box);
    }
    for (size_t i = 6; i <= 8; ++i) {
        auto cells = StringExtension::Split(lines[i], ',');
        DailyMissionConfig kind{StringExtension::Trim(cells.empty() ? "" : cells[0]), {}};
        for (const auto& cell : cells)
            if (int n = Number(cell); n > 0) kind.mission_numbers.push_back(n);
        if (kind.mission_type.empty() || kind.mission_numbers.empty()) {
            RewardEffects::WarnOnce(std::string(kTable) + ": mission line " + std::to_string(i + 1) +
                                    " has no positive target; that kind is left out");
            continue;
        }
        table.missions.push_back(kind);
    }
    if (table.missions.empty()) return std::nullopt;
    return table;
}

const std::optional<DailyMissionTable>& DailyMissionHelper::Table() {
    auto& cache = Cache();
    if (!cache) {
        auto text = Corvinel::Helpers::LoaderHelper::Get()->GetAssetByBroad<engine::TextAsset>(kTable);
        if (!text) RewardEffects::WarnOnce(std::string(kTable) + " is missing: no daily missions");
        cache = text ? ReadTable(text->text()) : std::nullopt;
    }
    return *cache;
}

void DailyMissionHelper::ResetTable() { Cache().reset(); }
// An empty table counts as read, so it hides the missions rather than sending Table back to the
// file.
void DailyMissionHelper::UseTable(std::optional<DailyMissionTable> table) { Cache() = std::move(table); }

void DailyMissionHelper::NewDailyMission() {
    GameData& g = GameData::Get();
    const int64_t today = MySystemHelper::TodayTicks();
    if (!g.daily_mission_datas.empty() && today <= g.daily_mission_ticks) return;
    const auto& table = Table();
    // Tested before the old list is cleared, so an unusable table leaves the earlier missions in
    // place.
    if (!table) return;
    g.daily_mission_datas.clear();
    for (const auto& kind : table->missions) {
        DailyMissionData m;
        m.mission_type = kind.mission_type;
        // The index is drawn below the list's size, so each kind needs at least one candidate.
        // ReadTable ensures this; a table given to UseTable has to bring it along.
        m.mission_number = kind.mission_numbers[engine::Random::Global().Below(kind.mission_numbers.size())];
        g.daily_mission_datas.push_back(m);
    }
    g.daily_mission_ticks = today;
    g.daily_mission_view = false;
}

void DailyMissionHelper::MissionWinRandomGame() {
    Advance("win_random_game");
    Advance("win_game_or_watch_video");
}

void DailyMissionHelper::MissionWinDailyChallenge() { Advance("win_daily_challenge"); }

// One video completes the mission whatever its target: from 1 of 5 it goes to 5, whereas a win
// goes to 2.
void DailyMissionHelper::MissionWatchVideo() {
    if (DailyMissionData* m = First("win_game_or_watch_video")) m->current_number = m->mission_number;
}

// Counts by view_number, not current_number, so points rise when the missions screen shows a
// completion. Two shown completions at 10 points each give 20.
int DailyMissionHelper::ShownPoints() {
    const auto& table = Table();
    int done = 0;
    for (const auto& m : GameData::Get().daily_mission_datas) done += m.view_number >= m.mission_number ? 1 : 0;
    return done * (table ? table->mission_reward_number : 1);
}

// With thresholds 10, 20 and 30, 15 points lie halfway between the first two boxes: Lerp(0.4,
// 0.65, 0.5) = 0.525 with one box open. Exactly 20 gives 0.65 and two boxes; from 30 up it is 1
// and three.
float DailyMissionHelper::ProgressPosition(int points, int* open_boxes) {
    const auto& table = Table();
    if (open_boxes) *open_boxes = 0;
    if (!table) return 0;
    int previous = 0;
    for (size_t k = 0; k < table->rewards.size() && k < 3; ++k) {
        const int t = table->rewards[k].mission_number;
        if (points == t) {
            if (open_boxes) *open_boxes = int(k) + 1;
            return kBoxFractions[k + 1];
        }
        if (points < t) {
            if (open_boxes) *open_boxes = int(k);
            return engine::Lerp(kBoxFractions[k], kBoxFractions[k + 1], float(points - previous) / float(t - previous));
        }
        previous = t;
    }
    if (open_boxes) *open_boxes = 3;
    return 1;
}

// Partial progress does not bring up the screen: a mission has to be complete and its latest
// progress not yet shown.
void DailyMissionHelper::LevelCompleted() {
    bool unseen = false;
    for (const auto& m : GameData::Get().daily_mission_datas)
        unseen |= m.current_number >= m.mission_number && m.view_number < m.current_number;
    if (!unseen) return;
    Corvinel::Helpers::MyStackHelper::AppendStack([] {
        if (auto* play = RewardPlayScene())
            MyEffectHelper::DestoryDailyMission(
                play->node()->Find("main_canvas/root/solitaire_board/layout_buttons/btn_daily_mission"));
        GameData::Get().daily_mission_view = true;
        return DailyMissionScene::Open() != nullptr;
    });
}

void DailyMissionHelper::ViewMission() { DailyMissionScene::Open(); }

}  // namespace cardeloom
