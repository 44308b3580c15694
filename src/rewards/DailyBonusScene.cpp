// The uncovering is one routine on the week screen; once the cover has fallen the week closes and the reward
// screen takes the reward items over, so the callback is called exactly once, from whichever screen ends it.
#include "rewards/DailyBonusScene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/Text.h"
#include "rewards/RewardEffects.h"
#include "rewards/StoreHelper.h"
#include "tutorial/TutorialHelper.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {

void PlaySound(const char* key) { Corvinel::Helpers::MyAudioHelper::PlaySound(key); }

// A null parent or a missing child is skipped, so a layout without one of these parts still opens.
void Show(engine::Node* under, const char* path, bool on) {
    if (engine::Node* n = under ? under->Find(path) : nullptr) n->SetActive(on);
}

// The day's lines with an amount as reward items under parent; prefix "x" on the uncovering.
std::vector<engine::Handle<engine::Node>> FillRewards(engine::Node* parent, const std::vector<BoosterConfig>& lines,
                                                      bool with_x) {
    std::vector<engine::Handle<engine::Node>> items;
    if (!parent) return items;
    // Detaching the old child before Destroy makes childCount fall on each pass, so the loop ends
    // even if the node itself is removed later.
    while (parent->childCount() > 0) {
        engine::Node* old = parent->GetChild(0);
        old->SetParent(nullptr);
        engine::Destroy(old);
    }
    for (const auto& line : lines) {
        if (line.number <= 0) continue;
        engine::Node* item = RewardEffects::Create("reward_" + line.booster + "_ui.prefab", parent);
        if (!item) continue;
        RewardEffects::SetText(item, "number", (with_x ? "x" : "") + StringExtension::ToLongString(line.number));
        items.emplace_back(item);
    }
    return items;
}

}  // namespace

// Works on a copy, so the caller's list keeps the base amounts. With multiple 5, 100 coins become
// 500 while 2 of another booster stay 2.
std::vector<BoosterConfig> DailyBonusScene::VideoLines(const std::vector<BoosterConfig>& today, int multiple) {
    std::vector<BoosterConfig> out = today;
    for (auto& line : out)
        if (line.booster == "booster_coins") line.number *= multiple;
    return out;
}

// Returns null when the popup cannot be made. The callback is then dropped without being called,
// so the caller has to act on the null itself.
DailyBonusScene* DailyBonusScene::Open(const Week& week, RewardCallback callback) {
    auto* scene = MySceneManager::GetDefault()->Popup<DailyBonusScene>("daily_bonus_scene",
                                                                       SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!scene) {
        engine::Log::Error("daily_bonus_scene is not loaded; the bonus waits for another day's visit");
        return nullptr;
    }
    scene->StartDailyBonus(week, std::move(callback));
    return scene;
}

// The flag is set and the callback moved out before the call, so a second Finish, even one made
// from inside the callback, does nothing.
void DailyBonusScene::Finish(const std::vector<BoosterConfig>& rewards) {
    if (finished_) return;
    finished_ = true;
    auto callback = std::move(callback_);
    if (callback) callback(rewards);
}

