// Rows and bar are drawn from the shown progress; the routine then walks the missions whose progress grew
// since the last visit, saves it as shown, and opens the reward box a completion reaches.
#include "rewards/DailyMissionScene.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/BindClick.h"
#include "framework/MyAudioHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/Text.h"
#include "rewards/BoosterHelper.h"
#include "rewards/ChallengesHelper.h"
#include "rewards/DailyMissionHelper.h"
#include "rewards/RewardEffects.h"
#include "rewards/StoreHelper.h"

namespace cardeloom {

using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// kRows has no trailing slash and kBar has one, so row paths add "/mission_0" while bar paths
// append the name directly.
constexpr const char* kRows = "main_canvas/root/mission_layouts";
constexpr const char* kBar = "main_canvas/root/mission_progress/";

void PlaySound(const char* key) { Corvinel::Helpers::MyAudioHelper::PlaySound(key); }

std::string MissionTitle(const DailyMissionData& m) {
    // The kinds are keys of the missions table, each with a "_one" form for a target of one; the package
    // builder checks both (assets/text_key_columns.csv).
    const std::string key = m.mission_number == 1 ? m.mission_type + "_one" : m.mission_type;
    return Corvinel::Localization::Text(key, {std::to_string(m.mission_number)});
}

// The shown number is capped at the target so the bar cannot outgrow its full width: 2 of 4 gives
// half of kRowBarWidth. A target of 0 gives 0 instead of a division by zero.
float RowWidth(const DailyMissionData& m) {
    return m.mission_number > 0
               ? DailyMissionScene::kRowBarWidth * std::min(m.view_number, m.mission_number) / m.mission_number
               : 0;
}
}  // namespace

// Renews the missions first, so a screen opened on a new day does not show the old ones.
// StartDailyMission reads the table without a test, which is why a missing table or an empty list
// ends here with null.
DailyMissionScene* DailyMissionScene::Open() {
    DailyMissionHelper::NewDailyMission();
    if (!DailyMissionHelper::Table() || GameData::Get().daily_mission_datas.empty()) return nullptr;
    auto* scene = MySceneManager::GetDefault()->Popup<DailyMissionScene>("daily_mission_scene",
                                                                         SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!scene) {
        engine::Log::Error("daily_mission_scene is not loaded; the missions cannot be shown");
        return nullptr;
    }
    scene->StartDailyMission();
    return scene;
}

// Needs a table with three reward boxes, since the labels index rewards 0 to 2. It draws
// everything from the progress already shown, then starts ProgressRunning, which animates from
// there to the present state; drawing the current numbers here would leave nothing to animate.
void DailyMissionScene::StartDailyMission() {
    const auto& table = *DailyMissionHelper::Table();
    engine::Handle<DailyMissionScene> self(this);
    Corvinel::BindClick(node(), "main_canvas/root/title_background/close_button", [self] {
        if (self && self->Available()) MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
    });
    engine::Node* rows = node()->Find(kRows);
    const auto& missions = GameData::Get().daily_mission_datas;
    for (size_t i = 0; rows && i < missions.size(); ++i) {
        engine::Node* row = RewardEffects::Create("daily_mission_item_ui.prefab", rows);
        if (!row) break;
        // The index in the name ties the row to its place in daily_mission_datas; UpdateRow and
        // ProgressRunning find the row by this name.
        row->SetName("mission_" + std::to_string(i));
        RewardEffects::SetText(row, "mission_title", MissionTitle(missions[i]));
        RewardEffects::SetText(row, "mission_rewards/reward_label", std::to_string(table.mission_reward_number));
        // Copied, because the click may come after the saved list has been rebuilt, when a
        // reference into it would dangle.
        const std::string type = missions[i].mission_type;
        Corvinel::BindClick(row, "play_button", [self, type] {
            if (!self || !self->Available()) return;
            PlaySound("button");
            if (type == "win_random_game") {
                Corvinel::Helpers::MyStackHelper::ClearStack();
                if (DailyMissionHelper::play_normal_level) DailyMissionHelper::play_normal_level();
            } else if (type == "win_daily_challenge") {
                // The calendar takes the missions' place; closing it without playing comes back to them.
                if (ChallengesHelper::ShowChallenges(
                        Corvinel::Helpers::MySystemHelper::Now(), [] { DailyMissionHelper::ViewMission(); }, false))
                    MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
            } else if (StoreHelper::reward_video) {
                // Kinds other than the two above are completed by a video. ProgressRunning is
                // started again afterwards to show the progress just made.
                StoreHelper::reward_video([self](bool watched) {
                    if (!watched || !self) return;
                    DailyMissionHelper::MissionWatchVideo();
                    self->StartRoutine(self->ProgressRunning());
                });
            }
        });
        UpdateRow(i);
    }
    for (int k = 1; k <= 3; ++k)
        RewardEffects::SetText(node(), fmt::format("{}reward_box_label_{}", kBar, k),
                               std::to_string(table.rewards[size_t(k - 1)].mission_number));
    UpdateBoxes(DailyMissionHelper::ShownPoints());
    StartRoutine(ProgressRunning());
}

