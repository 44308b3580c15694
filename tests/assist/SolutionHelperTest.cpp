// The deal catalogue over small level files shipped in an in-memory package: loading, easy selection and
// removal, the shuffled fallbacks, no repeats within a run, the daily index and record, scripted deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "assist/SolutionHelper.h"
#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "table/TableRecord.h"

namespace cardeloom {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// A deck told apart by k: the cards 1..52 rotated by k.
std::vector<int> Deck(int k) {
    // The card at place i is (i + k) % 52 + 1, so Deck(7) runs 8, 9, ..., 52, 1, ..., 7. For k
    // from 0 to 51 the decks differ in their first card, k + 1, which is enough to tell from a
    // dealt list which line it came from.
    std::vector<int> d(52);
    for (int i = 0; i < 52; ++i) d[size_t(i)] = (i + k) % 52 + 1;
    return d;
}
// Gives the 52 numbers with no easy flag in front, the form the three and daily files use. Lines
// for a normal file need "1," or "0," added by the caller.
std::string Line(int k) {
    std::string s;
    for (int n : Deck(k)) s += (s.empty() ? "" : ",") + std::to_string(n);
    return s;
}
// No newline follows the last line, so a level file built here also checks that its final line is
// read without one. An empty string after the first element becomes a blank line.
std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}
std::string Level(const char* kind, int n) {
    return "assets/builds/local/levels/solitaire_" + std::string(kind) + "_data_" + std::to_string(n) + ".csv";
}
// The deal list a record was built from, read back from its piles (the constructor reverses the list).
std::vector<int> DealtList(const SolitaireStart& s) {
    // The columns and then the hidden stock hold the list from its last number to its first, so
    // reversing the joined piles restores it. Open stock cards are not gathered, so a record that
    // had some would come back with fewer than 52 numbers.
    std::vector<int> reversed;
    for (auto& c : s.normal_pokers) reversed.insert(reversed.end(), c.begin(), c.end());
    reversed.insert(reversed.end(), s.next_hide_pokers.begin(), s.next_hide_pokers.end());
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}
// Takes a copy because it sorts. Comparing with 1..52 catches a wrong length, a repeated card and
// a missing one alike.
bool IsPermutation(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 1);
    return v == all;
}

class SolutionHelperTest : public ::testing::Test {
protected:
    // Preferences, resources, game data and the table record are global, so each test starts by
    // resetting them. The static pools of SolutionHelper are not touched here; a test gets its own
    // by running a loading routine.
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        engine::Resources::Clear();
        GameData::Unload();
        TableRecord::Reset();
        // A fixed seed makes the random picks and shuffles the same from run to run.
        engine::Random::SeedGlobal(1234);
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
        // Loading is a routine spread over frames and has to run on some component; this plain one
        // serves only as its host.
        runner = h.world().CreateNode("catalogue_runner")->AddComponent<engine::Component>();
    }
    void TearDown() override {
        // The level files of a finished test must not stay readable, since a later test may load
        // with no files shipped and expect empty pools.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        GameData::Unload();
        engine::PlayerPrefs::Close();
        engine::Log::SetCapture(false);
    }

    void Ship(const Files& files) {
        engine::AssetBundleWriter w("local.assetbundle");
        for (auto& [name, bytes] : files) w.Add(name, bytes);
        ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(w.Write()));
    }
    // Ships the files and runs the loading routine to its end.
    void Load(const Files& files) {
        Ship(files);
        LoadShipped();
    }
    void LoadShipped() {
        // The routine advances only while the harness runs frames, so the world is stepped until
        // it ends. A routine still running at the limit of 10 fails the assertion instead of
        // hanging the test.
        uint64_t id = runner->StartRoutine(SolutionHelper::StartInitialized());
        ASSERT_TRUE(h.RunUntil([&] { return !runner->IsRoutineRunning(id); }, 10));
    }
    GameData& Data() { return GameData::Get(); }

    engine::testing::Harness h;
    engine::Component* runner = nullptr;
};

