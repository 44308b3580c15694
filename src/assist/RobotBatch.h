// The robot's batch mode: plays many shipped deals headless with the real board and animations at a fixed
// frame time, and prints one summary line per kind of deal and a total.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace cardeloom {

struct RobotTally {
    int games = 0;
    int wins = 0;
    long long moves = 0;
    long long seconds = 0;  // played seconds, as the play clock counts them
    void Add(const RobotTally& other);
    // "games N, wins W, win rate R%, average moves M, average play seconds S"
    std::string Summary() const;
};

class RobotBatch {
public:
    // Plays `games` deals of each kind (draw-one easy and draw-one all; or draw-three) picked by the seed.
    // Returns the program's exit code: 1 when the level files cannot be found.
    static int Run(int games, uint64_t seed, bool draw_three, std::FILE* out = stdout);

    // The deals of a level file: each line "f,c1,...,c52" (with_flag) or "c1,...,c52". Malformed lines are
    // skipped with a log line; easy_only keeps the lines whose flag is 1.
    static std::vector<std::vector<int>> ReadDeals(const std::string& text, bool with_flag, bool easy_only);
    // The text of a shipped level file ("solitaire_normal_data_1.csv", ...), empty when it is not found.
    static std::string ReadLevelFile(const std::string& file_name);
    // Plays the deals one after another on one headless play screen.
    static RobotTally Play(const std::vector<std::vector<int>>& deals, bool three_hand_mode,
                           double frame_time = 1.0 / 30);
};

}  // namespace cardeloom
