// The program runs as a child process with its output captured in a file beside the data folder.
#include "e2e/GameRun.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "levelgen/EasyPlayer.h"
#include "rewards/DailyMissionHelper.h"

#ifndef CARDELOOM_EXE
#error "CARDELOOM_EXE names the program under test"
#endif
#ifndef CARDELOOM_SOURCE_DIR
#error "CARDELOOM_SOURCE_DIR names the source tree"
#endif

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Wraps one argument in single quotes so the shell takes spaces and special characters literally.
// A single quote inside closes the quoting, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Turns a solver pile into the object path used in script lines: Column with index 3 gives
// normal_pokers/normal_stack_3. The waste has a single path, so its index is ignored.
std::string PilePath(cardeloom::HintPile pile, int index) {
    switch (pile) {
        case cardeloom::HintPile::Column: return "normal_pokers/normal_stack_" + std::to_string(index);
        case cardeloom::HintPile::Foundation: return "collect_layouts/collect_stack_" + std::to_string(index);
        case cardeloom::HintPile::Waste: return "next_layouts/next_open_pokers";
    }
    return "";
}

const char* kStock = "tap top:next_layouts/next_hide_pokers";

}  // namespace

// Writes the script and the log as siblings of data_dir, with .script and .log added to its name.
// The data folder itself is not cleared, so a second call with the same folder continues from what
// the first run stored, while its script and log are overwritten.
RunResult RunGame(const fs::path& data_dir, const std::vector<std::string>& script,
                  const std::vector<std::string>& extra_flags, bool promotions) {
    fs::create_directories(data_dir.parent_path());
    fs::path script_file = data_dir.string() + ".script";
    fs::path log_file = data_dir.string() + ".log";
    {
        // The inner block closes the stream, so the whole script is on disk before the program
        // starts.
        std::ofstream out(script_file);
        for (auto& l : script) out << l << "\n";
    }
    std::vector<std::string> flags = {"--headless",        "--seed", "7", "--data-dir", data_dir.string(), "--script",
                                      script_file.string()};
    flags.insert(flags.end(), extra_flags.begin(), extra_flags.end());
    if (!promotions) flags.push_back("--no-promotions");
    return RunProgram(flags, log_file);
}

// Blocks until the program ends, because std::system waits for it, and only then reads the log
// back as the output.
RunResult RunProgram(const std::vector<std::string>& flags, const fs::path& log_file) {
    // The phone's program plays the same runs with CARDELOOM_EXE naming it (see CMakeLists.txt).
    const char* program = std::getenv("CARDELOOM_EXE");
    // A variable that is set but empty counts as unset and falls back to the path compiled in.
    std::string cmd = Quote(program && *program ? program : CARDELOOM_EXE);
    for (auto& f : flags) cmd += " " + Quote(f);
    // The order matters: stderr joins stdout only after stdout points at the log, so both land in
    // it.
    cmd += " > " + Quote(log_file.string()) + " 2>&1";
    RunResult r;
    int status = std::system(cmd.c_str());
    // When the shell did not exit normally the result is -1, which cannot be mistaken for success.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log_file);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    return r;
}

// Each mission whose views reach its target adds the same number of points, and every box whose
// threshold is within the total pays. If a mission gave 10 points, two finished ones would open
// the boxes at 10 and at 20, but not one at 30.
int MissionBoxCoins(const std::vector<int>& mission_targets, const std::vector<int>& mission_views) {
    std::ifstream in(fs::path(CARDELOOM_SOURCE_DIR) / "assets/builds/config/mission_config.csv");
    std::stringstream text;
    text << in.rdbuf();
    auto table = cardeloom::DailyMissionHelper::ReadTable(text.str());
    if (!table) return 0;
    int points = 0;
    for (size_t i = 0; i < mission_targets.size() && i < mission_views.size(); ++i)
        points += mission_views[i] >= mission_targets[i] ? table->mission_reward_number : 0;
    int coins = 0;
    for (const auto& box : table->rewards) coins += box.mission_number <= points ? box.booster_coins : 0;
    return coins;
}

std::vector<int> ReadFirstDeal(int index) {
    fs::path file = fs::path(CARDELOOM_SOURCE_DIR) / "assets/builds/local/levels/normal_hand_mode" /
                    (std::to_string(index) + ".json");
    std::ifstream in(file);
    std::vector<int> deal;
    // The entries are JSON strings holding numbers, hence the stoi. A file that cannot be opened
    // makes the parse throw.
    for (auto& v : nlohmann::json::parse(in)) deal.push_back(std::stoi(v.get<std::string>()));
    return deal;
}

namespace {
solver::Deck ToDeck(const std::vector<int>& deal) {
    // Starts zeroed, so a short or empty deal leaves zeros at the end; numbers beyond the deck
    // size are dropped.
    solver::Deck deck{};
    for (size_t i = 0; i < deck.size() && i < deal.size(); ++i) deck[i] = deal[i];
    return deck;
}

// A card going home is tapped, which sends it to the foundation that takes it; a move onto a column is a
// drag onto that column's top card.
std::string MoveLine(const cardeloom::Hint& h) {
    if (h.to == cardeloom::HintPile::Foundation) return "tap-card " + std::to_string(h.poker_number);
    return "drag-card " + std::to_string(h.poker_number) + " top:" + PilePath(h.to, h.to_index);
}
}  // namespace

// Plays the deal in memory first and translates each action into script lines, so they fit only a
// run that deals these same cards. An empty result means the deal was not won.
std::vector<std::string> EasyWinLines(const std::vector<int>& deal) {
    levelgen::EasyGame game = levelgen::PlayEasy(ToDeck(deal), false);
    if (!game.won) return {};
    std::vector<std::string> lines;
    for (auto& a : game.actions) {
        // An action that is not a hint becomes a tap on the stock.
        bool move = a.kind == levelgen::EasyAction::Kind::Hint;
        lines.push_back(move ? MoveLine(a.hint) : kStock);
        // The pause comes before the position check below, giving the card time to arrive.
        lines.push_back("wait 0.6");
        // A move that went astray fails the run here rather than many moves later.
        if (move && a.hint.to == cardeloom::HintPile::Column)
            lines.push_back("expect-card " + std::to_string(a.hint.poker_number) + " " +
                            PilePath(a.hint.to, a.hint.to_index));
    }
    return lines;
}

FirstMove EasyFirstMove(const std::vector<int>& deal) {
    levelgen::EasyGame game = levelgen::PlayEasy(ToDeck(deal), false);
    FirstMove m;
    // With no action, or when the play opens on the stock, the default FirstMove is returned; the
    // caller detects this by a poker_number of 0.
    if (game.actions.empty() || game.actions.front().kind != levelgen::EasyAction::Kind::Hint) return m;
    const cardeloom::Hint& h = game.actions.front().hint;
    m.poker_number = h.poker_number;
    m.from = PilePath(h.from, h.from_index);
    m.to = PilePath(h.to, h.to_index);
    m.line = MoveLine(h);
    return m;
}

}  // namespace e2e
