// The treasure box: one star per win fills the current box of a fixed sequence (the last box repeats); a full
// box opens and pays coins and, for some boxes, a table background or a card back not owned yet.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/TreasureBoxConfig.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {

class TreasureBoxHelper {
public:
    static constexpr const char* kTable = "treasure_box_config.csv";
    static constexpr const char* kHold = "treasure_box";
    static constexpr int kFiller = 15;  // coins of a filler reward
    static constexpr int kSlots = 3;

    static inline engine::Handle<engine::Node> main_menu_transform;

    // The sequence, read once on first use.
    static const std::vector<TreasureBoxConfig>& treasure_box_configs();
    static std::vector<TreasureBoxConfig> ReadConfigs(const std::string& table_text);
    static void ResetConfigs();
    // The box at the record's index, the last when the index lies outside; none for an empty sequence.
    static std::optional<TreasureBoxConfig> CurrentBox();

    // Fills the box part of a fresh top bar.
    static void StartInitialized(engine::Node* menu_transform);
    // Queues the star step of a won game.
    static void LevelCompleted();
    // Opens the dialog that says how many stars the current box still misses.
    static void ViewTreasureBox();
    // Runs the opening on the play screen from a world position.
    static void StartTreasureBoxReward(engine::Vec3 start_postion, const TreasureBoxConfig& treasure_box_config,
                                       std::function<void()> callback);
    // Boxes from the current one to the end of the sequence that give a table background / a card back.
    static void RemainTreasureBoxReward(int& play_background, int& poker_background);

    // What an opened box pays, in slot order: the themes drawn, then coins (with fillers up to three rewards).
    struct Reward {
        enum class Kind { PlayBackground, PokerBackground, Coins } kind = Kind::Coins;
        int coins = 0;
        ThemeRewardItem theme;
    };
    static std::vector<Reward> DrawRewards(const TreasureBoxConfig& box, std::optional<ThemeRewardItem> play_background,
                                           std::optional<ThemeRewardItem> poker_background);
    // Gives the rewards to the record: themes owned and marked new, coins added without telling the counters.
    static void PayRewards(const std::vector<Reward>& rewards);

private:
    static engine::Routine StarRunning(engine::Handle<engine::Node> menu);
    static engine::Routine OpenRunning(engine::Vec3 start_postion, std::vector<Reward> rewards,
                                       std::function<void()> callback);
    static void ShowProgress(engine::Node* menu, int stars, int level_star);
};

}  // namespace cardeloom
