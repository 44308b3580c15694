// Reading the shipped deals, playing them with the robot on a headless board, and the summary lines.
#include "assist/RobotBatch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "assist/AssistBoard.h"
#include "assist/RobotPlayer.h"
#include "assist/TableAssists.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessPlatform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "framework/StringExtension.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/PlayTableBuilder.h"
#include "table/SolitaireBoard.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"
#include "table/TimingSystem.h"

namespace cardeloom {

namespace {

// Serves both as the asset name inside the bundle and as the path below the source folder.
constexpr const char* kLevels = "assets/builds/local/levels/";
constexpr double kGameLimit = 1800;  // seconds of play after which a game that goes round in circles is lost

// A file that cannot be opened gives the same empty string as an empty file, and ReadLevelFile
// treats both as not found in the source folder.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped data folders to look in: the one named by CARDELOOM_DATA, then the build's beside the program.
std::vector<std::filesystem::path> DataDirs() {
    // The order is the priority, since ReadLevelFile returns the first text it finds. A variable
    // that is set but empty is ignored.
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("CARDELOOM_DATA"); env && *env) dirs.emplace_back(env);
    std::error_code ec;
    // The error_code form does not throw when the link cannot be read; the list then holds at most
    // the folder from the environment.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        dirs.push_back(exe.parent_path() / "data");
        dirs.push_back(exe.parent_path().parent_path() / "data");
    }
    return dirs;
}

// Both flags are needed: a game that stopped without being completed is not finished in this
// sense, and Play hears of it through the result callback.
bool Finished(const SolitaireBoard& board) { return !board.solitaire_playing && board.solitaire_completed; }

// Nothing left to do: no hint, and nothing to draw or turn over.
bool Stuck(const SolitaireBoard& board) {
    // A card in the stock or waste still counts as something to do, even if drawing only goes
    // round. Such deals are ended by the robot's GiveUp or by kGameLimit.
    return board.next_hide_stack->current_pokers.empty() && board.next_open_stack->current_pokers.empty() &&
           AssistBoard::FindMoves(board).empty();
}

}  // namespace

// Adds raw sums, so the averages of a total weigh every game equally instead of averaging the
// averages.
void RobotTally::Add(const RobotTally& other) {
    games += other.games;
    wins += other.wins;
    moves += other.moves;
    seconds += other.seconds;
}

std::string RobotTally::Summary() const {
    // With no games the divisor is 1, so the line shows zeros instead of dividing by zero. 3 wins
    // in 8 games print as 37.5%.
    const double n = games > 0 ? double(games) : 1.0;
    return fmt::format("games {}, wins {}, win rate {:.1f}%, average moves {:.1f}, average play seconds {:.1f}", games,
                       wins, 100.0 * wins / n, double(moves) / n, double(seconds) / n);
}

std::vector<std::vector<int>> RobotBatch::ReadDeals(const std::string& text, bool with_flag, bool easy_only) {
    std::vector<std::vector<int>> deals;
    int line_number = 0;
    for (const std::string& raw : Corvinel::Helpers::StringExtension::Lines(text)) {
        // Counted before blank lines are skipped, so the number in the log is the line's place in
        // the text.
        ++line_number;
        std::string line = Corvinel::Helpers::StringExtension::Trim(raw);
        if (line.empty()) continue;
        auto cells = Corvinel::Helpers::StringExtension::Split(line, ',');
        const size_t want = with_flag ? 53 : 52;
        std::vector<int> numbers;
        bool ok = cells.size() == want;
        for (size_t i = 0; ok && i < cells.size(); ++i) {
            char* end = nullptr;
            long v = std::strtol(cells[i].c_str(), &end, 10);
            // The number must fill the whole cell, so "12a" fails. An empty cell needs its own
            // test, because there the end pointer also rests on the terminator. The first bad cell
            // ends the loop.
            ok = end && *end == '\0' && !cells[i].empty();
            numbers.push_back(int(v));
        }
        // The flag is cut off only from a line that parsed, since a bad one may have left no
        // numbers to step over.
        std::vector<int> deal(numbers.begin() + (with_flag && ok ? 1 : 0), numbers.end());
        if (ok) {
            // 52 different values within 1 to 52 are exactly one full deck, so no separate test
            // for missing cards is needed. Slot 0 stays unused, which lets a card number be the
            // index.
            std::vector<bool> seen(53, false);
            for (int n : deal) {
                ok = ok && n >= 1 && n <= 52 && !seen[size_t(n)];
                if (n >= 1 && n <= 52) seen[size_t(n)] = true;
            }
        }
        if (!ok) {
            engine::Log::Warning("level line {} is not a deal of 52 cards; skipped", line_number);
            continue;
        }
        // The flag is still the first of numbers, though no longer in deal. easy_only makes sense
        // only together with with_flag, which is how Run pairs them.
        if (easy_only && numbers.front() != 1) continue;
        deals.push_back(std::move(deal));
    }
    return deals;
}

std::string RobotBatch::ReadLevelFile(const std::string& file_name) {
    const std::string asset = std::string(kLevels) + file_name;
    for (const auto& dir : DataDirs()) {
        auto package = dir / "Cardeloom-Coins-GooglePlay" / "local.assetbundle";
        if (std::filesystem::exists(package)) {
            // A bundle that does not open, or that lacks the asset, only sends the search on to
            // the next folder.
            std::string error;
            if (auto bundle = engine::AssetBundle::Open(ReadFile(package), "local.assetbundle", &error))
                if (auto text = bundle->LoadAsset<engine::TextAsset>(asset)) return text->bytes;
        }
    }
#ifdef CARDELOOM_SOURCE_DIR
    if (std::string text = ReadFile(std::filesystem::path(CARDELOOM_SOURCE_DIR) / asset); !text.empty()) return text;
#endif
    return {};
}