TEST_F(SolutionHelperTest, PoolsReadNumberedFilesUpToTheFirstGapOneFilePerTwoFrames) {
    Ship({{Level("normal", 1), Join({"1," + Line(0), "0," + Line(1)})},
          {Level("normal", 2), "1," + Line(2)},
          {Level("normal", 4), "1," + Line(3)},  // after the gap: never read
          {Level("three", 1), Join({Line(4), Line(5) + "\r"})},
          {Level("daily", 1), Line(6)}});
    uint64_t id = runner->StartRoutine(SolutionHelper::StartInitialized());
    // One frame is enough for the first normal file, whose two lines are in the pool, but not for
    // the line of the second.
    h.RunFrames(1);
    EXPECT_EQ(SolutionHelper::normal_solitaire_datas.size(), 2u) << "the second file waits for later frames";
    ASSERT_TRUE(h.RunUntil([&] { return !runner->IsRoutineRunning(id); }, 10));
    EXPECT_EQ(SolutionHelper::normal_solitaire_datas,
              (std::vector<std::string>{"1," + Line(0), "0," + Line(1), "1," + Line(2)}));
    EXPECT_EQ(SolutionHelper::three_solitaire_datas.size(), 2u);
    EXPECT_EQ(SolutionHelper::daily_solitaire_datas, std::vector<std::string>{Line(6)});
    // A carriage return left on a line still reads as the same deal.
    EXPECT_EQ(SolutionHelper::ParseSolitaireLine(SolutionHelper::three_solitaire_datas[1]), Deck(5));

    // A new start rebuilds the pools rather than adding to them.
    SolutionHelper::normal_solitaire_datas.clear();
    LoadShipped();
    // The normal pool was emptied by hand and is back to 3 lines. The draw-three pool was left
    // full, so its 2 lines, not 4, show that loading replaces what was there.
    EXPECT_EQ(SolutionHelper::normal_solitaire_datas.size(), 3u);
    EXPECT_EQ(SolutionHelper::three_solitaire_datas.size(), 2u);
}

TEST_F(SolutionHelperTest, StartUpLoadsTheModesPoolFirstAndTheOthersLaterOrWhenADealWantsOneSooner) {
    Ship({{Level("normal", 1), "1," + Line(0)}, {Level("three", 1), Line(4)}, {Level("daily", 1), Line(6)}});
    // The draw-three setting decides which pool StartFirstPool reads, so it has to be set before
    // the routine starts.
    Data().three_hand_mode_setting = true;
    uint64_t id = runner->StartRoutine(SolutionHelper::StartFirstPool());
    ASSERT_TRUE(h.RunUntil([&] { return !runner->IsRoutineRunning(id); }, 10));
    EXPECT_EQ(SolutionHelper::three_solitaire_datas, std::vector<std::string>{Line(4)});
    EXPECT_TRUE(SolutionHelper::normal_solitaire_datas.empty() && SolutionHelper::daily_solitaire_datas.empty());
    // A daily deal before the rest is in reads its pool there and then, and deals what a full load would.
    EXPECT_EQ(DealtList(SolutionHelper::DailySolitaireStart(engine::DateTime(2020, 1, 2))), Deck(6));
    uint64_t rest = runner->StartRoutine(SolutionHelper::LoadOtherPools());
    ASSERT_TRUE(h.RunUntil([&] { return !runner->IsRoutineRunning(rest); }, 10));
    EXPECT_EQ(SolutionHelper::normal_solitaire_datas, std::vector<std::string>{"1," + Line(0)});
    // The daily pool was already filled by the deal above, so LoadOtherPools has to leave it
    // alone; reading it again on top would give two lines.
    EXPECT_EQ(SolutionHelper::daily_solitaire_datas, std::vector<std::string>{Line(6)}) << "read once";
    EXPECT_EQ(SolutionHelper::three_solitaire_datas, std::vector<std::string>{Line(4)});
}

TEST_F(SolutionHelperTest, EasyRequestsTakeOnlyEasyLinesThenTheWholePoolThenAShuffle) {
    Load({{Level("normal", 1), Join({"1," + Line(0), "0," + Line(1), "1," + Line(2)})}});
    Data().normal_play_count = 10;  // past any scripted deal
    Data().level_easy = true;
    // The pick among the easy lines is random, so the two deals are compared as a set. Each deal
    // takes its line out of the pool, which is why the second cannot repeat the first.
    std::set<std::vector<int>> easy{DealtList(SolutionHelper::RandomSolitaireStart()),
                                    DealtList(SolutionHelper::RandomSolitaireStart())};
    EXPECT_EQ(easy, (std::set<std::vector<int>>{Deck(0), Deck(2)}));
    EXPECT_EQ(SolutionHelper::normal_solitaire_datas, std::vector<std::string>{"0," + Line(1)});
    // The logged number counts the whole pool before the line is taken: 3 here, although only 2 of
    // the lines are easy.
    EXPECT_NE(engine::Log::Captured().find("在简单模式中随机新关卡！当前关卡数目 = 3"), std::string::npos);

    // No easy line left: the ordinary one is dealt rather than a shuffle.
    EXPECT_EQ(DealtList(SolutionHelper::RandomSolitaireStart()), Deck(1));
    EXPECT_TRUE(SolutionHelper::normal_solitaire_datas.empty());

    // An empty pool shuffles, whatever the easy flag says.
    auto a = DealtList(SolutionHelper::RandomSolitaireStart());
    auto b = DealtList(SolutionHelper::RandomSolitaireStart());
    EXPECT_TRUE(IsPermutation(a));
    EXPECT_TRUE(IsPermutation(b));
    // Two shuffles in a row must draw on the generator's progress, not start from the same state
    // again.
    EXPECT_NE(a, b);
}

