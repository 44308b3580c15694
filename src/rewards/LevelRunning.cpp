// After a win: the coin burst with its amount label and multiplier badge, and the experience tokens that fill
// the bar, level by level, ending in the level-up dialog.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/Text.h"
#include "rewards/BoosterHelper.h"
#include "rewards/LevelHelper.h"
#include "rewards/RewardEffects.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::Helpers::MyAudioHelper;
using Corvinel::Helpers::MyStackHelper;
using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {

// Twelve tokens, one every 0.02 s, fading in around start; the last created comes first in the list.
engine::Routine Burst(engine::Handle<engine::Node> parent, std::string prefab, engine::Vec3 start, float scale,
                      std::vector<engine::Handle<engine::Node>>* out) {
    // The parent is checked on each turn because it can be destroyed during a wait. The waits run
    // even when no token can be made, so a burst takes about 12 * 0.02 = 0.24 s either way and the
    // caller's timing holds.
    for (int i = 0; i < 12; ++i) {
        if (engine::Node* token = parent ? RewardEffects::Create(prefab, parent.get()) : nullptr) {
            auto* group = RewardEffects::Group(token);
            group->alpha = 0;
            engine::Fade(group, 1, 0.15);
            token->SetLocalScale({scale, scale, 1});
            engine::Vec3 d = RewardEffects::InsideDisc(0.4f, 0.25f);
            token->SetPosition(RewardEffects::Units(token, {start.x + d.x, start.y + d.y, 0}));
            // out points into the frame of the awaiting routine, which has to stay suspended until
            // the burst is done. Inserting at the front makes the newest token the first one
            // FlyAll handles.
            out->insert(out->begin(), engine::Handle<engine::Node>(token));
        }
        co_await engine::Wait(0.02);
    }
}

// Starts the flights and returns at once; callers do their own waiting. The delay argument grows
// by 0.1 per token, from 0 for the first to 1.1 for the twelfth, and a token destroyed in the
// meantime is skipped without shifting the others.
void FlyAll(const std::vector<engine::Handle<engine::Node>>& tokens, engine::Vec3 target) {
    for (size_t k = 0; k < tokens.size(); ++k)
        if (tokens[k]) RewardEffects::FlyToTarget(tokens[k].get(), target, 0.8f, 0.1 * double(k), true);
}

// Looked up anew before each use, since the top bar can go away while ExperienceRunning waits.
engine::Node* BarOf(engine::Node* menu) { return menu ? menu->Find("player_level/progress_bg/progress") : nullptr; }

}  // namespace

// The label stands for 1 s, rises two units while its number fades for 1 s, and is destroyed after
// 1 s more. Nothing here waits for it, so the sequence has to clean up by itself.
void LevelHelper::RewardCoins(engine::Node* parent, engine::Vec3 start, int booster_coins) {
    engine::Node* label = RewardEffects::Create("reward_label_ui", parent);
    if (!label) return;
    label->SetPosition(RewardEffects::Units(label, {start.x, start.y - 1, 0}));
    RewardEffects::SetText(label, "number", "x" + StringExtension::ToLongString(booster_coins));
    engine::Node* number = label->Find("number");
    auto* text = number ? number->GetComponent<engine::Label>() : nullptr;
    const engine::Vec3 p = label->position();
    const float rise = 2 * RewardEffects::UnitLength(label);
    engine::Handle<engine::Node> h(label);
    auto seq = engine::Sequence::Create();
    seq->AppendInterval(1);
    seq->Append(engine::Tween::Move(label, {p.x, p.y + rise, p.z}, 1));
    if (text) seq->Join(engine::Fade(text, 0, 1));
    seq->AppendInterval(1);
    // The label can be destroyed earlier, together with its parent, so the callback goes through a
    // handle and not the raw pointer.
    seq->AppendCallback([h] {
        if (h) engine::Destroy(h.get());
    });
    seq->SetTarget(label);
}