// Draws from view_number, so new progress stays invisible until ProgressRunning has copied it
// over. The play button and the completed mark exclude each other.
void DailyMissionScene::UpdateRow(size_t index) {
    const auto& missions = GameData::Get().daily_mission_datas;
    engine::Node* row = node()->Find(std::string(kRows) + "/mission_" + std::to_string(index));
    if (!row || index >= missions.size()) return;
    const DailyMissionData& m = missions[index];
    if (engine::Node* bar = row->Find("mission_progress")) bar->SetSizeDelta({RowWidth(m), bar->sizeDelta().y});
    RewardEffects::SetText(row, "mission_label", fmt::format("{}/{}", m.view_number, m.mission_number));
    const bool open = m.view_number < m.mission_number;
    if (engine::Node* play = row->Find("play_button")) play->SetActive(open);
    if (engine::Node* done = row->Find("mission_completed")) done->SetActive(!open);
}

// Sets bar and boxes without animation. Boxes count from 1: with two open, boxes 1 and 2 show
// their open picture and box 3 the closed one.
void DailyMissionScene::UpdateBoxes(int points) {
    int open = 0;
    float at = DailyMissionHelper::ProgressPosition(points, &open);
    if (engine::Node* bar = node()->Find(std::string(kBar) + "mission_progress"))
        bar->SetSizeDelta({kBarWidth * at, bar->sizeDelta().y});
    for (int k = 1; k <= 3; ++k) {
        engine::Node* box = node()->Find(fmt::format("{}reward_box_daily_mission_{}", kBar, k));
        if (!box) continue;
        if (engine::Node* c = box->Find("closed")) c->SetActive(k > open);
        if (engine::Node* o = box->Find("open")) o->SetActive(k <= open);
    }
}

