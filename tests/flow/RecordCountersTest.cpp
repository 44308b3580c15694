// Counters of the player record read at the top of their range: a start, a new deal and a win leave
// them there instead of wrapping, and coins never turn negative.
#include <gtest/gtest.h>

#include <climits>

#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/store/PlayerPrefs.h"
#include "rewards/BoosterHelper.h"

namespace cardeloom {
namespace {

TEST(RecordCounters, StayAtTheTopOfTheirRangeThroughADealAndAWin) {
    engine::PlayerPrefs::OpenInMemory();
    GameData::Unload();
    GameData& g = GameData::Get();
    g.play_number = g.normal_play_count = INT_MAX;
    StatisticsHelper::UpdateStatistics();
    for (auto& d : g.statistics_datas) d.play_number = d.win_number = d.win_number_logic = d.total_seconds = INT_MAX;
    g.booster_configs = {{"booster_coins", INT_MAX - 1}};

    const int normal = StatisticsHelper::StyleOf(false, false);
    StatisticsHelper::NewGame(normal);
    StatisticsHelper::StartPlay(normal);
    StatisticsHelper::LevelCompleted(normal, INT_MAX, INT_MAX, 0);
    BoosterHelper::RecordBoosterCoins(50, 1, true);

    EXPECT_EQ(g.play_number, INT_MAX);
    EXPECT_EQ(g.normal_play_count, INT_MAX);
    const StatisticsData* one = StatisticsHelper::Find(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->play_number, INT_MAX);
    EXPECT_EQ(one->win_number, INT_MAX);
    EXPECT_EQ(one->total_seconds, INT_MAX);
    EXPECT_EQ(StatisticsHelper::PlayWinNumber(), INT_MAX);
    EXPECT_EQ(BoosterHelper::GetBoosterNumber("booster_coins"), INT_MAX);
    GameData::Unload();
    engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace cardeloom
