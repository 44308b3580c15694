// levelgen: makes the shipped level files from a seed; every deal is proven winnable by the solver.
// Run once by hand from the repository root (the build never runs it):
//   build-solver/tools/levelgen --seed 7301 --out assets/builds/local/levels --state build-levelgen
// It prints progress, keeps its state in --state so a rerun continues, and a seed gives the same bytes.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "levelgen/EasyPlayer.h"
#include "levelgen/LevelFiles.h"
#include "solver/Solver.h"

namespace {

using levelgen::Pool;

// The defaults, each of which a flag can replace. The seed, the node limit and a pool's count are
// part of its state header, so changing one of them starts that pool over. The thread count is
// not, since it does not affect which deals are taken; 0 or less means one per hardware thread.
struct Config {
    uint64_t seed = 7301;
    std::string out = "assets/builds/local/levels";
    std::string state = "build-levelgen";
    int normal = 5000;
    int three = 5000;
    int daily = 3650;
    int threads = 0;
    uint64_t node_limit = 300'000;
};

// Deal streams: each pool and each scripted set draws from its own sequence of seeds.
enum Stream : uint64_t { kNormalStream = 1, kThreeStream = 2, kDailyStream = 3, kScriptedStream = 4 };

// Each call makes its own generator from the three numbers, so a deal depends on nothing dealt
// before it. That lets the workers take indexes in any order and lets GeneratePool deal an
// accepted index again instead of keeping the deck.
solver::Deck DealAt(uint64_t seed, uint64_t stream, uint64_t index) {
    solver::Random random(solver::MixSeed(seed, stream, index));
    return solver::ShuffledDeck(random);
}

// The lines stand in the order of their deal indexes, and next must always match them: every index
// below it has been decided, so a rerun never looks at it again.
struct Progress {
    uint64_t next = 0;  // first deal index not yet looked at
    int easy = 0;
    std::vector<std::string> lines;
};

// Names the inputs that decide which deals are accepted. The total is among them because the easy
// quota is worked out from it. LoadProgress compares the whole line as text, so a change in its
// wording also discards saved states.
std::string Header(const Config& config, Pool pool, int total) {
    return "levelgen solver=" + std::to_string(solver::kSolverRevision) + " seed=" + std::to_string(config.seed) +
           " limit=" + std::to_string(config.node_limit) + " pool=" + std::to_string(static_cast<int>(pool)) +
           " total=" + std::to_string(total);
}

// The state file: the header, the next index, then the accepted lines.
Progress LoadProgress(const std::string& path, const std::string& header) {
    Progress progress;
    auto text = levelgen::ReadText(path);
    if (!text) return progress;
    std::vector<std::string> rows;
    size_t start = 0;
    // Stepping past each line feed means that the one ending the file adds no empty row, which
    // would otherwise count as an accepted deal.
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        rows.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    // A missing, short or foreign state is no error: the pool starts from index 0 and the next
    // save overwrites the file.
    if (rows.size() < 2 || rows[0] != header) {
        std::printf("state %s belongs to another run; starting over\n", path.c_str());
        return progress;
    }
    progress.next = std::strtoull(rows[1].c_str(), nullptr, 10);
    progress.lines.assign(rows.begin() + 2, rows.end());
    // The easy count is not stored but rebuilt from the flag that starts a draw-one line.
    // Searching backwards from position 0 can match only at the start.
    for (const auto& line : progress.lines) progress.easy += line.rfind("1,", 0) == 0;
    return progress;
}

// Rewrites the whole file each time. A failed write is only reported, since the run itself needs
// nothing from the file; only the chance to continue later is lost.
void SaveProgress(const std::string& path, const std::string& header, const Progress& progress) {
    std::string text = header + "\n" + std::to_string(progress.next) + "\n";
    for (const auto& line : progress.lines) text += line + "\n";
    if (!levelgen::WriteText(path, text)) std::printf("could not write state %s\n", path.c_str());
}

// solved means that the deal was given to the solver, not that a win was found. It stays false for
// a deal skipped because its kind was already full, and won has a meaning only when it is set.
struct Verdict {
    bool easy = false;
    bool solved = false;
    bool won = false;
};

// Keeps one solver per thread from batch to batch, so no solver is ever used by two threads at
// once.
class Workers {
public:
    Workers(int count, uint64_t node_limit) {
        for (int i = 0; i < count; ++i)
            solvers_.push_back(std::make_unique<solver::Solver>(solver::LevelFileOptions(node_limit)));
    }

