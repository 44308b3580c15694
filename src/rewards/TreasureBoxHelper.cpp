// The box sequence, the box part of the top bar, the star step after a win and what a full box pays.
#include "rewards/TreasureBoxHelper.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/StringExtension.h"
#include "rewards/BoosterHelper.h"
#include "rewards/MainMenuHelper.h"
#include "rewards/RewardEffects.h"
#include "rewards/TreasureBoxScene.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::Helpers::MyStackHelper;
using Corvinel::ScenesManager::BaseScene;

namespace {

// Keeps the table of treasure boxes and carries a win from its star to the opened box.
// LevelCompleted queues a step that starts StarRunning; this counts the star, animates the bar
// and, when the box is full, picks the box to open, moves the index on and hands over to
// StartTreasureBoxReward. DrawRewards turns a box into its slots and PayRewards books them. The
// progress lives in GameData as a star count and a box index, and the table is loaded on first use
// and kept until ResetConfigs.
std::optional<std::vector<TreasureBoxConfig>>& Configs() {
    static std::optional<std::vector<TreasureBoxConfig>> configs;
    return configs;
}

// Empty, unreadable or overflowing cells count as 0. The index is not checked here, so the caller
// makes sure the row is long enough.
int Cell(const std::vector<std::string>& cells, size_t i) {
    try {
        return std::stoi(StringExtension::Trim(cells[i]));
    } catch (const std::exception&) {
        return 0;
    }
}

void WarnOnce(const std::string& what) { RewardEffects::WarnOnce(what); }

float ProgressWidth(int stars, int level_star) {
    // The divisor is at least 1, and a count above the goal stops at full width. For example, 3 of
    // 12 stars give t = 0.25 and a width of 50 + 135 = 185.
    float t = std::clamp(float(stars) / float(std::max(level_star, 1)), 0.f, 1.f);
    return 50 + (590 - 50) * t;
}

constexpr const char* kProgress = "level_reward_box_progress_ui/progress_bg";

}  // namespace

std::vector<TreasureBoxConfig> TreasureBoxHelper::ReadConfigs(const std::string& table_text) {
    std::vector<TreasureBoxConfig> boxes;
    auto lines = StringExtension::Lines(table_text);
    // Starts at 1 to pass over the heading row. Blank rows and rows with fewer than seven cells
    // are dropped; the seventh has to be there although it is not read.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (StringExtension::Trim(lines[i]).empty()) continue;
        auto cells = StringExtension::Split(lines[i], ',');
        if (cells.size() < 7) continue;
        TreasureBoxConfig box;
        box.level_star = Cell(cells, 0);
        box.booster_coins_1 = Cell(cells, 1);
        box.booster_coins_2 = Cell(cells, 2);
        box.booster_coins_3 = Cell(cells, 3);
        box.play_background = Cell(cells, 4) > 0;
        box.poker_background = Cell(cells, 5) > 0;
        // Also catches an unreadable star cell, which Cell turns into 0. The box is kept rather
        // than dropped, so the boxes after it keep their index.
        if (box.level_star < 1) {
            WarnOnce(fmt::format("{}: line {} needs {} stars; it opens after one", kTable, i + 1, box.level_star));
            box.level_star = 1;
        }
        boxes.push_back(box);
    }
    return boxes;
}

const std::vector<TreasureBoxConfig>& TreasureBoxHelper::treasure_box_configs() {
    auto& configs = Configs();
    if (!configs) {
        auto text = Corvinel::Helpers::LoaderHelper::Get()->GetAssetByBroad<engine::TextAsset>(kTable);
        // A missing table is stored as an empty list, so the load is not tried again until
        // ResetConfigs. That call also ends the life of references returned from here.
        configs = text ? ReadConfigs(text->text()) : std::vector<TreasureBoxConfig>{};
        if (configs->empty()) WarnOnce(std::string(kTable) + " is missing or empty: wins give no stars");
    }
    return *configs;
}

void TreasureBoxHelper::ResetConfigs() { Configs().reset(); }

std::optional<TreasureBoxConfig> TreasureBoxHelper::CurrentBox() {
    const auto& boxes = treasure_box_configs();
    if (boxes.empty()) return std::nullopt;
    int index = GameData::Get().treasure_box_reward_index;
    // An index outside the table, negative ones included, gives the last box, so a saved index
    // still works with a shorter table. Only an empty table gives no box.
    return index >= 0 && index < int(boxes.size()) ? boxes[index] : boxes.back();
}