// A multiplier of 1 or less shows no badge. The badge is made 0.1 s later, so the parent is held
// by a handle and checked again then.
void LevelHelper::RewardMultiple(engine::Node* parent, engine::Vec3 start, int reward_multiple) {
    if (reward_multiple <= 1) return;
    engine::Handle<engine::Node> parent_h(parent);
    auto later = engine::Sequence::Create();
    later->AppendInterval(0.1);
    later->AppendCallback([parent_h, start, reward_multiple] {
        engine::Node* badge = parent_h ? RewardEffects::Create("reward_multiple_ui.prefab", parent_h.get()) : nullptr;
        if (!badge) return;
        badge->SetPosition(RewardEffects::Units(badge, {start.x + 1.8f, start.y, 0}));
        RewardEffects::SetText(badge, "number", "x" + StringExtension::ToLongString(reward_multiple));
        badge->SetLocalScale({3.5f, 3.5f, 1});
        const engine::Vec3 p = badge->position();
        auto* group = RewardEffects::Group(badge);
        engine::Handle<engine::Node> h(badge);
        // The badge drops from scale 3.5 to 0.9, swings to 1.1 and settles at 1.0 within 0.45 s,
        // then rises one unit while fading for 0.8 s. It is destroyed after 1.25 s in all.
        auto seq = engine::Sequence::Create();
        seq->Append(engine::Tween::Scale(badge, 0.9f, 0.25));
        seq->Append(engine::Tween::Scale(badge, 1.1f, 0.1));
        seq->Append(engine::Tween::Scale(badge, 1.0f, 0.1));
        seq->Append(engine::Tween::Move(badge, {p.x, p.y + RewardEffects::UnitLength(badge), p.z}, 0.8));
        seq->Join(engine::Fade(group, 0, 0.8));
        seq->AppendCallback([h] {
            if (h) engine::Destroy(h.get());
        });
        seq->SetTarget(badge);
    });
}

engine::Routine LevelHelper::BoosterRunning(engine::Handle<BaseScene> base_scene, int booster_coins,
                                            int reward_multiple) {
    MyAudioHelper::PlaySound("coin_shengcheng");
    engine::Handle<engine::Node> canvas(base_scene ? base_scene->node()->Find("main_canvas") : nullptr);
    engine::Node* menu = main_menu_transform.get();
    engine::Node* coins = menu ? menu->Find("booster_coins/icon") : nullptr;
    const engine::Vec3 start{1, -1, 0};
    // Without a top bar or its coin icon the coins fly to a fixed spot instead.
    const engine::Vec3 target = coins ? coins->position() : RewardEffects::Units(canvas.get(), {3, 5, 0});
    std::vector<engine::Handle<engine::Node>> copies;
    co_await Burst(canvas, "reward_fly_booster_coins_ui.prefab", start, 1, &copies);
    if (canvas) {
        RewardCoins(canvas.get(), start, booster_coins);
        RewardMultiple(canvas.get(), start, reward_multiple);
    }
    co_await engine::Wait(0.15);
    FlyAll(copies, target);
    co_await engine::Wait(0.4);
    // The balance changes here, roughly 0.8 s after the start (0.24 + 0.15 + 0.4); until then
    // other code reads the old one. The call stands outside the canvas check, so a missing canvas
    // costs the show but not the coins.
    BoosterHelper::RecordBooster(BoosterHelper::kCoins, booster_coins, reward_multiple, true);
    co_await engine::Wait(1.2);
}

