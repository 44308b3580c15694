// Runs the real cardeloom executable headless on a data folder with a script of taps and drags, and writes
// the scripts the whole-game tests play: a first deal won the way the easy player wins it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exit_code = -1;
    std::string output;  // stdout and stderr together
};

// Starts the program with --headless --data-dir DIR --script FILE (plus extra flags) and waits for it. Scripts
// that are not about advertising run without the house promotions, which would cover the table between games.
RunResult RunGame(const std::filesystem::path& data_dir, const std::vector<std::string>& script,
                  const std::vector<std::string>& extra_flags = {}, bool promotions = false);

// Starts the program with exactly these flags (no --headless added) and waits for it.
RunResult RunProgram(const std::vector<std::string>& flags, const std::filesystem::path& log_file);

// A player's first game opens the rules pages over the table: these lines wait for them, give them the second
// their opening takes, and close them.
inline const std::vector<std::string> kCloseRulesPages = {
    "until tutorial_scene/main_canvas/root/title_background/close_button 20", "wait 1",
    "tap tutorial_scene/main_canvas/root/title_background/close_button"};

// A win that completes a daily mission opens the missions screen, which fills the bar and opens a reward
// box: these lines collect the box and close the screen.
inline const std::vector<std::string> kPassMissionReward = {
    "until daily_mission_reward_scene/main_canvas/root/sure_button 20", "wait 0.5",
    "tap daily_mission_reward_scene/main_canvas/root/sure_button", "wait 1",
    "tap daily_mission_scene/main_canvas/root/title_background/close_button"};

// The coins the record's completed missions opened from the reward boxes of the shipped mission table.
int MissionBoxCoins(const std::vector<int>& mission_targets, const std::vector<int>& mission_views);

// The 52 numbers of a scripted first deal ("normal_hand_mode/1.json").
std::vector<int> ReadFirstDeal(int index);

// Script lines that play the deal as the easy player does, one action at a time: drags for moves, taps on
// the stock for draws. Empty when the easy player does not win it.
std::vector<std::string> EasyWinLines(const std::vector<int>& deal);

// The first move of the easy player as a drag, with the pile the card leaves and the pile it joins.
struct FirstMove {
    int poker_number = 0;
    std::string from, to;
    std::string line;
};
FirstMove EasyFirstMove(const std::vector<int>& deal);

}  // namespace e2e