void TreasureBoxHelper::ShowProgress(engine::Node* menu, int stars, int level_star) {
    engine::Node* bg = menu ? menu->Find(kProgress) : nullptr;
    if (!bg) return;
    RewardEffects::SetText(bg, "progress_label", std::to_string(stars) + "/" + std::to_string(level_star));
    if (engine::Node* bar = bg->Find("progress"))
        bar->SetSizeDelta({ProgressWidth(stars, level_star), bar->sizeDelta().y});
}

// Remembers the menu for the star step after a win. Without a table the box part of the bar is
// hidden.
void TreasureBoxHelper::StartInitialized(engine::Node* menu) {
    main_menu_transform = menu;
    if (!menu) return;
    auto box = CurrentBox();
    if (engine::Node* part = menu->Find("level_reward_box_progress_ui"); part && !box) part->SetActive(false);
    if (box) ShowProgress(menu, GameData::Get().treasure_box_level_star, box->level_star);
    Corvinel::BindClick(menu, "level_reward_box_progress_ui", [] { ViewTreasureBox(); });
}

void TreasureBoxHelper::LevelCompleted() {
    // The checks stand inside the step because menu and scene may change before its turn comes.
    // Returning false says that nothing was started; the CurrentBox test is also what lets
    // StarRunning read the box without asking again.
    MyStackHelper::AppendStack([] {
        engine::Node* menu = main_menu_transform.get();
        BaseScene* scene = RewardPlayScene();
        if (!menu || menu->IsDestroying() || !scene || !CurrentBox()) return false;
        scene->StartRoutine(StarRunning(engine::Handle<engine::Node>(menu)));
        return true;
    });
}

engine::Routine TreasureBoxHelper::StarRunning(engine::Handle<engine::Node> menu) {
    // This entry stays on the stack until DeleteStack after the last wait. A new exit in between
    // has to remove it and make the menu interactable again.
    MyStackHelper::AppendStack(kHold);
    GameData& g = GameData::Get();
    const int stars = std::max(g.treasure_box_level_star, 0);
    // Counted before the first wait, so the star is kept even if the screen closes during the
    // animation. The local stars holds the old count for display, and a negative saved value
    // starts from 0.
    g.treasure_box_level_star = stars + 1;
    // A copy, because the index moves on further down while this box is still needed.
    const TreasureBoxConfig box = *CurrentBox();
    MainMenuHelper::SetInteractable(false);

    engine::Node* slot = menu ? menu->Find(std::string(kProgress) + "/level_star") : nullptr;
    if (engine::Node* star = menu ? RewardEffects::Create("level_star_ui.prefab", menu.get()) : nullptr) {
        star->SetPosition(RewardEffects::Units(star, {-1, 2, 0}));
        if (slot) engine::Tween::Move(star, slot->position(), 1)->SetEase(engine::Ease::InExpo);
        engine::Tween::LocalRotate(star, {0, 0, 90}, 1);
        star->SetLocalScale({1.3f, 1.3f, 1});
        engine::Tween::Scale(star, 0.3f, 1.5);
        engine::Handle<engine::Node> h(star);
        // Just after the one-second flight ends. The shrinking would take 1.5 s, so the star is
        // gone before it reaches 0.3.
        engine::Sequence::Create()->AppendInterval(1.01)->AppendCallback([h] {
            if (h) engine::Destroy(h.get());
        });
    }
    // The bar keeps the old count while the star flies; the width grows once it lands, and the
    // text follows when the growth is done.
    ShowProgress(menu.get(), stars, box.level_star);
    co_await engine::Wait(1);
    Corvinel::Helpers::MyAudioHelper::PlaySound("get_star");
    engine::Node* bar = menu ? menu->Find(std::string(kProgress) + "/progress") : nullptr;
    if (bar) engine::Tween::SizeDelta(bar, {ProgressWidth(stars + 1, box.level_star), bar->sizeDelta().y}, 0.35);
    co_await engine::Wait(0.35);
    if (menu) ShowProgress(menu.get(), stars + 1, box.level_star);
    co_await engine::Wait(0.25);
    MainMenuHelper::SetInteractable(true);
    MyStackHelper::DeleteStack(kHold);

    if (g.treasure_box_level_star < box.level_star) {
        // With the box not yet full no reward follows, so the stack is moved on from here.
        MyStackHelper::UpdateStack();
        co_return;
    }
    const auto& boxes = treasure_box_configs();
    TreasureBoxConfig open = box;
    if (ThemeHelper::TreasureBoxAvailable(box.play_background, box.poker_background)) {
        // Held at the last box, which then repeats for good. With five boxes index 2 becomes 3 and
        // index 4 stays 4. In the other branch the index does not move, so at index 2 the fifth
        // box opens and the third is tried again after the next fill.
        g.treasure_box_reward_index = std::clamp(g.treasure_box_reward_index + 1, 0, int(boxes.size()) - 1);
    } else {
        // The theme's package is not here yet: this time the last box, and the theme box comes again.
        open = boxes.back();
    }
    // Starts from zero whatever the count was; stars beyond the goal are not carried over.
    g.treasure_box_level_star = 0;
    // CurrentBox now reads the index set above, so the bar already shows the next box's goal when
    // the reward starts.
    if (auto next = CurrentBox()) ShowProgress(menu.get(), 0, next->level_star);
    engine::Node* chest = menu ? menu->Find("level_reward_box_progress_ui/reward_box") : nullptr;
    engine::Vec3 from = chest ? chest->position() : RewardEffects::Units(menu.get(), {2, 4, 0});
    StartTreasureBoxReward(from, open, {});
}