TEST_F(SolutionHelperTest, AnOrdinaryRequestDrawsFromTheWholePool) {
    // The flag "x" does not make a line malformed: it is loaded and dealt like the others, as
    // Deck(2) below shows. With the easy setting off, the line flagged "1" is served as well.
    Load({{Level("normal", 1), Join({"0," + Line(0), "1," + Line(1), "x," + Line(2)})}});
    Data().normal_play_count = 10;
    Data().level_easy = false;
    std::set<std::vector<int>> dealt;
    for (int i = 0; i < 3; ++i) dealt.insert(DealtList(SolutionHelper::RandomSolitaireStart()));
    EXPECT_EQ(dealt, (std::set<std::vector<int>>{Deck(0), Deck(1), Deck(2)}));
    EXPECT_NE(engine::Log::Captured().find("在所有模式中随机新关卡！当前关卡数目 = 1"), std::string::npos);
}

TEST_F(SolutionHelperTest, DrawThreeDealsNeverRepeatWithinARunAndComeBackAfterARestart) {
    std::vector<std::string> lines;
    for (int k = 0; k < 12; ++k) lines.push_back(Line(k));
    Load({{Level("three", 1), Join(lines)}});
    Data().three_hand_mode_setting = true;
    Data().three_play_count = 10;
    std::set<std::vector<int>> dealt;
    for (int i = 0; i < 12; ++i) {
        SolitaireStart s = SolutionHelper::RandomSolitaireStart();
        EXPECT_TRUE(s.three_hand_mode_setting);
        EXPECT_FALSE(s.daily_challenges);
        dealt.insert(DealtList(s));
    }
    EXPECT_EQ(dealt.size(), 12u);
    // The set orders decks by their first card, so Deck(0), which starts with 1, comes first.
    EXPECT_EQ(*dealt.begin(), Deck(0));
    EXPECT_TRUE(SolutionHelper::three_solitaire_datas.empty());
    // The thirteenth request finds the pool empty and falls back to a shuffle instead of dealing a
    // line again.
    EXPECT_TRUE(IsPermutation(DealtList(SolutionHelper::RandomSolitaireStart())));

    // The package is still loaded, so running the loading routine again stands for a restart and
    // brings back the 12 dealt lines.
    LoadShipped();
    EXPECT_EQ(SolutionHelper::three_solitaire_datas.size(), 12u);
}

TEST_F(SolutionHelperTest, ALevelLineReadsFromItsEnd) {
    Load({{Level("three", 1), Line(7)}});
    Data().three_hand_mode_setting = true;
    Data().three_play_count = 10;
    SolitaireStart s = SolutionHelper::RandomSolitaireStart();
    auto deck = Deck(7);
    // Deck(7) is 8, 9, ..., 6, 7. The first column takes the last number, 7, and the columns use 1
    // + 2 + ... + 7 = 28 cards, which leaves the 24 of the stock.
    EXPECT_EQ(s.normal_pokers[0], std::vector<int>{deck[51]});
    EXPECT_EQ(s.normal_pokers[6].size(), 7u);
    ASSERT_EQ(s.next_hide_pokers.size(), 24u);
    // The stock is drawn from its back, so the 8 that opens the line is the first card turned.
    EXPECT_EQ(s.next_hide_pokers.back(), deck[0]) << "the line's first number is drawn first";
    EXPECT_TRUE(s.next_open_pokers.empty());
}

