// The level: the curve, carrying experience over several levels, titles by level, a damaged title table.
#include <climits>

#include "rewards/LevelHelper.h"
#include "rewards/RewardsFixture.h"

namespace {

using cardeloom::GameData;
using cardeloom::LevelHelper;

TEST(LevelCurve, FillsTenTwentyTwentyFiveThirtyThenOneMorePerLevel) {
    // Indexed by the stored level, which counts from 0. From level 3 on the cost is 30 plus the
    // levels above 3, so level 100 needs 30 + 97 = 127.
    const int expected[] = {10, 20, 25, 30, 31, 32, 33};
    for (int level = 0; level < 7; ++level) EXPECT_EQ(LevelHelper::LevelExperience(level), expected[level]) << level;
    EXPECT_EQ(LevelHelper::LevelExperience(100), 127);
    EXPECT_EQ(LevelHelper::LevelExperience(-3), 10) << "a damaged level reads as the first";
    EXPECT_EQ(LevelHelper::LevelExperience(INT_MAX), INT_MAX) << "the last value holds instead of wrapping";
}

TEST(LevelCurve, SurplusExperienceIsCarriedAcrossLevels) {
    // The fourth row holds 123 points: 10, 20, 25, 30 and 31 are taken off in turn, which reaches
    // level 5 with 7 left, less than the 32 needed there.
    struct Case {
        int level, experience;
        int to_level, to_experience;
    } cases[] = {
        {0, 30, 2, 0},       // the placeholder's three wins: 10 + 20 carried
        {0, 9, 0, 9},        // fits already
        {1, 15 + 10, 2, 5},  // one level, 5 carried
        {0, 10 + 20 + 25 + 30 + 31 + 7, 5, 7},
        {-4, -20, 0, 0},  // damaged values read as a fresh player
    };
    for (const Case& c : cases) {
        GameData g;
        g.player_level = c.level;
        g.total_experience = c.experience;
        LevelHelper::NormalizeLevel(g);
        EXPECT_EQ(g.player_level, c.to_level) << c.level << "/" << c.experience;
        EXPECT_EQ(g.total_experience, c.to_experience) << c.level << "/" << c.experience;
    }
    // Each level costs one more than the last, so this much experience lasts for roughly 65,000
    // levels. The check is the rule a normalized record keeps: the experience left is below the
    // cost of the current level.
    GameData huge;
    huge.total_experience = INT_MAX;
    LevelHelper::NormalizeLevel(huge);
    EXPECT_LT(huge.total_experience, LevelHelper::LevelExperience(huge.player_level)) << "ends, and fits";
}

TEST(PlayerTitles, TheTableGivesEachTitleInEveryLanguage) {
    // The header names the languages by column. Blanks around names and cells are trimmed, "five"
    // is no number and drops its row, and the last row is one cell short, so it has a single
    // language.
    auto titles = LevelHelper::ReadTitles(
        "play_level,英语, 法语 \n"
        "1, Beginner ,Débutant\n"
        "\n"
        "five,Broken,Cassé\n"
        "5,Card Shuffler,Battle-cartes\n"
        "10,Only English\n");
    ASSERT_EQ(titles.size(), 3u) << "a line without a level is skipped";
    EXPECT_EQ(titles[0].play_level, 1);
    // A name kept with its blanks would be another key, and at() would throw.
    EXPECT_EQ(titles[0].multi_languages.at("英语"), "Beginner");
    EXPECT_EQ(titles[0].multi_languages.at("法语"), "Débutant");
    EXPECT_EQ(titles[2].multi_languages.size(), 1u);
    EXPECT_TRUE(LevelHelper::ReadTitles("").empty());
}

class LevelTitlesTest : public RewardsFixture {
protected:
    // The title list is static state of LevelHelper and must not reach the next test.
    void TearDown() override {
        LevelHelper::ResetTitles();
        RewardsFixture::TearDown();
    }
};

TEST_F(LevelTitlesTest, ANewTitleIsTheFirstOneTheRiseReaches) {
    // No package is loaded: the title list is empty, so every level-up is the plain one.
    EXPECT_TRUE(LevelHelper::PlayerTitles().empty());
    EXPECT_EQ(LevelHelper::NewTitle(8, 9), nullptr);
    EXPECT_EQ(LevelHelper::TitleText(3), "");
}

TEST(PlayerTitles, ReachedTitlesAreListedWithTheNextOneLockedAndRisingUnlocksTheFirstReached) {
    auto titles = LevelHelper::ReadTitles("play_level,英语\n1,A\n5,B\n10,C\n20,D\n");
    // TitleRows compares the level as given with play_level, so 9 is below the title at 10.
    // NewTitle below takes stored levels counted from 0, where 9 is shown as 10 and reaches that
    // title.
    auto rows = LevelHelper::TitleRows(titles, 9);
    ASSERT_EQ(rows.size(), 3u) << "the title at 20 is not listed";
    EXPECT_FALSE(rows[0].locked);
    EXPECT_FALSE(rows[1].locked);
    EXPECT_TRUE(rows[2].locked);
    EXPECT_EQ(rows[2].index, 2);
    // With all four titles reached there is no next one to add as a locked row.
    EXPECT_EQ(LevelHelper::TitleRows(titles, 25).size(), 4u);
    EXPECT_EQ(LevelHelper::TitleRows({}, 25).size(), 0u);

    // Turns "no title" into 0, a level that no row of this table uses.
    auto first_new = [&](int from, int to) {
        auto* t = LevelHelper::NewTitle(titles, from, to);
        return t ? t->play_level : 0;
    };
    EXPECT_EQ(first_new(8, 9), 10) << "shown level 9 to 10 unlocks the title at 10";
    EXPECT_EQ(first_new(9, 10), 0) << "reaching 11 unlocks nothing";
    EXPECT_EQ(first_new(0, 5), 5) << "a jump over several levels names the first title reached";
    // No rise gives no title, even though the title at level 1 is already held.
    EXPECT_EQ(first_new(0, 0), 0);
}

}  // namespace
