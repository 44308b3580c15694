// The shipped level files read the way the game reads them, and a random sample of each pool proven again:
// the solver wins it and the real board confirms that win, so a damaged file fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

#include "assist/SolutionHelper.h"
#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/random/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "solver/Solver.h"
#include "tools/checker/BoardChecker.h"

namespace cardeloom {
namespace {

namespace fs = std::filesystem;

// Deals re-proven per pool and run; sanitizer and debug builds replay far slower and take fewer.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kSample = 50;
#else
constexpr int kSample = 10;
#endif
constexpr uint64_t kNodeLimit = 2'000'000;  // well above the limit the files were made with

// Which deals a run samples: fixed by CARDELOOM_SAMPLE_SEED when given, else new each run and printed,
// so that over many runs every line gets its turn and a failing sample can be repeated.
uint64_t SampleSeed() {
    static const uint64_t seed = [] {
        if (const char* env = std::getenv("CARDELOOM_SAMPLE_SEED")) return uint64_t(std::strtoull(env, nullptr, 10));
        return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    }();
    return seed;
}

// Lines re-proven per pool: kSample, or CARDELOOM_SAMPLE_SIZE when given (a large one re-proves every line).
size_t SampleSize() {
    if (const char* env = std::getenv("CARDELOOM_SAMPLE_SIZE")) return size_t(std::strtoull(env, nullptr, 10));
    return size_t(kSample);
}

// Loads every file under the levels folder into a package named as the shipped one and runs the game's
// own loading routine over it; afterwards the pools hold the shipped lines.
class ShippedDealsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        engine::Resources::Clear();
        GameData::Unload();
        {
            engine::testing::Harness h;
            engine::AssetBundleWriter w("local.assetbundle");
            const fs::path root = CARDELOOM_SOURCE_DIR;
            for (auto& entry : fs::recursive_directory_iterator(root / "assets/builds/local/levels")) {
                if (!entry.is_regular_file()) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                w.Add(fs::relative(entry.path(), root).generic_string(),
                      std::string(std::istreambuf_iterator<char>(in), {}));
            }
            ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(w.Write()));
            auto* runner = h.world().CreateNode("catalogue_runner")->AddComponent<engine::Component>();
            uint64_t id = runner->StartRoutine(SolutionHelper::StartInitialized());
            ASSERT_TRUE(h.RunUntil([&] { return !runner->IsRoutineRunning(id); }, 60));
            scripted_.clear();
            for (bool three : {false, true})
                for (int game = 0; game < 3; ++game) {
                    (three ? GameData::Get().three_play_count : GameData::Get().normal_play_count) = game;
                    auto list = SolutionHelper::TutorialSolitaireStart(three);
                    ASSERT_TRUE(list) << (three ? "draw three" : "draw one") << " game " << game + 1;
                    scripted_.push_back({three, *list});
                }
        }
        engine::AssetBundle::UnloadAllAssetBundles(true);
        GameData::Unload();
        engine::PlayerPrefs::Close();
    }

    // Proves one list again with the solver and then on the board; returns what failed, empty when won.
    std::string Reprove(BoardChecker& checker, const std::vector<int>& list, bool draw_three) {
        solver::Deck deck;
        std::copy(list.begin(), list.end(), deck.begin());
        auto result = search_.Solve(solver::DealPosition(deck, draw_three));
        if (result.outcome != solver::Outcome::Win)
            return std::string("the solver answers ") + solver::ToString(result.outcome);
        BoardCheck check = checker.Check(deck, draw_three, result.moves);
        return check.won ? "" : "the board refuses the win: " + check.fault;
    }

    void ReprovePool(const std::vector<std::string>& pool, bool normal_line, bool draw_three, size_t minimum) {
        ASSERT_GE(pool.size(), minimum);
        // Every line must at least read as a deal; the sample below is proven in full.
        for (size_t i = 0; i < pool.size(); ++i) {
            bool read = normal_line ? SolutionHelper::ParseNormalLine(pool[i]).has_value()
                                    : SolutionHelper::ParseSolitaireLine(pool[i]).has_value();
            ASSERT_TRUE(read) << "line " << i + 1 << " of the pool is no deal: " << pool[i];
        }
        engine::Random random(SampleSeed() + minimum + uint64_t(draw_three));
        std::set<size_t> picked;
        const size_t sample = std::min(pool.size(), SampleSize());
        while (picked.size() < sample) picked.insert(size_t(random.Below(pool.size())));
        BoardChecker checker;
        for (size_t index : picked) {
            const std::string& line = pool[index];
            auto list = normal_line ? SolutionHelper::ParseNormalLine(line) : SolutionHelper::ParseSolitaireLine(line);
            ASSERT_TRUE(list) << "line " << index + 1 << " of the pool is no deal: " << line;
            EXPECT_EQ(Reprove(checker, *list, draw_three), "") << "line " << index + 1 << ": " << line;
        }
        std::cout << sample << " of " << pool.size() << " lines re-proven (sample seed " << SampleSeed()
                  << "; CARDELOOM_SAMPLE_SEED repeats it)\n";
    }

    solver::Solver search_{solver::LevelFileOptions(kNodeLimit)};
    std::vector<std::pair<bool, std::vector<int>>> scripted_;
};

TEST_F(ShippedDealsTest, DrawOneSampleIsWonOnTheBoard) {
    ReprovePool(SolutionHelper::normal_solitaire_datas, true, false, 5000);
}

TEST_F(ShippedDealsTest, DrawThreeSampleIsWonOnTheBoard) {
    ReprovePool(SolutionHelper::three_solitaire_datas, false, true, 5000);
}

TEST_F(ShippedDealsTest, DailySampleIsWonOnTheBoardInDrawOne) {
    ReprovePool(SolutionHelper::daily_solitaire_datas, false, false, 3650);
}

TEST_F(ShippedDealsTest, ScriptedFirstDealsAreWonOnTheBoardInTheirMode) {
    BoardChecker checker;
    for (auto& [three, list] : scripted_)
        EXPECT_EQ(Reprove(checker, list, three), "") << (three ? "draw three" : "draw one");
}

}  // namespace
}  // namespace cardeloom
