// Per-mode statistics of the player's games: counted when a deal is made, at the first move and at a win;
// and the two questions other features ask (total wins, whether the player is a regular).
#pragma once
#include <string>

namespace cardeloom {

struct StatisticsData;

class StatisticsHelper {
public:
    static constexpr int kNoBest = 2147483647;

    // A deal of a kind (see StyleOf) was created by the game flow.
    static void NewGame(int statistics_style);
    // The player's first move of a deal of a kind.
    static void StartPlay(int statistics_style);
    // A game of a kind was won with this score, time (seconds) and number of moves.
    static void LevelCompleted(int statistics_style, int play_score, int play_second, int play_moves);
    // Makes the three per-kind records (daily, draw one, draw three) when the record has none.
    static void UpdateStatistics();
    static int PlayWinNumber();
    static bool IsRealityPlayer();
    // Clears a record's shown counters; the lifetime win count stays so a regular stays a regular.
    static void RestData(StatisticsData& data);
    // Wins over games played, 0 to 1: never above 1 and never a division by zero, whatever the record holds.
    static float WinRate(const StatisticsData& data);
    // The record of a kind: 0 daily challenges, 1 draw one, 3 draw three; none when absent.
    static StatisticsData* Find(int statistics_style);
    static int StyleOf(bool daily_challenges, bool three_hand_mode_setting);
    // The name of the analytics event of a kind at one of the three moments (1 dealt, 2 first move, 3 won).
    static std::string EventName(int statistics_style, int moment);
};

}  // namespace cardeloom