// One scene and one board serve all the deals, so whatever a deal sets up must be undone at the
// end of its turn in the loop.
RobotTally RobotBatch::Play(const std::vector<std::vector<int>>& deals, bool three_hand_mode, double frame_time) {
    RobotTally tally;
    engine::Application app(std::make_unique<engine::HeadlessPlatform>(engine::DisplayInfo{1080, 1920}));
    app.SetFixedStep(frame_time);
    RegisterAssistComponents();
    engine::Node* scene = PlayTableBuilder::Build(app.world());
    SolitaireBoard* board = PlayTableBuilder::BoardOf(scene);
    app.Step();
    for (const auto& deal : deals) {
        TableRecord::Reset();
        auto record = TableRecord::Get();
        record.three_hand_mode_setting = three_hand_mode;
        record.fast_mode_setting = true;  // the game finishes by itself once every tableau card is face up
        record.auto_hint_setting = false;
        TableSound::ClearPlayed();
        std::vector<int> list = deal;
        bool lost = false;
        // Once set, lost stays set for this deal, whatever later results say. The robot's giving
        // up is meant to arrive here too, as a level that was not completed.
        board->StartBoard(scene, SolitaireStart(list), [&](SolitaireResult r) { lost = lost || !r.level_completed; });
        RobotPlayer::AddTo(board);
        const double start = engine::Time::time();
        while (!Finished(*board) && !lost) {
            if (engine::Time::time() - start > kGameLimit) break;
            // With nothing to do StartPlayRunning returns false, and the robot then skips GiveUp
            // and keeps waiting, so the loop has to end the deal itself.
            if (board->Available() && Stuck(*board)) break;
            // The victory animation is skipped as an impatient player would.
            if (board->skip_animation_background && board->skip_animation_background->activeInHierarchy())
                if (auto* skip = board->skip_animation_background->GetComponent<engine::Button>())
                    skip->onClick.Invoke();
            app.Step();
        }
        // Every way out of the loop is counted. Lost, stuck and timed-out deals add their moves
        // and seconds too, so the averages are not over wins alone.
        tally.games += 1;
        tally.wins += Finished(*board) ? 1 : 0;
        tally.moves += board->moves_system->PlayMoves();
        tally.seconds += board->timing_system->PlaySecond();
        // The robot and the running tweens go before the next StartBoard, so that nothing of this
        // deal acts on the next one.
        RobotPlayer::RemoveFrom(board);
        engine::TweenManager::Get().KillAll();
        app.Step();
    }
    TableRecord::Reset();
    return tally;
}

int RobotBatch::Run(int games, uint64_t seed, bool draw_three, std::FILE* out) {
    struct Kind {
        std::string name;
        std::string prefix;
        bool with_flag;
        bool easy_only;
        bool three;
    };
    std::vector<Kind> kinds;
    if (draw_three) kinds.push_back({"draw-three", "solitaire_three_data_", false, false, true});
    else {
        // The easy deals come from the same files as all the deals, so one deal can be played in
        // both kinds and count twice in the total.
        kinds.push_back({"draw-one easy", "solitaire_normal_data_", true, true, false});
        kinds.push_back({"draw-one all", "solitaire_normal_data_", true, false, false});
    }
    RobotTally total;
    for (const Kind& kind : kinds) {
        std::vector<std::vector<int>> pool;
        // Files are numbered from 1 and read until the first one without text, so a gap in the
        // numbering hides the files after it.
        for (int n = 1;; ++n) {
            std::string text = ReadLevelFile(kind.prefix + std::to_string(n) + ".csv");
            if (text.empty()) break;
            auto deals = ReadDeals(text, kind.with_flag, kind.easy_only);
            pool.insert(pool.end(), deals.begin(), deals.end());
        }
        if (pool.empty()) {
            std::fprintf(stderr, "cardeloom: no level files %s*.csv found (set CARDELOOM_DATA to the data folder)\n",
                         kind.prefix.c_str());
            return 1;
        }
        std::vector<size_t> order(pool.size());
        std::iota(order.begin(), order.end(), size_t{0});
        // Seeding anew for each kind keeps its choice independent of the other kinds. The order
        // std::shuffle makes from a seed may differ between standard libraries.
        std::mt19937_64 random(seed);
        std::shuffle(order.begin(), order.end(), random);
        std::vector<std::vector<int>> chosen;
        // No pool entry is picked twice. A pool of 3 with 5 games asked for plays 3, and the
        // summary divides by the games really played.
        for (size_t i = 0; i < order.size() && int(chosen.size()) < games; ++i) chosen.push_back(pool[order[i]]);
        RobotTally tally = Play(chosen, kind.three);
        std::fprintf(out, "robot %s: %s\n", kind.name.c_str(), tally.Summary().c_str());
        // Flushed so that this line is visible while the next kind is still being played.
        std::fflush(out);
        total.Add(tally);
    }
    std::fprintf(out, "robot total: %s\n", total.Summary().c_str());
    return 0;
}

}  // namespace cardeloom
