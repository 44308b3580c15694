// The seeded source: replayable sequences, ranges that stay inside their bounds and cover them,
// shuffles that keep every item, and identifiers in the hyphenated lower-case form.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/random/Random.h"

using engine::Random;

namespace {

// The 36-character hyphenated lower-case form with the version 4 and variant digits.
bool IsGuidForm(const std::string& g) {
    // Checked first, since the fixed positions read below need all 36 characters.
    if (g.size() != 36) return false;
    for (size_t i = 0; i < g.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? g[i] != '-' : !((g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f'))) return false;
    }
    // The version digit opens the third group, the variant digit the fourth.
    return g[14] == '4' && std::string("89ab").find(g[19]) != std::string::npos;
}

}  // namespace

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 100; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seeding a used generator must rewind it fully, so the next draw equals the first of the
    // sequence.
    a.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), sa[0]);
}

TEST(Random, RangesStayInsideAndReachEveryValue) {
    Random r(7);
    std::vector<int> counts(6);
    for (int i = 0; i < 60000; ++i) {
        const int v = r.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        // Shifts -3..2 to the indices 0..5; the upper bound 3 is excluded.
        ++counts[v + 3];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 600);  // roughly uniform, far from a biased draw
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(r.Range(5, 2), 5);
    // The width of this range, 4294967295, does not fit in an int, so a signed subtraction would
    // overflow.
    const int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, ShuffleIsAPermutationAndDependsOnTheSeed) {
    std::vector<int> deck(52), first, second;
    // Filled in rising order, so sorting a shuffled copy must give back this exact deck; a lost or
    // doubled card would show.
    for (int i = 0; i < 52; ++i) deck[i] = i + 1;
    Random a(1), b(2);
    first = deck;
    second = deck;
    a.Shuffle(first);
    b.Shuffle(second);
    // The seeds are fixed, so these inequalities give the same result on every run.
    EXPECT_NE(first, deck);
    EXPECT_NE(first, second);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, deck);
}

TEST(Random, GuidsAreLowerCaseVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = engine::NewGuid();
        ASSERT_TRUE(IsGuidForm(g)) << g;
        seen.insert(g);
    }
    // The set drops duplicates, so a repeated identifier would leave fewer than 200.
    EXPECT_EQ(seen.size(), 200u);
}
