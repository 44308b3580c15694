// The statistics screen: one tab per kind (daily challenges, draw one, draw three), nine rows filled from the
// kind's record, crowns and trophies for daily challenges, and a reset of the shown kind after a question.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/time/DateTime.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

struct StatisticsData;

class StatisticsScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr std::array<const char*, 9> kRows = {"total_play", "total_win",    "play_score",
                                                         "play_time",  "play_moves",   "total_times",
                                                         "win_rate",   "crown_number", "trophy_number"};

    // Wires the tabs, close and reset, and shows the daily tab; the callback runs once the screen is closed.
    void StartStatistics(std::function<void()> callback);
    void UpdateStatisticsInfo(const StatisticsData& statistics_data);
    // Selects the tab of a kind (0, 1 or 3) as a click on it does.
    void SelectTab(int statistics_style);

    // "MM:SS" with at least two digits each; minutes are not wrapped into hours.
    static std::string ToTimeString(int current_second);
    // The win rate as a percentage with two decimals in the game's culture, "--%" without a win.
    static std::string WinRateText(const StatisticsData& statistics_data);
    // Daily challenges won, on their day or later.
    static int CrownNumber();
    // Calendar months since January 2022, before now, in which every day's challenge was won.
    static int TrophyNumber(engine::DateTime now);

    std::string TypeName() const override { return "StatisticsScene"; }

private:
    engine::Node* Row(const std::string& row) const;
    void SetRow(const std::string& row, const std::string& text);
    void AskReset();

    std::function<void()> callback_;
    int bound_style_ = -1;  // the kind the reset button clears; a style, as the record list may be rebuilt
};

}  // namespace cardeloom
