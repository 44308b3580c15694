// The shipped level files: exact formats, sizes, no repeats, the easy share, the easy flags, and a
// random sample of each pool re-proven by the solver and replayed under the independent rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "levelgen/EasyPlayer.h"
#include "levelgen/LevelFiles.h"
#include "solver/Solver.h"
#include "tools/Replayer.h"

namespace {

using levelgen::Pool;

// Tests the level files in the source tree twice over: as text, by format, size and repeats, and
// as deals, by solving and playing them. One table of pools drives both the format test and the
// random sample, while the scripted deals are read apart, by mode and number. Parsed lines are
// turned back into text and compared with the original, so a reader that is too lenient still
// shows up. The last test writes a pool of its own to a temporary directory and leaves the shipped
// files alone.
const std::string kLevels = std::string(CARDELOOM_SOURCE_DIR) + "/assets/builds/local/levels";

struct PoolCase {
    Pool pool;
    // Fewest lines the pool may hold, over all its files together.
    size_t minimum;
    const char* name;
};

const PoolCase kPools[] = {{Pool::Normal, 5000, "normal"}, {Pool::Three, 5000, "three"}, {Pool::Daily, 3650, "daily"}};

TEST(ShippedLevels, FilesHaveTheExactLineFormat) {
    for (const auto& c : kPools) {
        SCOPED_TRACE(c.name);
        int files = 0;
        // Numbering starts at 1 and the first unreadable file ends the loop, so the count covers
        // an unbroken run.
        for (int n = 1;; ++n) {
            const auto text = levelgen::ReadText(kLevels + "/" + levelgen::PoolFileName(c.pool, n));
            if (!text) break;
            ++files;
            ASSERT_FALSE(text->empty());
            // Without a closing line feed a file has one line more than it has line feeds, which
            // is what the size check below adds.
            EXPECT_NE(text->back(), '\n') << "file " << n << " ends with a line feed";
            EXPECT_EQ(text->find('\r'), std::string::npos);
            EXPECT_EQ(text->find("\n\n"), std::string::npos) << "file " << n << " has an empty line";
            EXPECT_LE(std::count(text->begin(), text->end(), '\n') + 1, levelgen::kLinesPerFile);
        }
        // The loop stopped at files + 1, so the probe for a gap looks one number further: after 5
        // files it asks for number 7.
        EXPECT_GT(files, 0);
        // Nothing after a gap would ever be loaded, so there must be no gap.
        EXPECT_FALSE(std::filesystem::exists(kLevels + "/" + levelgen::PoolFileName(c.pool, files + 2)));

        const auto lines = levelgen::ReadPool(kLevels, c.pool);
        EXPECT_GE(lines.size(), c.minimum);
        // Repeats are judged by the deal without its flag, so one deal listed as both easy and not
        // easy counts as repeated.
        std::set<std::string> decks;
        int easy = 0;
        for (const auto& line : lines) {
            if (c.pool == Pool::Normal) {
                ASSERT_TRUE(line.rfind("1,", 0) == 0 || line.rfind("0,", 0) == 0) << line;
            }
            const auto parsed = levelgen::ParsePoolLine(c.pool, line);
            ASSERT_TRUE(parsed) << line;
            EXPECT_EQ(levelgen::PoolLine(c.pool, parsed->deck, parsed->easy), line);  // canonical text
            easy += parsed->easy;
            EXPECT_TRUE(decks.insert(solver::FormatDeck(parsed->deck)).second) << "repeated deal " << line;
        }
        if (c.pool == Pool::Normal) {
            // Multiplying keeps the shares in whole numbers: of 5000 lines, 1251 to 1999 may be
            // easy.
            EXPECT_GT(easy * 4, static_cast<int>(lines.size()));      // over a quarter
            EXPECT_LT(easy * 5, static_cast<int>(lines.size()) * 2);  // under two fifths
        }
    }
}

TEST(ShippedLevels, ScriptedFirstDealsAreEasyJsonArrays) {
    for (bool draw_three : {false, true}) {
        for (int n = 1; n <= 3; ++n) {
            const std::string name = levelgen::ScriptedFileName(draw_three, n);
            SCOPED_TRACE(name);
            const auto text = levelgen::ReadText(kLevels + "/" + name);
            ASSERT_TRUE(text);
            const auto deck = levelgen::ParseScriptedJson(*text);
            ASSERT_TRUE(deck);
            // The comparison is byte for byte, so spacing and line ends count as well as the
            // cards.
            EXPECT_EQ(levelgen::ScriptedJson(*deck), *text);
            EXPECT_TRUE(levelgen::PlayEasy(*deck, draw_three).won);
        }
    }
}

// A damaged line, a wrong flag or a changed rule shows up here: 50 random lines of each pool are
// solved again, the way the files were made but with a limit well above theirs, and every win is replayed.
TEST(ShippedLevels, RandomSampleIsProvenWinnableAgain) {
    // Each run draws a new sample; the seed is recorded and traced so that a failing one can be
    // repeated.
    const unsigned seed = std::random_device{}();
    RecordProperty("sample_seed", static_cast<int>(seed));
    SCOPED_TRACE("sample seed " + std::to_string(seed));
    std::mt19937 random(seed);
    solver::Solver solver(solver::LevelFileOptions(2'000'000));
    for (const auto& c : kPools) {
        SCOPED_TRACE(c.name);
        const auto lines = levelgen::ReadPool(kLevels, c.pool);
        // The modulo below needs at least one line.
        ASSERT_FALSE(lines.empty());
        const bool draw_three = c.pool == Pool::Three;
        for (int i = 0; i < 50; ++i) {
            const std::string& line = lines[random() % lines.size()];
            const auto parsed = levelgen::ParsePoolLine(c.pool, line);
            ASSERT_TRUE(parsed) << line;
            const solver::Position position = solver::DealPosition(parsed->deck, draw_three);
            const auto result = solver.Solve(position);
            // Running out of nodes gives Unknown, which fails here just as a proven loss does.
            ASSERT_EQ(result.outcome, solver::Outcome::Win) << line;
            replay::Table table(position);
            EXPECT_EQ(table.PlayToWin(result.moves), "") << line;
            // The easy flag is checked only for the normal pool, and against draw-one play.
            if (c.pool == Pool::Normal) {
                EXPECT_EQ(levelgen::PlayEasy(parsed->deck, false).won, parsed->easy) << line;
            }
        }
    }
}

TEST(LevelFiles, PoolsSplitIntoFilesOfAThousandLines) {
    const std::string dir = testing::TempDir() + "/levelfiles_test";
    std::filesystem::remove_all(dir);
    solver::Deck deck{};
    for (int i = 0; i < 52; ++i) deck[i] = i + 1;
    // 2001 lines split into 1000, 1000 and 1, so the third file holds a single line.
    std::vector<std::string> lines(2001, levelgen::PoolLine(Pool::Three, deck, false));
    // A leftover file 4 would follow file 3 without a gap and be read as part of the pool, so
    // writing a shorter pool has to remove it.
    ASSERT_TRUE(levelgen::WriteText(dir + "/" + levelgen::PoolFileName(Pool::Three, 4), "stale"));
    EXPECT_EQ(levelgen::WritePool(dir, Pool::Three, lines), 3);
    EXPECT_EQ(levelgen::ReadPool(dir, Pool::Three), lines);
    // The file names are spelled out here, so a change in the naming pattern fails even if writer
    // and reader agree on it.
    EXPECT_EQ(levelgen::ReadText(dir + "/solitaire_three_data_3.csv"), lines.back());
    EXPECT_FALSE(std::filesystem::exists(dir + "/solitaire_three_data_4.csv"));
    std::filesystem::remove_all(dir);
}

}  // namespace