    // Calls job(i, solver) once for each i below jobs, from several threads at once and in no
    // fixed order. A job may therefore write only to what belongs to its own index.
    template <class Job>
    void Run(size_t jobs, Job job) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> threads;
        for (auto& s : solvers_) {
            // Copied into the thread by value, because the loop variable has moved on by the time
            // the thread reads it.
            solver::Solver* mine = s.get();
            threads.emplace_back([&, mine] {
                for (size_t i = next++; i < jobs; i = next++) job(i, *mine);
            });
        }
        // The threads use next and job from this stack frame, so they must all end before it does.
        // The caller can then read the results without a lock.
        for (auto& t : threads) t.join();
    }

private:
    std::vector<std::unique_ptr<solver::Solver>> solvers_;
};

// Tries deals in batches until the pool is full: the workers judge a batch in parallel, then this
// thread alone accepts deals in index order. Thread timing thus cannot change the files, and a
// continued run picks the same deals as an unbroken one.
bool GeneratePool(const Config& config, Workers& workers, Pool pool, int total) {
    const char* name = pool == Pool::Normal ? "normal" : pool == Pool::Three ? "three" : "daily";
    const uint64_t stream = pool == Pool::Normal ? kNormalStream : pool == Pool::Three ? kThreeStream : kDailyStream;
    const bool draw_three = pool == Pool::Three;
    // About a third of the normal pool is easy: for 5000 deals, 5001 / 3 gives 1667 easy and 3333
    // others. The other pools carry no flag and have no quota.
    const int easy_quota = pool == Pool::Normal ? (total + 1) / 3 : 0;
    const std::string header = Header(config, pool, total);
    const std::string state_path = config.state + "/" + name + ".state";
    Progress progress = LoadProgress(state_path, header);
    const auto started = std::chrono::steady_clock::now();
    constexpr size_t kBatch = 512;
    while (static_cast<int>(progress.lines.size()) < total) {
        // The room left when the batch starts. The workers only read these two numbers and
        // progress, which stays unchanged until Run returns.
        const int easy_open = easy_quota - progress.easy;
        const int hard_open = (total - easy_quota) - (static_cast<int>(progress.lines.size()) - progress.easy);
        std::vector<Verdict> verdicts(kBatch);
        workers.Run(kBatch, [&](size_t i, solver::Solver& solver) {
            const solver::Deck deck = DealAt(config.seed, stream, progress.next + i);
            Verdict& v = verdicts[i];
            if (pool == Pool::Normal) {
                // The easy player goes first because its result decides the kind, and a deal of a
                // full kind can then skip the solver.
                v.easy = levelgen::PlayEasy(deck, false).won;
                if ((v.easy && easy_open <= 0) || (!v.easy && hard_open <= 0)) return;
            }
            v.solved = true;
            v.won = solver.Solve(solver::DealPosition(deck, draw_three)).outcome == solver::Outcome::Win;
        });
        for (size_t i = 0; i < kBatch && static_cast<int>(progress.lines.size()) < total; ++i) {
            const Verdict& v = verdicts[i];
            const uint64_t index = progress.next + i;
            if (!v.solved || !v.won) continue;
            const int hard = static_cast<int>(progress.lines.size()) - progress.easy;
            // Checked again because a kind can fill up within the batch: with room for 3 easy
            // deals and 10 winnable ones found, only the first 3 are kept.
            if (pool == Pool::Normal && (v.easy ? progress.easy >= easy_quota : hard >= total - easy_quota)) continue;
            progress.lines.push_back(levelgen::PoolLine(pool, DealAt(config.seed, stream, index), v.easy));
            progress.easy += v.easy;
            // Stops right after the last accepted deal rather than at the end of the batch, so
            // next also tells how many deals were needed.
            if (static_cast<int>(progress.lines.size()) == total) progress.next = index + 1;
        }
        if (static_cast<int>(progress.lines.size()) < total) progress.next += kBatch;
        // Saved only once next and the lines agree. An interrupted run loses at most the current
        // batch, which is then judged again with the same result.
        SaveProgress(state_path, header, progress);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s: %zu/%d deals (easy %d) from %llu tried, %.1f s\n", name, progress.lines.size(), total,
                    progress.easy, static_cast<unsigned long long>(progress.next), seconds);
        std::fflush(stdout);
    }
    const int files = levelgen::WritePool(config.out, pool, progress.lines);
    std::printf("%s: wrote %d files\n", name, files);
    return files > 0;
}