TEST_F(SolutionHelperTest, MalformedLinesAreDroppedWithALogLineAndTheNextLineDeals) {
    // The first line has three numbers after its flag, the second has 53 and the third is blank.
    // The blank one counts too, which makes the 3 dropped lines in the log.
    Load({{Level("normal", 1), Join({"1,1,2,3", "1," + Line(3) + ",7", "", "1," + Line(4)})},
          {Level("three", 1), "garbage"},
          {Level("daily", 1), "1,2,x"}});
    Data().normal_play_count = 10;
    Data().three_play_count = 10;
    Data().level_easy = true;
    // The bad lines are dropped while loading; the good one deals, then the empty pool gives a shuffle.
    EXPECT_EQ(SolutionHelper::normal_solitaire_datas, std::vector<std::string>{"1," + Line(4)});
    EXPECT_NE(engine::Log::Captured().find("3 lines are not deals and were dropped"), std::string::npos);
    auto a = DealtList(SolutionHelper::RandomSolitaireStart());
    auto b = DealtList(SolutionHelper::RandomSolitaireStart());
    EXPECT_EQ(a, Deck(4));
    EXPECT_TRUE(IsPermutation(b));
    EXPECT_TRUE(SolutionHelper::normal_solitaire_datas.empty());

    Data().three_hand_mode_setting = true;
    // The only lines of the draw-three and daily files were dropped as well, so both modes fall
    // back to a shuffle.
    EXPECT_TRUE(IsPermutation(DealtList(SolutionHelper::RandomSolitaireStart())));
    EXPECT_TRUE(IsPermutation(DealtList(SolutionHelper::DailySolitaireStart(engine::DateTime(2024, 5, 1)))));
}

// A huge file of malformed lines is read once, line by line: the pools keep only the deals, so no deal
// request ever walks past the broken lines again.
TEST_F(SolutionHelperTest, AHugeFileOfMalformedLinesLeavesOnlyItsDealsInThePool) {
    // Random bytes, so the package does not pack far below its unpacked size (which the reader refuses).
    std::string text;
    // A generator of its own, so building the text does not move the global one.
    engine::Random noise(7);
    for (int i = 0; i < 200'000; ++i) {
        // One line in a thousand is 600 commas and 8 letters, the rest are "1," and 8 letters.
        // This gives about 2.3 million bytes with many empty fields and many lines that look
        // flagged as easy.
        std::string line = i % 1000 ? "1," : std::string(600, ',');
        for (int k = 0; k < 8; ++k) line += char('a' + noise.Range(0, 26));
        text += line + "\n";
    }
    text += "1," + Line(9);
    // The draw-three text is cut at a million bytes, which falls five characters into a line,
    // after "1," and three letters. Line(8) is glued to that remainder, so its first number is no
    // longer a number and the file holds no deal.
    Load({{Level("normal", 1), text}, {Level("three", 1), text.substr(0, 1'000'000) + Line(8)}});
    EXPECT_EQ(SolutionHelper::normal_solitaire_datas, std::vector<std::string>{"1," + Line(9)});
    EXPECT_EQ(SolutionHelper::three_solitaire_datas.size(), 0u) << "the joined line is no deal";
    Data().normal_play_count = 10;
    EXPECT_EQ(DealtList(SolutionHelper::RandomSolitaireStart()), Deck(9));
}

TEST_F(SolutionHelperTest, DailyIndexCountsRoundedDaysFrom2020WithThePeriodOfThePool) {
    using engine::DateTime;
    struct Case {
        DateTime date;
        size_t pool;
        size_t index;
    };
    // Days are counted from 1 January 2020, rounded with halves to the even number, and taken
    // modulo the pool size. Half a day gives 0, but a day and a half gives 2. Earlier dates give 0
    // and do not wrap round. 2021 starts at 366 because 2020 is a leap year.
    const Case cases[] = {
        {DateTime(2019, 12, 31), 10, 0},         {DateTime(1990, 6, 1), 10, 0},
        {DateTime(2020, 1, 1), 10, 0},           {DateTime(2020, 1, 2), 10, 1},
        {DateTime(2020, 1, 11), 10, 0},          {DateTime(2020, 1, 12), 10, 1},
        {DateTime(2020, 1, 1, 12, 0, 0), 10, 0},  // half a day: to the even neighbour
        {DateTime(2020, 1, 2, 12, 0, 0), 10, 2}, {DateTime(2020, 1, 2, 11, 59, 0), 10, 1},
        {DateTime(2021, 1, 1), 3650, 366},       {DateTime(2030, 1, 1), 3650, 3653 % 3650},
    };
    for (auto& c : cases) EXPECT_EQ(SolutionHelper::DailyIndex(c.date, c.pool), c.index) << c.date.ToString();
}