// Walks the missions in order and waits out each animation before the next. The early exits are
// taken when the scene is gone; on the full path the token from AppendGraphicRaycaster goes to
// DeleteGraphicRaycaster at the end, so a new exit with the scene still alive has to do the same.
engine::Routine DailyMissionScene::ProgressRunning() {
    engine::Handle<DailyMissionScene> self(this);
    std::string token;
    AppendGraphicRaycaster(token);
    co_await engine::Wait(0.5);
    if (!self) co_return;
    const int per_mission = DailyMissionHelper::Table() ? DailyMissionHelper::Table()->mission_reward_number : 1;
    // Taken before the loop changes a view_number, so it is the total the bar shows now; each new
    // completion below adds per_mission to it.
    int points = DailyMissionHelper::ShownPoints();
    for (size_t i = 0; i < GameData::Get().daily_mission_datas.size(); ++i) {
        DailyMissionData& m = GameData::Get().daily_mission_datas[i];
        if (m.view_number >= m.current_number) continue;
        // Has to be read before view_number is overwritten, otherwise a fresh completion could not
        // be told from an old one.
        const bool was_complete = m.view_number >= m.mission_number;
        // Saved before the animation, so closing the screen midway does not replay it at the next
        // visit. RowWidth below then gives the width to grow to.
        m.view_number = m.current_number;
        engine::Handle<engine::Node> row = node()->Find(std::string(kRows) + "/mission_" + std::to_string(i));
        if (engine::Node* bar = row ? row->Find("mission_progress") : nullptr)
            engine::Tween::SizeDelta(bar, {RowWidth(m), bar->sizeDelta().y}, 0.5);
        co_await engine::Wait(0.5);
        if (!self) co_return;
        UpdateRow(i);
        // Looked up anew, since the list may have been rebuilt during the wait and m would then be
        // invalid.
        const DailyMissionData& now = GameData::Get().daily_mission_datas[i];
        if (was_complete || now.view_number < now.mission_number) continue;
        PlaySound("quest_complete");
        if (engine::Node* mark = row ? row->Find("mission_completed") : nullptr) {
            mark->SetLocalScale({0, 0, 1});
            engine::Tween::Scale(mark, 1, 0.7)->SetDelay(0.1);
        }
        // Started without waiting for it, so the icons fly while this routine goes on to the bar.
        if (row) StartRoutine(RewardIconRunning(row->Find("mission_rewards/reward_icon")));
        co_await engine::Wait(0.6);
        if (!self) co_return;
        PlaySound("add_exp");
        // With thresholds 10, 20 and 30 and 10 points per mission, going from 10 to 20 raises the
        // open boxes from 1 to 2, so box 2 is opened below.
        int before_open = 0, after_open = 0;
        DailyMissionHelper::ProgressPosition(points, &before_open);
        points += per_mission;
        float at = DailyMissionHelper::ProgressPosition(points, &after_open);
        if (engine::Node* bar = node()->Find(std::string(kBar) + "mission_progress"))
            engine::Tween::SizeDelta(bar, {kBarWidth * at, bar->sizeDelta().y}, 0.7);
        // The box a completion reaches: the one at the new position, or the next one not yet reached.
        int box = std::clamp(after_open > before_open ? after_open : after_open + 1, 1, 3);
        // No threshold was reached: the bar has moved, no box opens, and the next mission has its
        // turn.
        if (after_open <= before_open) continue;
        engine::Handle<engine::Node> box_node = node()->Find(fmt::format("{}reward_box_daily_mission_{}", kBar, box));
        co_await engine::Wait(0.25);
        if (!self) co_return;
        if (box_node) engine::Tween::ShakeRotation(box_node.get(), 0.5, engine::Vec3{0, 0, 10}, 10);
        co_await engine::Wait(0.5);
        if (!self) co_return;
        // The bar's 0.7 second tween is over by now (0.25 + 0.5 = 0.75), so setting the width here
        // does not cut it short.
        UpdateBoxes(points);
        co_await engine::Wait(0.2);
        if (!self) co_return;
        bool closed = false;
        // Waits until the dialog is finished, so the next completion does not open its box on top
        // of this one. box counts from 1, the table from 0.
        co_await RewardRunning(box - 1, &closed);
        if (!self) co_return;
    }
    DeleteGraphicRaycaster(token);
}

// Sends five copies of the icon to the bar. The first wait of 0.8 equals the mark's 0.1 delay plus
// its 0.7 growth; the gaps then run 0.05, 0.07, 0.09, 0.11 and 0.11 seconds, as the min caps the
// extra at 0.06.
engine::Routine DailyMissionScene::RewardIconRunning(engine::Handle<engine::Node> source) {
    engine::Handle<DailyMissionScene> self(this);
    co_await engine::Wait(0.8);
    for (int i = 0; i < 5; ++i) {
        co_await engine::Wait(std::min(0.02 * i, 0.06) + 0.05);
        if (!self || !source) co_return;
        engine::Handle<engine::Node> target = node()->Find(std::string(kBar) + "reward_icon");
        engine::Node* canvas = node()->Find("main_canvas/root");
        auto* picture = source->GetComponent<engine::Image>();
        if (!target || !canvas || !picture) co_return;
        // A plain copy of the icon's picture, last on the screen so it flies over the rows and the bar.
        engine::Node* copy = canvas->CreateChild("reward_icon_copy");
        copy->SetSizeDelta(source->sizeDelta());
        copy->SetPosition(source->position());
        auto* image = copy->AddComponent<engine::Image>();
        image->sprite = picture->sprite;
        image->color = picture->color;
        // The copy flies over the buttons and would otherwise catch their clicks.
        image->raycastTarget = false;
        auto flight = engine::Sequence::Create();
        flight->Append(engine::Tween::Move(copy, target->position(), 1)->SetEase(engine::Ease::InCubic));
        flight->Join(engine::Tween::Scale(copy, 1.5f, 0.25));
        engine::Handle<engine::Node> copy_h(copy);
        flight->AppendCallback([copy_h, target] {
            if (copy_h) engine::Destroy(copy_h.get());
            if (!target) return;
            auto pulse = engine::Sequence::Create();
            // The scales are absolute, so pulses from copies that land close together still end at
            // 1 and do not add up.
            pulse->Append(engine::Tween::Scale(target.get(), 1.05f, 0.03));
            pulse->Append(engine::Tween::Scale(target.get(), 1.0f, 0.02));
            pulse->SetTarget(target.get());
        });
        flight->SetTarget(copy);
    }
}

