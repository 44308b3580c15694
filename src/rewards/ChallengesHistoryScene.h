// A year of daily challenges: one row per month that has a won day (and the current month), newest on top in
// a scrolling list, each with its count, bar and cup; the selected month's cup and message in a panel below.
#pragma once
#include <vector>

#include "engine/time/DateTime.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class ChallengesHistoryScene : public Corvinel::ScenesManager::BaseScene {
public:
    void StartChallengesHistory(engine::DateTime view_date_time);
    void UpdateMonthUI(int year_index);
    std::string TypeName() const override { return "ChallengesHistoryScene"; }

    // On tablet shapes (long side below 1.5 times the short one) the screens' contents move up 120 units.
    static void RaiseOnTablets(engine::Node* scene);

private:
    void SelectMonth(engine::Node* row, engine::DateTime month, bool sound);

    std::vector<int> play_years_;
    int year_index_ = 0;
};

}  // namespace cardeloom