TEST_F(SolutionHelperTest, ADailyRecordIsADrawOneChallengeOfItsDay) {
    Load({{Level("daily", 1), Join({Line(0), Line(1)})}, {Level("daily", 2), Line(2)}});
    // Draw-three is switched on in both the saved settings and the table record, to show that a
    // daily deal stays draw-one regardless.
    Data().three_hand_mode_setting = true;
    TableRecord::Get().three_hand_mode_setting = true;
    engine::DateTime day(2020, 1, 3, 18, 30, 0);  // 2.77 days: index 3 % 3 = 0
    SolitaireStart s = SolutionHelper::DailySolitaireStart(day);
    EXPECT_TRUE(s.daily_challenges);
    EXPECT_FALSE(s.three_hand_mode_setting);
    // The record keeps the time of day, although only the rounded day count chose the deal.
    EXPECT_EQ(s.daily_challenge_date, day);
    EXPECT_EQ(DealtList(s), Deck(0));
    EXPECT_EQ(DealtList(SolutionHelper::DailySolitaireStart(engine::DateTime(2019, 2, 2))), Deck(0));
    EXPECT_EQ(DealtList(SolutionHelper::DailySolitaireStart(engine::DateTime(2020, 1, 2))), Deck(1));
    // Day 5 gives 5 % 3 = 2, the line from the second file: the index runs on across files in the
    // order they were read.
    EXPECT_EQ(DealtList(SolutionHelper::DailySolitaireStart(engine::DateTime(2020, 1, 6))), Deck(2));
    EXPECT_EQ(SolutionHelper::daily_solitaire_datas.size(), 3u) << "the daily pool never shrinks";
}

TEST_F(SolutionHelperTest, AnEmptyDailyPoolStillGivesEachDayOneDeal) {
    LoadShipped();  // no level files at all
    SolitaireStart a = SolutionHelper::DailySolitaireStart(engine::DateTime(2024, 5, 1, 8, 0, 0));
    SolitaireStart b = SolutionHelper::DailySolitaireStart(engine::DateTime(2024, 5, 1, 22, 0, 0));
    SolitaireStart c = SolutionHelper::DailySolitaireStart(engine::DateTime(2024, 5, 2));
    EXPECT_TRUE(IsPermutation(DealtList(a)));
    // By the rounding of DailyIndex, 22:00 would already count as 2 May. The fallback deal must
    // instead follow the calendar date, so both times on 1 May agree and 2 May differs.
    EXPECT_EQ(DealtList(a), DealtList(b));
    EXPECT_NE(DealtList(a), DealtList(c));
    EXPECT_TRUE(a.daily_challenges);
    EXPECT_FALSE(a.three_hand_mode_setting);
}

TEST_F(SolutionHelperTest, ScriptedDealsServeTheFirstGamesOfEachModeOnly) {
    // Writes a JSON list of strings with a blank on each side of the number, such as " 21 ", so
    // the reader has to accept padded text as well as quotes.
    auto array = [](int k) {
        std::string s = "[";
        for (int n : Deck(k)) s += (s.size() > 1 ? ", \" " : "\" ") + std::to_string(n) + " \"";
        return s + "]";
    };
    Load({{"assets/builds/local/levels/normal_hand_mode/1.json", array(20)},
          {"assets/builds/local/levels/normal_hand_mode/2.json", array(21)},
          {"assets/builds/local/levels/three_hand_mode/1.json", array(30)},
          {"assets/builds/local/levels/three_hand_mode/2.json", "[\"1\", \"2\"]"},  // damaged
          {Level("normal", 1), "0," + Line(1)},
          {Level("three", 1), Line(2)}});
    Data().level_easy = true;  // scripted deals ignore it
    std::vector<std::vector<int>> normal;
    for (int game = 0; game < 3; ++game) {
        // Counts 0 and 1 ask for 1.json and 2.json. Count 2 finds no third file and goes to the
        // pool, where the only line is not easy but is dealt all the same.
        Data().normal_play_count = game;  // the flow counts a game after asking for its deal
        normal.push_back(DealtList(SolutionHelper::RandomSolitaireStart()));
    }
    EXPECT_EQ(normal, (std::vector<std::vector<int>>{Deck(20), Deck(21), Deck(1)}));

    Data().three_hand_mode_setting = true;
    Data().three_play_count = 0;
    SolitaireStart first_three = SolutionHelper::RandomSolitaireStart();
    EXPECT_EQ(DealtList(first_three), Deck(30));
    EXPECT_TRUE(first_three.three_hand_mode_setting);
    EXPECT_EQ(SolutionHelper::three_solitaire_datas.size(), 1u) << "a scripted deal takes no pool line";
    Data().three_play_count = 1;
    // The second file lists two cards instead of 52, so it is logged and passed over, and the
    // request takes the pool's line as if there were no script.
    EXPECT_EQ(DealtList(SolutionHelper::RandomSolitaireStart()), Deck(2));
    EXPECT_NE(engine::Log::Captured().find("three_hand_mode/2.json is not a list of the 52 cards"), std::string::npos);
    EXPECT_FALSE(SolutionHelper::TutorialSolitaireStart(true).has_value());  // game 3: no file
}

}  // namespace
}  // namespace cardeloom