// The box's coins are paid on one of three paths: at once when the dialog cannot open, on the
// button, or after the dialog has gone without a tap.
engine::Routine DailyMissionScene::RewardRunning(int box_index, bool* closed) {
    const auto& table = DailyMissionHelper::Table();
    const int coins = table ? table->rewards[size_t(box_index)].booster_coins : 0;
    auto* dialog = MySceneManager::GetDefault()->Popup<BaseScene>("daily_mission_reward_scene",
                                                                  SceneEffects::ScaleFadeInEffect, {}, {}, 0.8f);
    if (!dialog) {
        BoosterHelper::RecordBoosterCoins(coins, 1, true);
        co_return;
    }
    engine::Handle<BaseScene> dialog_h(dialog);
    engine::Node* background = dialog->node()->Find("main_canvas/root/message_background");
    engine::Handle<engine::Node> box =
        RewardEffects::Create(fmt::format("reward_box_daily_mission_{}.prefab", box_index + 1), background);
    if (box) box->SetLocalPosition({0, -100, 0});
    // Shared by the routine and the button's handler, since either may outlive the other; a
    // reference to a local bool could dangle.
    auto done = std::make_shared<bool>(false);
    Corvinel::BindClick(dialog->node(), "main_canvas/root/sure_button", [dialog_h, coins, done] {
        // done is set before the coins are recorded, so a second tap while the dialog closes pays
        // nothing.
        if (!dialog_h || *done) return;
        *done = true;
        BoosterHelper::RecordBoosterCoins(coins, 1, true);
        MySceneManager::GetDefault()->Close(dialog_h.get(), SceneEffects::ScaleFadeOutEffect);
    });
    // Hidden until the box has opened and the coins are shown, 0.5 + 3 * 0.2 = 1.1 seconds later;
    // without a box there is no such wait.
    if (engine::Node* sure = dialog->node()->Find("main_canvas/root/sure_button")) sure->SetActive(false);
    if (box) {
        engine::Tween::ShakeRotation(box.get(), 0.5, engine::Vec3{0, 0, 10}, 5);
        co_await engine::Wait(0.5);
        if (box) engine::Tween::Scale(box.get(), engine::Vec3{1.2f, 0.85f, 1}, 0.2);
        co_await engine::Wait(0.2);
        if (box) engine::Tween::Scale(box.get(), engine::Vec3{0.8f, 1.2f, 1}, 0.2);
        co_await engine::Wait(0.2);
        if (box) engine::Tween::Scale(box.get(), engine::Vec3{1, 1, 1}, 0.2);
        co_await engine::Wait(0.2);
        if (box) {
            if (engine::Node* c = box->Find("closed")) c->SetActive(false);
            if (engine::Node* o = box->Find("open")) o->SetActive(true);
        }
    }
    PlaySound("reward_baoxiang");
    if (dialog_h) {
        // Searched again through the handle, because background may have gone with the dialog
        // during the waits.
        engine::Node* bg = dialog_h->node()->Find("main_canvas/root/message_background");
        if (engine::Node* coin = RewardEffects::Create("reward_daily_mission_booster_coins_ui.prefab", bg)) {
            coin->SetLocalPosition({0, 0.3f * RewardEffects::UnitLength(bg), 0});
            RewardEffects::SetText(coin, "number", "x" + Corvinel::Extensions::StringExtension::ToLongString(coins));
        }
        if (engine::Node* sure = dialog_h->node()->Find("main_canvas/root/sure_button")) sure->SetActive(true);
    }
    while (dialog_h && !*done) co_await engine::NextFrame();
    if (!*done) BoosterHelper::RecordBoosterCoins(coins, 1, true);  // the dialog went away unpaid
    *closed = true;
}

}  // namespace cardeloom
