// Three won games through the real program on a fresh data folder, then the saved record against the
// shipped tables: the level curve, the starting coins and the first treasure box.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/GameData.h"
#include "e2e/GameRun.h"
#include "engine/store/PlayerPrefs.h"
#include "rewards/BoosterHelper.h"
#include "rewards/LevelHelper.h"
#include "rewards/TreasureBoxHelper.h"

namespace {

namespace fs = std::filesystem;

int MissionCoins(const cardeloom::GameData& g) {
    std::vector<int> targets, views;
    for (const auto& m : g.daily_mission_datas) targets.push_back(m.mission_number), views.push_back(m.view_number);
    return e2e::MissionBoxCoins(targets, views);
}

std::string Table(const std::string& name) {
    std::ifstream in(fs::path(CARDELOOM_SOURCE_DIR) / "assets/builds/config" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A won deal, from its first move to the result screen.
std::vector<std::string> WinDeal(int index) {
    std::vector<std::string> lines = {"until-playable 30", "wait 3.2", "expect-label moves_label 0"};
    auto win = e2e::EasyWinLines(e2e::ReadFirstDeal(index));
    lines.insert(lines.end(), win.begin(), win.end());
    lines.insert(lines.end(), {"until skip_background/btn_skip 20", "wait 0.5", "tap skip_background/btn_skip",
                               "until level_completed_scene/main_canvas/root/button_layouts/quit_game_button 60"});
    return lines;
}

TEST(RewardsE2E, ThreeWinsRaiseTheLevelFillTheFirstBoxAndPayTheCoinsOfTheTables) {
    fs::path dir = fs::temp_directory_path() / ("cardeloom_e2e_rewards_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (int deal = 1; deal <= 3; ++deal) ASSERT_FALSE(e2e::EasyWinLines(e2e::ReadFirstDeal(deal)).empty()) << deal;

    std::vector<std::string> script = {"until-playable"};
    script.insert(script.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
    auto first = WinDeal(1);
    script.insert(script.end(), first.begin() + 1, first.end());
    script.insert(script.end(),
                  {// The first result screen points at the free multiple; the win raises the player to level 2.
                   "wait 3", "tap level_completed_scene/main_canvas/root/button_layouts/fake_video_button",
                   "until level_upgrade_scene/main_canvas/root/sure_button 20", "wait 0.5",
                   "tap level_upgrade_scene/main_canvas/root/sure_button"});
    // The first win completes the seeded run's mission "win a game or watch a video".
    script.insert(script.end(), e2e::kPassMissionReward.begin(), e2e::kPassMissionReward.end());
    script.insert(script.end(),
                  {// The fast-mode suggestion's tutorial wants the toggle pressed; twice leaves fast mode off.
                   "until fast_mode_scene/main_canvas/root/sure_button 20", "wait 1",
                   "tap fast_mode_scene/main_canvas/root/fast_mode_setting", "wait 0.3",
                   "tap fast_mode_scene/main_canvas/root/fast_mode_setting", "wait 0.3",
                   "tap fast_mode_scene/main_canvas/root/sure_button"});
    auto second = WinDeal(2);
    script.insert(script.end(), second.begin(), second.end());
    script.insert(script.end(),
                  {"wait 3", "tap level_completed_scene/main_canvas/root/button_layouts/quit_game_button"});
    auto third = WinDeal(3);
    script.insert(script.end(), third.begin(), third.end());
    script.insert(
        script.end(),
        {"wait 3", "tap level_completed_scene/main_canvas/root/button_layouts/quit_game_button",
         // The third star fills the first box: it opens, and a tap on the screen closes it.
         "until treasure_box_reward_scene/normal_canvas/bg/message_label 30", "wait 0.5",
         "tap treasure_box_reward_scene/normal_canvas/bg",
         // Shown level 3 brings the second title, so the level-up dialog is the one that names it.
         "until level_upgrade_title_scene/main_canvas/root/sure_button 30", "wait 0.5",
         "tap level_upgrade_title_scene/main_canvas/root/sure_button", "until-playable 30", "wait 1", "quit"});
    e2e::RunResult r = e2e::RunGame(dir, script);
    ASSERT_EQ(r.exit_code, 0) << r.output;

    engine::PlayerPrefs::Open(dir);
    cardeloom::GameData::Unload();
    cardeloom::GameData g = cardeloom::GameData::Get();
    cardeloom::GameData::Unload();
    engine::PlayerPrefs::Close();

    // Three wins of 10 experience along the shipped curve.
    cardeloom::GameData expected;
    expected.total_experience = 3 * 10;
    cardeloom::LevelHelper::NormalizeLevel(expected);
    EXPECT_EQ(g.player_level, expected.player_level);
    EXPECT_EQ(g.total_experience, expected.total_experience);
    EXPECT_EQ(g.player_level, 2) << "shown level 3 after three wins";

    auto boxes = cardeloom::TreasureBoxHelper::ReadConfigs(Table("treasure_box_config.csv"));
    ASSERT_FALSE(boxes.empty());
    ASSERT_EQ(boxes[0].level_star, 3) << "the first box is filled by three wins";
    EXPECT_EQ(g.treasure_box_level_star, 0);
    EXPECT_EQ(g.treasure_box_reward_index, 1);
    int box_coins = 0;
    for (auto& reward : cardeloom::TreasureBoxHelper::DrawRewards(boxes[0], std::nullopt, std::nullopt))
        box_coins += reward.coins;

    int coins = 0, magic = -1;  // the magic line is made when the wand is first looked at
    for (auto& b : g.booster_configs) {
        if (b.booster == "booster_coins") coins = b.number;
        if (b.booster == "booster_magic") magic = b.number;
    }
    const std::string boosters = Table("play_boosters.csv");
    const int start = cardeloom::BoosterHelper::StartingBalance(boosters, "booster_coins");
    // The first win pays the free multiple (5 to 7) of 50, the next two 50 each.
    const int first_win = coins - start - 50 - 50 - box_coins - MissionCoins(g);
    EXPECT_TRUE(first_win % 50 == 0 && first_win >= 250 && first_win <= 350) << "coins " << coins;
    if (magic >= 0) {
        EXPECT_EQ(magic, cardeloom::BoosterHelper::StartingBalance(boosters, "booster_magic"));
    }
    EXPECT_FALSE(g.fast_mode_setting);
    fs::remove_all(dir);
    fs::remove(dir.string() + ".script");
    fs::remove(dir.string() + ".log");
}

}  // namespace