engine::Routine LevelHelper::ExperienceRunning(engine::Handle<BaseScene> base_scene, int experience) {
    // This hold goes in before the first wait and comes out at DeleteStack, after the new level
    // and experience are written.
    MyStackHelper::AppendStack(kHold);
    engine::Handle<engine::Node> menu = main_menu_transform;
    // Tokens are children of the top bar when there is one, else of the scene's canvas; with
    // neither, the burst makes no tokens but the experience is still counted.
    engine::Handle<engine::Node> parent(menu         ? menu.get()
                                        : base_scene ? base_scene->node()->Find("main_canvas")
                                                     : nullptr);
    engine::Node* level_node = menu ? menu->Find("player_level") : nullptr;
    const engine::Vec3 target = level_node ? level_node->position() : RewardEffects::Units(parent.get(), {-3, 5, 0});
    std::vector<engine::Handle<engine::Node>> tokens;
    co_await Burst(parent, "level_experience_ui.prefab", {-1, -1, 0}, 0.6f, &tokens);
    co_await engine::Wait(0.15);
    FlyAll(tokens, target);
    co_await engine::Wait(0.4);

    GameData& g = GameData::Get();
    // The record is read after the flight, so changes made during those waits are included. From
    // here to the write below the routine works on its own copies, and a change to the record in
    // between would be overwritten.
    const int start_level = std::max(g.player_level, 0);
    int level = start_level;
    int e = engine::SaturatingAdd(g.total_experience, std::max(experience, 0));
    int threshold = LevelExperience(level);
    // Seconds left for the last, partial fill. Each completed level takes one second of it: no
    // level leaves 1.5, one leaves 0.5, and two leave -0.5, which sets the bar without animation
    // or wait.
    double fill = 1.5;
    MyAudioHelper::PlaySound("add_exp");
    // Level 1 with 15 experience and a gain of 10: e is 25, the threshold 20, so level 2 starts
    // with 5. The new threshold is 25 and the bar ends at 470 * 5 / 25 = 94.
    while (e >= threshold) {
        e -= threshold;
        ++level;
        threshold = LevelExperience(level);
        if (engine::Node* bar = BarOf(menu.get())) engine::Tween::SizeDelta(bar, {kBarWidth, kBarHeight}, 1);
        // Matches the one-second tween, so the bar is seen full before the label moves on and the
        // width drops to 0 for the next level.
        co_await engine::Wait(1);
        fill -= 1;
        if (menu) RewardEffects::SetText(menu.get(), "player_level/level_bg/level_label", std::to_string(level + 1));
        if (engine::Node* bar = BarOf(menu.get())) bar->SetSizeDelta({0, kBarHeight});
    }
    const engine::Vec2 end{kBarWidth * float(e) / float(threshold), kBarHeight};
    if (engine::Node* bar = BarOf(menu.get())) {
        if (fill > 0) engine::Tween::SizeDelta(bar, end, fill);
        else bar->SetSizeDelta(end);
    }
    if (fill > 0) co_await engine::Wait(fill);
    // Level and experience are written together with no wait between them, so nobody sees the new
    // level with the old experience.
    g.player_level = level;
    g.total_experience = e;
    MyStackHelper::DeleteStack(kHold);

    // However many levels were gained, one dialog opens, for the last of them. When it opens, the
    // routine leaves without advancing the queue; when there was no level-up or no dialog,
    // UpdateStack below does it.
    if (level > start_level) {
        MyAudioHelper::PlaySound("upgrade");
        if (OpenLevelUpgrade(level + 1, NewTitle(start_level, level))) co_return;
    }
    MyStackHelper::UpdateStack();
}

bool LevelHelper::OpenLevelUpgrade(int shown_level, const PlayerTitleConfig* title) {
    const char* prefab = title ? "level_upgrade_title_scene.prefab" : "level_upgrade_scene.prefab";
    auto* scene = MySceneManager::GetDefault()->Popup<BaseScene>(prefab, SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!scene) return false;
    engine::Handle<BaseScene> self(scene);
    Corvinel::BindClick(scene->node(), "main_canvas/root/title_background/close_button", [self] {
        if (!self || !self->Available()) return;
        MyAudioHelper::PlaySound("ui_close");
        MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
    });
    engine::Handle<engine::Node> close(scene->node()->Find("main_canvas/root/title_background/close_button"));
    // The sure button triggers the close button's own handler, so both share its availability
    // check, sound and closing effect. Without a close button it does nothing.
    Corvinel::BindClick(scene->node(), "main_canvas/root/sure_button", [close] {
        auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
        if (button) button->onClick.Invoke();
    });
    RewardEffects::SetText(scene->node(), "main_canvas/root/message_background/level_upgrade_message_2",
                           Corvinel::Localization::Text("level_upgrade_message_2", {std::to_string(shown_level)}));
    if (title)
        RewardEffects::SetText(scene->node(), "main_canvas/root/message_background/level_upgrade_message_4",
                               title->multi_language().value_or(""));
    return true;
}

}  // namespace cardeloom
