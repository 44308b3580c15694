// Whole games through the real program: a first deal won by taps and drags up to the next deal, a game
// left in the middle that comes back after a relaunch with its undo history, and settings that outlive a relaunch.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "e2e/GameRun.h"
#include "engine/store/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

int MissionCoins(const cardeloom::GameData& g) {
    std::vector<int> targets, views;
    for (const auto& m : g.daily_mission_datas) targets.push_back(m.mission_number), views.push_back(m.view_number);
    return e2e::MissionBoxCoins(targets, views);
}

class GameE2E : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cardeloom_e2e_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // The player record the program left in the store.
    cardeloom::GameData Record() {
        engine::PlayerPrefs::Open(dir);
        cardeloom::GameData::Unload();
        cardeloom::GameData g = cardeloom::GameData::Get();
        cardeloom::GameData::Unload();
        engine::PlayerPrefs::Close();
        return g;
    }
    // A plain key of the store, as the program left it.
    std::string Stored(const std::string& key) {
        engine::PlayerPrefs::Open(dir);
        std::string value = engine::PlayerPrefs::GetString(key);
        engine::PlayerPrefs::Close();
        return value;
    }
    // Whether the saved board is a draw-three game.
    static bool SavedDrawThree(const cardeloom::GameData& g) {
        auto board = nlohmann::json::parse(g.string_play_data, nullptr, false);
        return board.is_object() && board.value("three_hand_mode_setting", false);
    }
};

