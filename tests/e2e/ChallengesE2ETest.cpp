// The calendar through the real program: opened from the pause menu, an earlier day of this month is picked
// and played, won by script, and the calendar that follows stamps it as won late, as the record says.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "assist/SolutionHelper.h"
#include "data/GameData.h"
#include "e2e/GameRun.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "framework/StringExtension.h"
#include "rewards/ChallengesHelper.h"

namespace {

namespace fs = std::filesystem;
using cardeloom::ChallengesHelper;
using cardeloom::SolutionHelper;

// The day's deal as the program deals it: every daily level line in file order, picked by the day.
std::vector<int> DailyDeal(engine::DateTime day) {
    std::vector<std::string> lines;
    for (int n = 1;; ++n) {
        std::ifstream in(fs::path(CARDELOOM_SOURCE_DIR) /
                         ("assets/builds/local/levels/solitaire_daily_data_" + std::to_string(n) + ".csv"));
        if (!in) break;
        std::stringstream text;
        text << in.rdbuf();
        for (auto& line : Corvinel::Extensions::StringExtension::Lines(text.str()))
            if (SolutionHelper::ParseSolitaireLine(line)) lines.push_back(line);
    }
    if (lines.empty()) return {};
    return *SolutionHelper::ParseSolitaireLine(lines[SolutionHelper::DailyIndex(day, lines.size())]);
}

TEST(ChallengesE2E, AnEarlierDayPlayedFromThePauseMenuIsStampedAsWonLate) {
    engine::DateTime today = engine::DateTime::Now();
    // The easy player's win is scripted; take the first earlier day of this month that it wins, or, early in
    // a month, a day of the month before, reached with the calendar's previous-month button by a player
    // installed since then.
    engine::DateTime day;
    std::vector<std::string> win;
    for (int d = 1; d < today.Day() && win.empty(); ++d) {
        day = engine::DateTime(today.Year(), today.Month(), d);
        win = e2e::EasyWinLines(DailyDeal(day));
    }
    const bool month_before = win.empty();
    const engine::DateTime last_month = engine::DateTime(today.Year(), today.Month(), 1).AddMonths(-1);
    for (int d = 1;
         month_before && d <= engine::DateTime::DaysInMonth(last_month.Year(), last_month.Month()) && win.empty();
         ++d) {
        day = engine::DateTime(last_month.Year(), last_month.Month(), d);
        win = e2e::EasyWinLines(DailyDeal(day));
    }
    ASSERT_FALSE(win.empty()) << "the scripted player wins no day of this month or the last";
    const std::string key = ChallengesHelper::DateKey(day);
    std::cout << "plays the daily challenge of " << key << (month_before ? ", a day of the month before" : "") << "\n";
    const std::string cell = "challenges_scene/main_canvas/root/daily_contents/" + key;
    fs::path dir = fs::temp_directory_path() / ("cardeloom_e2e_challenges_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    if (month_before) {
        engine::PlayerPrefs::Open(dir);
        cardeloom::GameData::Unload();
        cardeloom::GameData::Get().play_install_ticks = last_month.Ticks();
        ASSERT_TRUE(cardeloom::GameData::FlushAndCommit());
        cardeloom::GameData::Unload();
        engine::PlayerPrefs::Close();
    }

    std::vector<std::string> script = {"until-playable"};
    script.insert(script.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
    script.insert(script.end(), {"wait 1", "tap layout_buttons/btn_pause", "wait 1.2",
                                 "tap play_start_scene/main_canvas/root/background/button_layouts_1/challenges_button",
                                 "until challenges_scene/main_canvas/root/daily_contents 10", "wait 1"});
    if (month_before)
        script.insert(script.end(), {"tap challenges_scene/main_canvas/root/btn_previous_month", "wait 0.5"});
    script.insert(script.end(),
                  {"until " + cell + " 10",
                   // Today is selected at first; the earlier day is picked by hand.
                   "tap " + cell, "wait 0.3",
                   "expect-label challenges_scene/main_canvas/root/month_result_bg/play_button/label Play",
                   "tap challenges_scene/main_canvas/root/month_result_bg/play_button", "until-playable 30", "wait 3.2",
                   "expect-label moves_label 0"});
    script.insert(script.end(), win.begin(), win.end());
    script.insert(script.end(),
                  {"until skip_background/btn_skip 20", "wait 0.5", "tap skip_background/btn_skip",
                   // The first result screen lets only the free multiple be pressed; the first win is a level up.
                   "until level_completed_scene/main_canvas/root/button_layouts/fake_video_button 60", "wait 3",
                   "tap level_completed_scene/main_canvas/root/button_layouts/fake_video_button",
                   "until level_upgrade_scene/main_canvas/root/sure_button 20", "wait 0.5",
                   "tap level_upgrade_scene/main_canvas/root/sure_button",
                   // A daily challenge ends on its calendar: the day carries the late stamp and offers a replay.
                   "until " + cell + "/completed/late 30", "wait 6", "tap " + cell, "wait 0.3",
                   "expect-label challenges_scene/main_canvas/root/month_result_bg/play_button/label Replay",
                   "expect-label challenges_scene/main_canvas/root/month_result_bg/jiangbei_layouts/number 1",
                   // Closing it deals the next normal game.
                   "tap challenges_scene/main_canvas/root/title_background/close_button", "until-playable 30",
                   "wait 3.2", "expect-label moves_label 0", "quit"});
    e2e::RunResult r = e2e::RunGame(dir, script);
    ASSERT_EQ(r.exit_code, 0) << r.output;

    engine::PlayerPrefs::Open(dir);
    cardeloom::GameData::Unload();
    cardeloom::GameData g = cardeloom::GameData::Get();
    cardeloom::GameData::Unload();
    engine::PlayerPrefs::Close();
    EXPECT_EQ(g.daily_challenges_expired, std::vector<std::string>{key});
    EXPECT_TRUE(g.daily_challenges.empty());
    fs::remove_all(dir);
}

}  // namespace
