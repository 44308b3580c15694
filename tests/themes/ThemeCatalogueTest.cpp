// The theme tables read into catalogue entries, the price table's ends, and the victory paths fitted and
// resampled.
#include <gtest/gtest.h>

#include "themes/ThemeCatalogue.h"
#include "themes/ThemeHelper.h"

using cardeloom::AnimationConfig;
using cardeloom::ThemeCatalogue;
using cardeloom::ThemeHelper;

// Passes short literal tables to the catalogue's readers and checks the entries they return, then
// checks the geometry of victory paths. The readers work on text, so no file or package is needed.
// The path tests use two helpers: one fits a configuration in place, the other returns a new list
// of points.
TEST(ThemeCatalogue, RowsBecomeEntriesWithTheirPicturesAndPackages) {
    // Spaces around a cell are trimmed, and the row with a single cell yields no entry.
    auto backs = ThemeCatalogue::ReadPokerBackgrounds("lattice, 1.png \nshort\n");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0].asset_path, "assets/builds/themes/poker_backgrounds/1.png");
    EXPECT_EQ(backs[0].asset_bundle, "poker_backgrounds_1.assetbundle");
    // The row ends in a carriage return that must not stay in the last file name; a row of two
    // cells is dropped because a table needs three.
    auto tables = ThemeCatalogue::ReadPlayBackgrounds("felt,1t.png,2.png\r\nno,cells\n");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].thumbnail, "assets/builds/themes/play_backgrounds_thumbnail/1t.png");
    EXPECT_EQ(tables[0].asset_bundle_thumbnail, "play_backgrounds_thumbnail_1t.assetbundle");
    EXPECT_EQ(tables[0].asset_bundle, "play_backgrounds_2.assetbundle");
    auto fronts = ThemeCatalogue::ReadPokerFronts(" classic , 7\n");
    ASSERT_EQ(fronts.size(), 1u);
    EXPECT_EQ(fronts[0].identifier, "classic");
    // The number is padded to three digits, so 7 becomes 007 in both the folder and the bundle
    // name.
    EXPECT_EQ(fronts[0].asset_path, "Assets/Builds/themes/poker_fronts/007/prefabs");
    EXPECT_EQ(fronts[0].asset_bundle, "poker_fronts_007.assetbundle");
}

TEST(ThemeCatalogue, APriceTablePastItsEndRepeatsItsLastPriceAndAnEmptyOneIsFree) {
    ThemeCatalogue c;
    // The second row adds nothing: zero, a negative number and a word are not taken as prices.
    c.number_poker_fronts = ThemeCatalogue::ReadPrices("10,10,20\n0,-5,x\n");
    EXPECT_EQ(c.number_poker_fronts, (std::vector<int>{10, 10, 20}));
    EXPECT_EQ(c.PriceOf(0), 10);
    EXPECT_EQ(c.PriceOf(2), 20);
    EXPECT_EQ(c.PriceOf(51), 20);
    c.number_poker_fronts = ThemeCatalogue::ReadPrices("");
    EXPECT_EQ(c.PriceOf(0), 0);
}

TEST(ThemeCatalogue, PathFilesAreCentredBoardPositions) {
    auto path = ThemeCatalogue::ReadPath("140 960\n1040 1060\n");
    ASSERT_EQ(path.size(), 2u);
    // x from -400 and 500, centred on their middle (50): -450 and 450.
    EXPECT_FLOAT_EQ(path[0].x, -450);
    EXPECT_FLOAT_EQ(path[1].x, 450);
    // Unlike x, y is not centred on its middle: 1060 less 960 gives 100, where centring would give
    // 50.
    EXPECT_FLOAT_EQ(path[1].y, 100);
    auto a = ThemeCatalogue::ReadAnimation("heart.txt, heart.png , 800", "540 960 600 960");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->thumbnail, "assets/builds/themes/play_animations/heart.png");
    EXPECT_EQ(a->asset_bundle, "play_animations_heart.assetbundle");
    EXPECT_EQ(a->number_coins, 800);
    // With neither a price cell nor any point there is no animation to return.
    EXPECT_FALSE(ThemeCatalogue::ReadAnimation("heart.txt,heart.png", ""));
}

TEST(VictoryPath, AWidePathIsFittedOnceToTheScreen) {
    AnimationConfig a;
    a.running_paths = {{-600, 0, 0}, {0, 300, 0}, {600, 0, 0}};
    ThemeHelper::FitPath(a, 1080);
    // The path is 1200 wide and the room is 0.95 * 1008 = 957.6, so both axes shrink by 0.798 and
    // the peak drops from 300 to 239.4.
    EXPECT_NEAR(a.running_paths[2].x - a.running_paths[0].x, 0.95f * (1080 - 72), 0.01);
    EXPECT_NEAR(a.running_paths[1].y, 300 * 0.95f * 1008 / 1200, 0.01);
    const auto fitted = a.running_paths;
    // A width of 500 would call for a smaller path, so unchanged points prove that a fitted path
    // is not scaled again.
    ThemeHelper::FitPath(a, 500);
    EXPECT_EQ(a.running_paths[0].x, fitted[0].x);

    AnimationConfig narrow;
    narrow.running_paths = {{-100, 0, 0}, {100, 0, 0}};
    ThemeHelper::FitPath(narrow, 1080);
    // A path 200 wide already fits in 957.6 and is not enlarged.
    EXPECT_FLOAT_EQ(narrow.running_paths[1].x, 100);
}

TEST(VictoryPath, ResamplingGivesOnePointPerCardButEightAndRefusesAShortPath) {
    std::vector<engine::Vec3> path = {{0, 0, 0}, {100, 0, 0}, {200, 100, 0}, {300, 0, 0}};
    auto track = ThemeHelper::ResamplePath(path, 44);
    ASSERT_EQ(track.size(), 44u);
    // The last point is the path's end; the points move on along the path.
    EXPECT_NEAR(track.back().x, 300, 0.01);
    EXPECT_NEAR(track.back().y, 0, 0.01);
    // The source path runs steadily to the right, so a repeated or backward point would show up as
    // an x that does not grow.
    for (size_t i = 1; i < track.size(); ++i) EXPECT_GT(track[i].x, track[i - 1].x);
    // A single point has no length to walk along, and a count of zero asks for no points; both
    // give an empty track.
    EXPECT_TRUE(ThemeHelper::ResamplePath({{5, 5, 0}}, 44).empty());
    EXPECT_TRUE(ThemeHelper::ResamplePath(path, 0).empty());
}
