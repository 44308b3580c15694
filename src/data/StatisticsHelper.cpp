// Statistics counters kept in the player record, and the analytics event of each counted moment.
#include "data/StatisticsHelper.h"

#include <algorithm>

#include "data/FirebaseHelper.h"
#include "data/GameData.h"
#include "engine/core/Saturating.h"

namespace cardeloom {

// Counts games in the player record, per kind and in total, and logs an analytics event as a game
// is dealt, started and won. Counters live in GameData; a kind's own are reached through Find,
// which gives null when the record is absent. A game passes through NewGame, StartPlay and
// LevelCompleted in that order, with the kind coming from StyleOf.
int StatisticsHelper::StyleOf(bool daily_challenges, bool three_hand_mode_setting) {
    if (daily_challenges) return 0;
    return three_hand_mode_setting ? 3 : 1;
}

std::string StatisticsHelper::EventName(int statistics_style, int moment) {
    std::string n = std::to_string(moment);
    if (statistics_style == 0) return "play_daily_level_" + n;
    if (statistics_style == 3) return "play_normal_solitaire_three_" + n;
    return "play_normal_solitaire_one_" + n;
}

StatisticsData* StatisticsHelper::Find(int statistics_style) {
    for (auto& d : GameData::Get().statistics_datas)
        if (d.statistics_style == statistics_style) return &d;
    return nullptr;
}

// Fills the list only when it is wholly empty; a list lacking one kind is left as it is, so
// callers still check what Find returns.
void StatisticsHelper::UpdateStatistics() {
    auto& datas = GameData::Get().statistics_datas;
    if (!datas.empty()) return;
    for (int style : {0, 1, 3}) {
        StatisticsData d;
        d.statistics_style = style;
        // The largest int stands for no best yet, so the first win always replaces it:
        // min(2147483647, 95) is 95.
        d.hight_second = kNoBest;
        d.hight_moves = kNoBest;
        datas.push_back(d);
    }
}

// Raises the record-wide counters; the play_number of the kind itself waits for StartPlay, so a
// deal left untouched does not lower the win rate.
void StatisticsHelper::NewGame(int style) {
    GameData& g = GameData::Get();
    g.play_number = engine::SaturatingAdd(g.play_number, 1);
    if (style == 3) g.three_play_count = engine::SaturatingAdd(g.three_play_count, 1);
    if (style == 1) g.normal_play_count = engine::SaturatingAdd(g.normal_play_count, 1);
    FirebaseHelper::LogEvent(EventName(style, 1));
}

void StatisticsHelper::StartPlay(int style) {
    FirebaseHelper::LogEvent(EventName(style, 2));
    if (auto* d = Find(style)) d->play_number = engine::SaturatingAdd(d->play_number, 1);
}

void StatisticsHelper::LevelCompleted(int style, int play_score, int play_second, int play_moves) {
    UpdateStatistics();
    FirebaseHelper::LogEvent(EventName(style, 3));
    StatisticsData* d = Find(style);
    if (!d) return;
    d->win_number = engine::SaturatingAdd(d->win_number, 1);
    d->win_number_logic = engine::SaturatingAdd(d->win_number_logic, 1);
    // A won game was played even when its first move went uncounted (a reset in mid-game, an older
    // record), so the games played never fall below the games won.
    d->play_number = std::max(d->play_number, d->win_number);
    d->hight_score = std::max(d->hight_score, play_score);
    d->hight_second = std::min(d->hight_second, play_second);
    d->hight_moves = std::min(d->hight_moves, play_moves);
    d->total_seconds = engine::SaturatingAdd(d->total_seconds, play_second);
}

// Sums win_number_logic, which RestData does not touch, so IsRealityPlayer gives the same answer
// after a reset.
int StatisticsHelper::PlayWinNumber() {
    int total = 0;
    for (auto& d : GameData::Get().statistics_datas) total = engine::SaturatingAdd(total, d.win_number_logic);
    return total;
}

bool StatisticsHelper::IsRealityPlayer() { return GameData::Get().statistics_play_daily >= 2 || PlayWinNumber() > 4; }

float StatisticsHelper::WinRate(const StatisticsData& data) {
    if (data.win_number <= 0) return 0;
    // Dividing by the larger count caps the rate at 1: 3 wins in 4 games give 0.75, and 5 wins
    // with 4 games recorded give 1.
    return float(data.win_number) / float(std::max(data.play_number, data.win_number));
}

void StatisticsHelper::RestData(StatisticsData& data) {
    data.play_number = 0;
    data.win_number = 0;
    data.hight_score = 0;
    data.total_seconds = 0;
    data.hight_second = kNoBest;
    data.hight_moves = kNoBest;
}

}  // namespace cardeloom