void TreasureBoxHelper::ViewTreasureBox() {
    auto box = CurrentBox();
    if (!box) return;
    TreasureBoxScene::Open(*box, GameData::Get().treasure_box_level_star);
}

void TreasureBoxHelper::RemainTreasureBoxReward(int& play_background, int& poker_background) {
    play_background = poker_background = 0;
    const auto& boxes = treasure_box_configs();
    // Counts from the current box to the end of the table, that box included. An index past the
    // end leaves both counts at 0.
    for (int i = std::max(GameData::Get().treasure_box_reward_index, 0); i < int(boxes.size()); ++i) {
        play_background += boxes[i].play_background ? 1 : 0;
        poker_background += boxes[i].poker_background ? 1 : 0;
    }
}

// Themes take the first slots, coins the next, and kFiller coins pad the rest up to kSlots. A
// theme flag without a drawn theme takes no slot, so its place goes to coins.
std::vector<TreasureBoxHelper::Reward> TreasureBoxHelper::DrawRewards(const TreasureBoxConfig& box,
                                                                      std::optional<ThemeRewardItem> play_background,
                                                                      std::optional<ThemeRewardItem> poker_background) {
    std::vector<Reward> rewards;
    if (box.play_background && play_background) rewards.push_back({Reward::Kind::PlayBackground, 0, *play_background});
    if (box.poker_background && poker_background)
        rewards.push_back({Reward::Kind::PokerBackground, 0, *poker_background});
    std::vector<int> coins;
    for (int c : {box.booster_coins_1, box.booster_coins_2, box.booster_coins_3})
        if (c > 0) coins.push_back(c);
    // At most two themes come before this, so with three slots at least one is free and coins[free
    // - 1] exists.
    const int free = kSlots - int(rewards.size());
    if (int(coins.size()) > free) {
        // Three slots only: what does not fit is paid as coins in the last slot.
        WarnOnce(fmt::format("{}: a box with more than {} rewards pays the surplus as coins", kTable, kSlots));
        // With two themes and coins of 50, 30 and 20, free is 1 and the single coin slot becomes
        // 50 + 30 + 20 = 100. The sum saturates instead of overflowing.
        for (size_t i = size_t(free); i < coins.size(); ++i)
            coins[free - 1] = engine::SaturatingAdd(coins[free - 1], coins[i]);
        coins.resize(size_t(free));
    }
    while (int(rewards.size() + coins.size()) < kSlots) coins.push_back(kFiller);
    for (int c : coins) rewards.push_back({Reward::Kind::Coins, c, {}});
    return rewards;
}

void TreasureBoxHelper::PayRewards(const std::vector<Reward>& rewards) {
    GameData& g = GameData::Get();
    auto add = [](std::vector<std::string>& list, const std::string& id) {
        // Keeps each identifier once per list, so winning an owned theme again does not list it
        // twice.
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    };
    for (const Reward& r : rewards) {
        switch (r.kind) {
            case Reward::Kind::PlayBackground:
                add(g.play_backgrounds, r.theme.identifier);
                // The identifier also goes on the red-dot list, even when the theme was already
                // owned.
                add(g.play_backgrounds_red_dot, r.theme.identifier);
                break;
            case Reward::Kind::PokerBackground:
                add(g.poker_backgrounds_red_dot, r.theme.identifier);
                add(g.poker_backgrounds, r.theme.identifier);
                break;
            case Reward::Kind::Coins: BoosterHelper::RecordBoosterCoins(r.coins, 1, false); break;
        }
    }
}

}  // namespace cardeloom