TEST_F(GameE2E, WinsTheFirstDealCollectsAndGetsTheNextDeal) {
    std::vector<std::string> win = e2e::EasyWinLines(e2e::ReadFirstDeal(1));
    ASSERT_FALSE(win.empty()) << "the first deal is not won by the easy player";
    std::vector<std::string> script = {"until-playable"};
    script.insert(script.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
    script.insert(script.end(), {"wait 3.2", "expect-label moves_label 0"});
    script.insert(script.end(), win.begin(), win.end());
    script.insert(script.end(),
                  {// Every tableau card is face up: the finish panel offers to finish the game.
                   "until skip_background/btn_skip 20", "wait 0.5", "tap skip_background/btn_skip",
                   "until level_completed_scene/main_canvas/root/button_layouts/quit_game_button 60",
                   // The first result screen holds input for two seconds, then its button tutorial lets only the free
                   // multiple be pressed.
                   "wait 3", "tap level_completed_scene/main_canvas/root/button_layouts/fake_video_button",
                   // The first win raises the player to level 2.
                   "until level_upgrade_scene/main_canvas/root/sure_button 20", "wait 0.5",
                   "tap level_upgrade_scene/main_canvas/root/sure_button"});
    // The first win completes the seeded run's mission "win a game or watch a video".
    script.insert(script.end(), e2e::kPassMissionReward.begin(), e2e::kPassMissionReward.end());
    script.insert(
        script.end(),
        {// First win with fast mode off: the fast-mode suggestion comes before the next deal.
         // Its button tutorial points at the toggle, which must be pressed before the button that closes it.
         "until fast_mode_scene/main_canvas/root/sure_button 20", "wait 1",
         "tap fast_mode_scene/main_canvas/root/fast_mode_setting", "tap fast_mode_scene/main_canvas/root/sure_button",
         "until-playable 30", "expect-label moves_label 0", "wait 10", "quit"});
    e2e::RunResult r = e2e::RunGame(dir, script);
    ASSERT_EQ(r.exit_code, 0) << r.output;

    cardeloom::GameData g = Record();
    EXPECT_EQ(g.play_number, 2) << "the next deal was not dealt";
    int wins = 0;
    for (auto& s : g.statistics_datas) wins += s.statistics_style == 1 ? s.win_number : 0;
    EXPECT_EQ(wins, 1);
    int coins = 0;
    for (auto& b : g.booster_configs) coins += b.booster == "booster_coins" ? b.number : 0;
    coins -= 100;  // the starting balance of "play_boosters.csv"
    EXPECT_GT(MissionCoins(g), 0) << "the completed mission opened a box";
    coins -= MissionCoins(g);
    EXPECT_TRUE(coins >= 50 * 5 && coins <= 50 * 7 && coins % 50 == 0) << coins << ": the free multiple of 50 coins";
    EXPECT_TRUE(g.tutorial_level_completed_watch_video);
    EXPECT_FALSE(g.string_play_data.empty()) << "the new deal, past its greetings, is saved on quit";
}

TEST_F(GameE2E, QuitInTheMiddleRelaunchFindsTheBoardAndUndoesTheLastMove) {
    std::vector<int> deal = e2e::ReadFirstDeal(1);
    e2e::FirstMove move = e2e::EasyFirstMove(deal);
    ASSERT_NE(move.poker_number, 0);
    std::string card = std::to_string(move.poker_number);
    std::vector<std::string> script = {"until-playable"};
    script.insert(script.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
    script.insert(script.end(), {"wait 3.2", move.line, "wait 1", "expect-card " + card + " " + move.to,
                                 "expect-label moves_label 1", "quit"});
    e2e::RunResult first = e2e::RunGame(dir, script);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_FALSE(Record().string_play_data.empty()) << "quitting saved no board";

    e2e::RunResult second = e2e::RunGame(
        dir, {"until-playable", "wait 1", "expect-card " + card + " " + move.to, "expect-label moves_label 1",
              "tap layout_buttons/btn_undo", "wait 1", "expect-card " + card + " " + move.from, "quit"});
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_EQ(Record().play_number, 1) << "a resumed game is not a new deal";
}

TEST_F(GameE2E, DrawThreeAndTheLanguageChosenInTheSettingsHoldAfterARelaunch) {
    const std::string content = "setting_scene/main_canvas/root/scroll_view/viewport/content/";
    std::vector<std::string> script = {"until-playable"};
    script.insert(script.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
    script.insert(
        script.end(),
        {"wait 3.5", "expect-label layout_buttons/btn_theme/label Theme", "tap default_layouts/btn_settings",
         "until " + content + "three_hand_mode_setting 10", "wait 1", "tap " + content + "three_hand_mode_setting",
         // The game in play keeps its mode: resume it, and the next deal is the one in draw three.
         "until message_box_green_scene/main_canvas/root/close_button 5", "wait 1",
         "tap message_box_green_scene/main_canvas/root/close_button", "wait 1", "tap " + content + "languages_button",
         "until language_scene/main_canvas/root/languages/viewport/content/language_ChineseSimplified 5", "wait 1",
         "tap language_scene/main_canvas/root/languages/viewport/content/language_ChineseSimplified", "wait 0.3",
         "tap language_scene/main_canvas/root/play_button", "wait 0.1",
         "expect-label layout_buttons/btn_theme/label 主题",
         "until setting_scene/main_canvas/root/title_background/close_button 5", "wait 1",
         "expect-label setting_scene/main_canvas/root/title_background/title_label 设置",
         "tap setting_scene/main_canvas/root/title_background/close_button", "wait 1", "quit"});
    e2e::RunResult first = e2e::RunGame(dir, script);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    cardeloom::GameData g = Record();
    EXPECT_TRUE(g.three_hand_mode_setting);
    EXPECT_FALSE(SavedDrawThree(g)) << "the game in play stayed in draw one";
    EXPECT_EQ(Stored("Language"), "ChineseSimplified");

    e2e::RunResult second = e2e::RunGame(
        dir, {"until-playable", "wait 3.5", "expect-label layout_buttons/btn_theme/label 主题",
              "tap layout_buttons/btn_pause",
              "until play_start_scene/main_canvas/root/background/button_layouts_1/new_game_button 5", "wait 1",
              "tap play_start_scene/main_canvas/root/background/button_layouts_1/new_game_button", "wait 1",
              "until-playable 30", "wait 8", "quit"});
    ASSERT_EQ(second.exit_code, 0) << second.output;
    g = Record();
    EXPECT_EQ(g.three_play_count, 1);
    EXPECT_TRUE(SavedDrawThree(g)) << "the next deal is dealt in draw three: " << g.string_play_data.substr(0, 300);
}

}  // namespace