void DailyBonusScene::StartDailyBonus(const Week& week, RewardCallback callback) {
    callback_ = std::move(callback);
    GameData& g = GameData::Get();
    // A row outside 1 to 7 is pulled to the nearest day, and a week shorter than the row gives an
    // empty list instead of an index past the end.
    const int row = std::clamp(g.play_daily_row, 1, 7);
    const std::vector<BoosterConfig> today =
        week.size() >= size_t(row) ? week[size_t(row - 1)] : std::vector<BoosterConfig>{};
    PlaySound("ui_open");
    engine::Handle<DailyBonusScene> self(this);
    Corvinel::BindClick(node(), "main_canvas/root/title_background/close_button", [self] {
        if (!self || !self->Available()) return;
        PlaySound("ui_close");
        MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
        self->Finish({});
    });
    engine::Node* today_cell = nullptr;
    for (int day = 1; day <= 7; ++day) {
        engine::Node* cell = node()->Find("main_canvas/root/daily_" + std::to_string(day));
        if (!cell) continue;
        RewardEffects::SetText(cell, "normal_bg/daily_label",
                               Corvinel::Localization::Text("string_daily_label", {std::to_string(day)}));
        // With row 3 not yet collected, days 3 to 7 start covered and days 1 and 2 lie open with
        // the completed mark; once collected, day 3 joins them.
        const bool covered = day > row || (day == row && !g.daily_reward_collect);
        Show(cell, "normal_bg", covered);
        Show(cell, "reward_bg", !covered);
        if (day <= static_cast<int>(week.size()))
            FillRewards(cell->Find("reward_bg/rewards"), week[size_t(day - 1)], false);
        Show(cell, "reward_bg/reward_completed", day < row || (day == row && g.daily_reward_collect));
        if (day == row) today_cell = cell;
    }
    RewardEffects::SetText(node(), "main_canvas/root/message_background/label",
                           Corvinel::Localization::Text("string_next_daily_reward_label"));
    engine::Node* video = node()->Find("main_canvas/root/button_layouts/watch_video");
    RewardEffects::SetText(video, "label", fmt::format("x{}", reward_multiple));
    if (video) video->SetActive(!g.daily_video_reward_collect);
    // today is captured by value because the click and the end of the video come after this method
    // has returned.
    Corvinel::BindClick(node(), "main_canvas/root/button_layouts/watch_video", [self, today] {
        if (!self || !self->Available() || !StoreHelper::reward_video) return;
        StoreHelper::reward_video([self, today](bool watched) {
            if (!watched || !self) return;
            // The base was paid already: the video adds the other four times the coins.
            std::vector<BoosterConfig> more;
            // For 100 base coins this pays 400, which brings the day to the same 500 that
            // VideoLines gives on the reward screen.
            for (const auto& line : today)
                if (line.booster == "booster_coins")
                    more.push_back({line.booster, line.number * (reward_multiple - 1)});
            GameData::Get().daily_video_reward_collect = true;
            MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
            self->Finish(more);
        });
    });
    // The close and video buttons are hidden during the uncovering, so the player leaves through
    // the reward screen. When today's cell is missing this block is skipped and the close button
    // is left as it was.
    if (!g.daily_reward_collect && today_cell) {
        Show(node(), "main_canvas/root/title_background/close_button", false);
        if (video) video->SetActive(false);
        StartRoutine(UncoverRunning(today_cell, today));
    }
}

// Takes cell and today by value, since a coroutine outlives the call that starts it. The handles
// are tested after each wait because the screen or the cover may have gone in between. With a
// cover the waits add up to 0.5 + 1.2 + 0.4 + 1.2 + 0.5 + 1.0 = 4.8 seconds before the reward
// screen opens.
engine::Routine DailyBonusScene::UncoverRunning(engine::Handle<engine::Node> cell, std::vector<BoosterConfig> today) {
    engine::Handle<DailyBonusScene> self(this);
    co_await engine::Wait(0.5);
    if (!self || !cell) co_return;
    Show(cell.get(), "reward_bg/reward_completed", false);
    // Replaces the plain amounts with "x" ones and keeps the handles, because these same nodes
    // later move to the reward screen.
    auto items = FillRewards(cell->Find("reward_bg/rewards"), today, true);
    Show(cell.get(), "reward_bg", true);
    engine::Handle<engine::Node> cover = cell->Find("normal_bg");
    if (cover) {
        // Above the other cells while it falls.
        auto* canvas = cover->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = GetLayer() + 1;
        auto shake = engine::Sequence::Create();
        const engine::Vec3 punches[] = {{10, 10, 0}, {-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}};
        // Three rounds of four punches, each 0.05 long with a 0.05 pause, take 3 * 4 * 0.1 = 1.2
        // seconds, the length of the wait below. Change both together, or the growth starts during
        // the shake.
        for (int series = 0; series < 3; ++series)
            for (const auto& p : punches) {
                shake->Append(engine::Tween::PunchPosition(cover.get(), p, 0.05, 10, 1)->SetEase(engine::Ease::Linear));
                shake->AppendInterval(0.05);
            }
        co_await engine::Wait(1.2);
        if (!self || !cover) co_return;
        engine::Tween::Scale(cover.get(), 1.3f, 0.3);
        co_await engine::Wait(0.4);
        if (!self || !cover) co_return;
        // Read once the 0.3 second growth has ended within the 0.4 wait, so x and z keep the
        // enlarged size while y runs to -1.1 and turns the cover upside down as it falls.
        engine::Vec3 s = cover->localScale();
        engine::Tween::Scale(cover.get(), engine::Vec3{s.x, -1.1f, s.z}, 0.5);
        engine::Tween::LocalMoveY(cover.get(), cover->localPosition().y - 1520, 1.2)->SetEase(engine::Ease::InQuad);
        co_await engine::Wait(1.2);
        if (!self) co_return;
        if (cover) engine::Destroy(cover.get());
    }
    co_await engine::Wait(0.5);
    if (!self) co_return;
    PlaySound("daily_bonus");
    for (auto& item : items)
        if (item) {
            engine::Tween::Move(item.get(), RewardEffects::Units(item.get(), {0, 3, 0}), 0.5);
            engine::Tween::Scale(item.get(), 2, 0.5);
        }
    co_await engine::Wait(1.0);
    if (!self) co_return;
    OpenRewardScene(std::move(items), std::move(today));
}