// A first deal teaches: the easy player wins it, its first action is a move rather than a draw,
// and its first eight actions show a move between columns, a card going home and a draw.
bool GoodFirstDeal(const levelgen::EasyGame& game) {
    // The lower bound also protects the loop below, which reads the first eight actions.
    if (!game.won || game.actions.size() < 8 || game.actions.size() > 160) return false;
    if (game.actions[0].kind != levelgen::EasyAction::Kind::Hint) return false;
    bool column = false, home = false, draw = false;
    for (size_t i = 0; i < 8; ++i) {
        const auto& a = game.actions[i];
        if (a.kind == levelgen::EasyAction::Kind::Draw) draw = true;
        if (a.kind != levelgen::EasyAction::Kind::Hint) continue;
        // A move from a column to a foundation counts as going home only, so the three flags need
        // three separate actions.
        if (a.hint.to == cardeloom::HintPile::Foundation) home = true;
        if (a.hint.from == cardeloom::HintPile::Column && a.hint.to == cardeloom::HintPile::Column) column = true;
    }
    return column && home && draw;
}

bool GenerateScripted(const Config& config, bool draw_three) {
    solver::Solver solver(solver::LevelFileOptions(config.node_limit));
    std::vector<std::pair<size_t, solver::Deck>> chosen;
    // Gives stream 4 for draw-one and 5 for draw-three, so a new stream must not take 5 although
    // the enum does not list it.
    const uint64_t stream = kScriptedStream + (draw_three ? 1 : 0);
    // Gives up after a million deals. Nothing is saved here, so every run searches again from
    // index 0 and finds the same three.
    for (uint64_t index = 0; chosen.size() < 3 && index < 1'000'000; ++index) {
        const solver::Deck deck = DealAt(config.seed, stream, index);
        const auto game = levelgen::PlayEasy(deck, draw_three);
        if (!GoodFirstDeal(game)) continue;
        if (solver.Solve(solver::DealPosition(deck, draw_three)).outcome != solver::Outcome::Win) continue;
        // The number of actions is kept for the sort, which leaves equal lengths in index order
        // and so keeps the file numbering repeatable.
        chosen.emplace_back(game.actions.size(), deck);
    }
    if (chosen.size() < 3) return false;
    // The shortest game comes first.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int n = 0; n < 3; ++n) {
        const std::string path = config.out + "/" + levelgen::ScriptedFileName(draw_three, n + 1);
        if (!levelgen::WriteText(path, levelgen::ScriptedJson(chosen[n].second))) return false;
        std::printf("scripted %s (%zu easy actions)\n", path.c_str(), chosen[n].first);
    }
    return true;
}

// Moves i on to the value only when the flag matches and a value follows. A flag at the very end
// therefore matches nothing and leads to the usage text.
bool ReadFlag(int argc, char** argv, int& i, const char* flag, std::string& value) {
    if (std::string(argv[i]) != flag || i + 1 >= argc) return false;
    value = argv[++i];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    for (int i = 1; i < argc; ++i) {
        std::string value;
        if (ReadFlag(argc, argv, i, "--seed", value)) config.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (ReadFlag(argc, argv, i, "--out", value)) config.out = value;
        else if (ReadFlag(argc, argv, i, "--state", value)) config.state = value;
        else if (ReadFlag(argc, argv, i, "--normal", value)) config.normal = std::atoi(value.c_str());
        else if (ReadFlag(argc, argv, i, "--three", value)) config.three = std::atoi(value.c_str());
        else if (ReadFlag(argc, argv, i, "--daily", value)) config.daily = std::atoi(value.c_str());
        else if (ReadFlag(argc, argv, i, "--threads", value)) config.threads = std::atoi(value.c_str());
        else if (ReadFlag(argc, argv, i, "--node-limit", value))
            config.node_limit = std::strtoull(value.c_str(), nullptr, 10);
        else {
            std::printf(
                "usage: levelgen [--seed N] [--out DIR] [--state DIR] [--normal N] [--three N] [--daily N]\n"
                "                [--threads N] [--node-limit N]\n");
            return std::string(argv[i]) == "--help" ? 0 : 2;
        }
    }
    // This also catches a count that is not a number, which atoi turns into 0.
    if (config.normal < 1 || config.three < 1 || config.daily < 1) {
        std::printf("every pool needs at least one deal\n");
        return 2;
    }
    // The system may report 0 when it does not know its thread count, and without a worker
    // GeneratePool would loop forever.
    if (config.threads <= 0) config.threads = std::max(1u, std::thread::hardware_concurrency());
    std::filesystem::create_directories(config.state);
    std::filesystem::create_directories(config.out);
    Workers workers(config.threads, config.node_limit);
    // The first failure stops everything after it. Pools already finished keep their state, so a
    // rerun only writes their files again.
    bool ok = GenerateScripted(config, false) && GenerateScripted(config, true);
    ok = ok && GeneratePool(config, workers, Pool::Normal, config.normal);
    ok = ok && GeneratePool(config, workers, Pool::Three, config.three);
    ok = ok && GeneratePool(config, workers, Pool::Daily, config.daily);
    std::printf(ok ? "levelgen: done\n" : "levelgen: failed\n");
    return ok ? 0 : 1;
}
