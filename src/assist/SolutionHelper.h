// The deal catalogue: the draw-one, draw-three and daily pools read from the level files, the scripted
// first deals of each mode, and the shuffled deck served when a pool has nothing left.
#pragma once
#include <array>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "table/SolitaireStart.h"

namespace cardeloom {

class SolutionHelper {
public:
    static constexpr const char* kNormalFormat = "assets/builds/local/levels/solitaire_normal_data_{0}.csv";
    static constexpr const char* kThreeFormat = "assets/builds/local/levels/solitaire_three_data_{0}.csv";
    static constexpr const char* kDailyFormat = "assets/builds/local/levels/solitaire_daily_data_{0}.csv";
    static constexpr const char* kTutorialFormat = "assets/builds/local/levels/{0}/{1}.json";

    // The pools live for the whole run: dealt lines leave the draw-one and draw-three pools, the daily
    // pool stays as loaded. StartInitialized rebuilds all three.
    static inline std::vector<std::string> normal_solitaire_datas;
    static inline std::vector<std::string> three_solitaire_datas;
    static inline std::vector<std::string> daily_solitaire_datas;

    // Loads the three pools, one file per two frames.
    static engine::Routine StartInitialized();
    // Start-up: loads the pool of the player's mode the same way, awaited before the first deal; LoadOtherPools
    // loads the other two once the table shows. A deal drawn from a pool not loaded yet loads it first.
    static engine::Routine StartFirstPool();
    static engine::Routine LoadOtherPools();
    // The next normal game's deal in the player's current mode.
    static SolitaireStart RandomSolitaireStart();
    // The scripted deal for the next game of a mode, when the levels ship one for that game number.
    static std::optional<std::vector<int>> TutorialSolitaireStart(bool three_hand_mode_setting);
    // The daily challenge of a calendar day: always draw one.
    static SolitaireStart DailySolitaireStart(engine::DateTime date_time);

    static constexpr size_t kMaxLineLength = 512;
    // The 52 numbers of a level line ("c1,...,c52"), or none when it is not a whole deck (1..52 or 0..51).
    static std::optional<std::vector<int>> ParseSolitaireLine(std::string_view line);
    // The same for a draw-one line, whose first two characters are the difficulty flag and its comma.
    static std::optional<std::vector<int>> ParseNormalLine(std::string_view line);
    static bool IsEasyLine(std::string_view line) { return line.size() >= 2 && line[0] == '1' && line[1] == ','; }
    // Index of a day's line in a daily pool of pool_size lines.
    static size_t DailyIndex(engine::DateTime date_time, size_t pool_size);
    // Cards 1..52, each given a random key and sorted by the keys.
    static std::vector<int> ShuffledPokers(uint64_t seed);
    static std::vector<int> ShuffledPokers();

private:
    static engine::Routine LoadSolitaireDatas(std::vector<std::string>* solitaire_datas, std::string format_string);
    static void AddLevelLines(std::vector<std::string>* solitaire_datas, std::string_view text,
                              const std::string& name);
    struct Pool {
        std::vector<std::string>* pool;
        const char* format;
        bool pending;  // left for LoadOtherPools
    };
    static std::array<Pool, 3>& Pools();
    // The pool, loaded now if start-up left it for later.
    static std::vector<std::string>& Loaded(std::vector<std::string>& pool);
    static std::vector<int> RandomNormalSolution(bool level_easy);
    static std::vector<int> RandomThreeSolution();
};

}  // namespace cardeloom