void DailyBonusScene::OpenRewardScene(std::vector<engine::Handle<engine::Node>> items,
                                      std::vector<BoosterConfig> today) {
    auto* reward = MySceneManager::GetDefault()->Popup<BaseScene>("daily_bonus_reward_scene", {}, {}, {}, 0.8f);
    engine::Handle<DailyBonusScene> self(this);
    if (!reward) {
        // Without the reward screen the base bonus is still paid.
        GameData::Get().daily_reward_collect = true;
        MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
        Finish(today);
        return;
    }
    // The items still belong to the closing week here; moving them under the reward root in this
    // same call keeps them from going away with it.
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    engine::Node* root = reward->node()->Find("main_canvas/root");
    for (auto& item : items) {
        if (!item || !root) continue;
        item->SetParent(root, true);
        // The item goes first, then its light goes before it: items A and B end up as light B, B,
        // light A, A, ahead of the other children.
        item->SetAsFirstSibling();
        if (engine::Node* light = RewardEffects::Create("level_completed_light.prefab", root)) {
            light->SetPosition(item->position() + engine::Vec3{0, 0.6f * RewardEffects::UnitLength(root), 0});
            light->SetLocalScale({0.65f, 0.65f, 1});
            light->SetAsFirstSibling();
        }
    }
    engine::Handle<BaseScene> reward_h(reward);
    // Shared by the three buttons. The flags are set here and not when the screen opens, so a day
    // left before a button is pressed stays uncollected.
    auto close_with = [self, reward_h](std::vector<BoosterConfig> rewards, bool video) {
        if (!reward_h || !reward_h->Available()) return;
        GameData& g = GameData::Get();
        g.daily_reward_collect = true;
        if (video) g.daily_video_reward_collect = true;
        MySceneManager::GetDefault()->Close(reward_h.get(), SceneEffects::DownFadeOutEffect);
        if (self) self->Finish(rewards);
    };
    // The base has not been paid at this point, so the video lines replace it: 100 coins give 500
    // at once, where the week screen adds 400 later.
    const auto video_lines = VideoLines(today, reward_multiple);
    const char* buttons = "main_canvas/root/button_layouts/";
    Corvinel::BindClick(reward->node(), std::string(buttons) + "close_button",
                        [close_with, today] { close_with(today, false); });
    // Pays the multiplied lines without a video, yet marks the video bonus as taken, so the week
    // screen then hides its own video button.
    Corvinel::BindClick(reward->node(), std::string(buttons) + "fake_video_button",
                        [close_with, video_lines] { close_with(video_lines, true); });
    Corvinel::BindClick(reward->node(), std::string(buttons) + "watch_video_button", [close_with, video_lines] {
        if (!StoreHelper::reward_video) return;
        StoreHelper::reward_video([close_with, video_lines](bool watched) {
            if (watched) close_with(video_lines, true);
        });
    });
    for (const char* b : {"watch_video_button", "fake_video_button"})
        RewardEffects::SetText(reward->node(), std::string(buttons) + b + "/label",
                               fmt::format("x{}", reward_multiple));
    engine::Node* watch = reward->node()->Find(std::string(buttons) + "watch_video_button");
    engine::Node* fake = reward->node()->Find(std::string(buttons) + "fake_video_button");
    const bool first_time = !GameData::Get().tutorial_daily_bonus_watch_video;
    if (watch) watch->SetActive(!first_time);
    if (fake) fake->SetActive(first_time);
    // The lambda object is a temporary that is gone once this statement ends, while its coroutine
    // runs on. The button is therefore passed as a parameter, which is copied into the coroutine's
    // frame; a capture would dangle. The flag is set after the wait even if the button has
    // vanished, and later reward screens then show the real video button.
    if (first_time && fake)
        reward->StartRoutine([](engine::Handle<engine::Node> button) -> engine::Routine {
            co_await engine::Wait(0.15);
            GameData::Get().tutorial_daily_bonus_watch_video = true;
            if (button)
                TutorialHelper::StartButtonTutorial(button.get(), "", {0, 0}, Direction::UP, {0, 0}, {},
                                                    "tutorial_rectangle_mask_ui.prefab");
        }(engine::Handle<engine::Node>(fake)));
}

}  // namespace cardeloom
