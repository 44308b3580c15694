// The statistics rules: what each counted moment adds and reports, bests that only improve per kind, the reset
// that keeps the lifetime wins, the guarded win rate, and the crowns, trophies and time texts of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FirebaseHelper.h"
#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "data/StatisticsScene.h"
#include "engine/store/PlayerPrefs.h"

namespace {

using cardeloom::GameData;
using cardeloom::StatisticsData;
using cardeloom::StatisticsHelper;
using cardeloom::StatisticsScene;

// Plays scripted games through StatisticsHelper and checks what they leave in the player record,
// the reported events and the texts of StatisticsScene. StartPlay and LevelCompleted change the
// record behind GameData::Get, and the tests read the row of a kind back through Find. Store,
// loaded record and event sink are shared by the whole process, so each test begins with an empty
// in-memory store and takes its sink away at the end.
class StatisticsTest : public ::testing::Test {
protected:
    // Event names in the order they were reported. The list grows over a whole test, so a check of
    // one game has to clear it first.
    std::vector<std::string> events;
    void SetUp() override {
        // The new store is opened before Unload, so the next Get reads from it and not from a
        // record that an earlier test left loaded.
        engine::PlayerPrefs::OpenInMemory();
        GameData::Unload();
        cardeloom::FirebaseHelper::SetSink([this](const std::string& name) { events.push_back(name); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture. If it stayed set, an event reported after the
        // test would write into a destroyed list.
        cardeloom::FirebaseHelper::SetSink(nullptr);
        GameData::Unload();
        engine::PlayerPrefs::Close();
    }
    static int Kind(bool daily, bool three) { return StatisticsHelper::StyleOf(daily, three); }
    // Takes moves, seconds, score, while LevelCompleted wants score, seconds, moves. All are ints,
    // so a swapped pair would still compile.
    static void Win(int kind, int moves, int seconds, int score) {
        StatisticsHelper::LevelCompleted(kind, score, seconds, moves);
    }
    // Dereferences the result of Find without a check, so the row must exist: call
    // UpdateStatistics or StartPlay for the kind first.
    static const StatisticsData& Of(int style) { return *StatisticsHelper::Find(style); }
};

TEST_F(StatisticsTest, EachMomentCountsWhereItBelongsAndReportsItsEvent) {
    // On an empty record this creates the rows for kinds 0, 1 and 3, with bests that mean nothing
    // was won yet.
    StatisticsHelper::UpdateStatistics();
    ASSERT_EQ(GameData::Get().statistics_datas.size(), 3u);
    EXPECT_EQ(Of(0).hight_second, StatisticsHelper::kNoBest);
    EXPECT_EQ(Of(3).hight_moves, StatisticsHelper::kNoBest);

    // The first case sets both flags and still expects kind 0: a daily game is daily even when
    // three cards are drawn.
    struct Case {
        bool daily, three;
        int style;
        const char* prefix;
    } cases[] = {{true, true, 0, "play_daily_level_"},
                 {false, true, 3, "play_normal_solitaire_three_"},
                 {false, false, 1, "play_normal_solitaire_one_"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        events.clear();
        // A copy, not a reference, because Get returns the live record and the counts before the
        // game would otherwise move along with it.
        GameData before = GameData::Get();
        EXPECT_EQ(Kind(c.daily, c.three), c.style);
        StatisticsHelper::NewGame(c.style);
        StatisticsHelper::StartPlay(c.style);
        Win(c.style, 90, 200, 1500);
        const GameData& g = GameData::Get();
        // NewGame, StartPlay and the win each report one event, ending in 1, 2 and 3 in that
        // order.
        EXPECT_EQ(events, (std::vector<std::string>{std::string(c.prefix) + "1", std::string(c.prefix) + "2",
                                                    std::string(c.prefix) + "3"}));
        EXPECT_EQ(g.play_number, before.play_number + 1);
        // The comparison adds 1 or 0, so a daily game must leave both the three-card and the
        // one-card count as they were.
        EXPECT_EQ(g.three_play_count, before.three_play_count + (c.style == 3));
        EXPECT_EQ(g.normal_play_count, before.normal_play_count + (c.style == 1));
        EXPECT_EQ(Of(c.style).play_number, 1);
        EXPECT_EQ(Of(c.style).win_number, 1);
    }
    EXPECT_EQ(StatisticsHelper::PlayWinNumber(), 3);
}

TEST_F(StatisticsTest, BestsOnlyImproveAndStayWithTheirKind) {
    StatisticsHelper::UpdateStatistics();
    // The best values are those expected after this step, with the earlier steps already counted.
    struct Step {
        int moves, seconds, score;
        int best_moves, best_seconds, best_score;
    } steps[] = {{120, 120, 900, 120, 120, 900},    // first win sets every best
                 {100, 65, 800, 100, 65, 900},      // faster and shorter; lower score kept
                 {150, 300, 1200, 100, 65, 1200}};  // slower and longer kept; higher score taken
    for (int style : {0, 1, 3}) {
        int total = 0;
        for (const Step& s : steps) {
            StatisticsHelper::StartPlay(style);
            Win(style, s.moves, s.seconds, s.score);
            total += s.seconds;
            EXPECT_EQ(Of(style).hight_moves, s.best_moves);
            EXPECT_EQ(Of(style).hight_second, s.best_seconds);
            EXPECT_EQ(Of(style).hight_score, s.best_score);
        }
        // The total adds up every win, not only the improving ones: 120 + 65 + 300 = 485 seconds.
        EXPECT_EQ(Of(style).total_seconds, total);
        EXPECT_EQ(StatisticsScene::ToTimeString(Of(style).hight_second), "01:05");
    }
    // A win in one kind leaves the others alone.
    Win(3, 10, 10, 5000);
    EXPECT_EQ(Of(3).hight_score, 5000);
    EXPECT_EQ(Of(1).hight_score, 1200);
    EXPECT_EQ(Of(0).hight_moves, 100);
}

TEST_F(StatisticsTest, ResetKeepsTheKindAndTheLifetimeWins) {
    for (int i = 0; i < 5; ++i) {
        StatisticsHelper::StartPlay(1);
        Win(1, 80, 100, 700);
    }
    EXPECT_TRUE(StatisticsHelper::IsRealityPlayer());
    StatisticsData& d = *StatisticsHelper::Find(1);
    StatisticsHelper::RestData(d);
    // Only the kind, first, and win_number_logic, last, survive the reset; the five wins stay in
    // the latter.
    EXPECT_EQ(d, (StatisticsData{1, 0, 0, 0, StatisticsHelper::kNoBest, StatisticsHelper::kNoBest, 0, 5}));
    EXPECT_TRUE(StatisticsHelper::IsRealityPlayer()) << "a reset does not make a regular player new";
    StatisticsHelper::StartPlay(1);
    Win(1, 80, 100, 700);
    // From here the two win counts differ: win_number restarts at 1, while win_number_logic goes
    // on from 5 to 6.
    EXPECT_EQ(Of(1).win_number, 1);
    EXPECT_EQ(Of(1).win_number_logic, 6);
}

TEST_F(StatisticsTest, WinRateNeverPassesAHundredAndNeverDividesByZero) {
    // Without a win the text is a placeholder, even after three games. More wins than games, such
    // as 3 of 1 or 2 of 0, are held at 100%.
    struct Case {
        int played, won;
        const char* text;
    } cases[] = {{4, 3, "75.00%"}, {0, 0, "--%"},     {3, 0, "--%"},
                 {3, 1, "33.33%"}, {0, 2, "100.00%"}, {1, 3, "100.00%"}};
    for (const Case& c : cases) {
        StatisticsData d{1, c.played, c.won, 0, 0, 0, 0, c.won};
        EXPECT_EQ(StatisticsScene::WinRateText(d), c.text) << c.played << " played, " << c.won << " won";
        EXPECT_LE(StatisticsHelper::WinRate(d), 1.0f);
    }
    // A reset in the middle of a game, then the win: the won game counts as played.
    StatisticsHelper::UpdateStatistics();
    StatisticsHelper::StartPlay(3);
    // The reset clears the game that StartPlay has just counted, so the win arrives with 0 games
    // played and has to bring play_number back to 1.
    StatisticsHelper::RestData(*StatisticsHelper::Find(3));
    Win(3, 50, 90, 600);
    EXPECT_EQ(Of(3).play_number, 1);
    EXPECT_EQ(StatisticsScene::WinRateText(Of(3)), "100.00%");
}

TEST_F(StatisticsTest, CrownsCountWonChallengesAndTrophiesCountCompleteMonths) {
    // A live reference: the days added below are seen at once by StatisticsScene.
    GameData& g = GameData::Get();
    const engine::DateTime now(2024, 4, 10);
    EXPECT_EQ(StatisticsScene::CrownNumber(), 0);
    EXPECT_EQ(StatisticsScene::TrophyNumber(now), 0);
    // March 2024 has 31 days: 30 won on their day, the last one won late.
    for (int day = 1; day <= 30; ++day) g.daily_challenges.push_back("2024-3-" + std::to_string(day));
    g.daily_challenges.push_back("2024-1-5");
    EXPECT_EQ(StatisticsScene::TrophyNumber(now), 0) << "30 of 31 days";
    g.daily_challenges_expired.push_back("2024-3-31");
    // Crowns count both lists: 30 days of March and one of January won on their day, plus one won
    // late.
    EXPECT_EQ(StatisticsScene::CrownNumber(), 32);
    EXPECT_EQ(StatisticsScene::TrophyNumber(now), 1);
    g.daily_challenges_expired.push_back("2024-3-31");  // listed twice: still one day
    // November's thirty days complete November and must not also complete January with its one day.
    for (int day = 1; day <= 30; ++day) g.daily_challenges.push_back("2024-11-" + std::to_string(day));
    // March and November make 2. Matching keys by "2024-1" without the closing dash would also
    // catch the thirty November days, and with January 5 that makes 31, the length of January, so
    // the result would be 3.
    EXPECT_EQ(StatisticsScene::TrophyNumber(engine::DateTime(2024, 12, 1)), 2);
    EXPECT_EQ(StatisticsScene::TrophyNumber(engine::DateTime(2024, 3, 1)), 0)
        << "a month that has not begun counts nothing";
    EXPECT_EQ(StatisticsScene::ToTimeString(125), "02:05");
    // Minutes are not turned into hours: 6000 / 60 = 100.
    EXPECT_EQ(StatisticsScene::ToTimeString(6000), "100:00");
}

}  // namespace
