// The daily challenges calendar: one month of day cells (won on time, won late, playable, future), the
// month's trophy bar, the selected day's play or replay button, and the stamp animation of a fresh win.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class ChallengesScene : public Corvinel::ScenesManager::BaseScene {
public:
    void StartChallenges(engine::DateTime view_date_time, std::function<void()> callback);
    void StartChallenges(std::function<void()> callback);
    void StartLevelCompleted(engine::DateTime daily_challenge_date);

    // The month on show and the day selected (tests and the completion animation read them).
    engine::DateTime shown_month() const {
        return play_months_.empty() ? engine::DateTime() : play_months_[month_index_];
    }
    engine::DateTime selected_day() const { return selected_; }
    void SelectDay(engine::DateTime day, bool sound);
    void UpdateMonthUI(int month_index);
    std::string TypeName() const override { return "ChallengesScene"; }

private:
    void UpdateProgress(int completed, int days);
    engine::Routine LevelCompletedRunning(engine::DateTime date);

    std::vector<engine::DateTime> play_months_;
    int month_index_ = 0;
    engine::DateTime selected_;
    std::string selected_key_;
    std::function<void()> callback_;
};

}  // namespace cardeloom
