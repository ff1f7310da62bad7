/*
 * Draws many values from the random source and checks what can come out of integer ranges, float
 * ranges and the unit value, and that a seed fixes the sequence. Integer ranges leave out their
 * upper end while float ranges can return it. An empty or reversed range of either kind gives back
 * its first argument. Each generator gets a fixed seed, so a failure repeats on the next run.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace calcora {
namespace {

constexpr int kDraws = 20000;

struct WholeCase {
    const char* name;
    int min, max;
    std::set<int> values;  // every value that can come out
};

class WholeRangeTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeRangeTest, ExcludesTheUpperEnd) {
    const WholeCase& c = GetParam();
    Random random(3);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) seen.insert(random.Range(c.min, c.max));

    // Comparing whole sets checks both directions: nothing outside the list came out, and each
    // listed value turned up at least once in the 20000 draws.
    EXPECT_EQ(seen, c.values);
}

INSTANTIATE_TEST_SUITE_P(Ranges, WholeRangeTest,
                         ::testing::Values(WholeCase{"ZeroToTwo", 0, 2, {0, 1}},
                                           WholeCase{"AcrossZero", -3, 3, {-3, -2, -1, 0, 1, 2}},
                                           WholeCase{"SingleValue", 5, 6, {5}},
                                           WholeCase{"EmptyGivesMin", 4, 4, {4}},
                                           WholeCase{"ReversedGivesMin", 9, 2, {9}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The width of this range, 2^32 - 1, does not fit in an int, so subtracting the ends as ints would
// overflow.
TEST(RandomTest, WholeRangeOverTheFullIntSpanStaysInside) {
    Random random(5);
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_LT(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                  std::numeric_limits<int>::max());
    }
}

struct RealCase {
    const char* name;
    float min, max;
};

class RealRangeTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealRangeTest, StaysWithinBothEnds) {
    const RealCase& c = GetParam();
    Random random(11);
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.Range(c.min, c.max);
        // ASSERT ends the test at the first bad draw, where EXPECT could report thousands of them.
        ASSERT_GE(v, c.min);
        ASSERT_LE(v, c.max);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RealRangeTest,
                         ::testing::Values(RealCase{"Unit", 0.0f, 1.0f},
                                           RealCase{"AcrossZero", -2.5f, 7.25f},
                                           RealCase{"Negative", -10.0f, -9.0f},
                                           RealCase{"Wide", -1e6f, 1e6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomTest, RealRangeReachesBothEndsOfATinyRange) {
    // Between two neighbouring floats only the ends themselves can come out.
    const float low = 1.0f;
    const float high = std::nextafter(low, 2.0f);
    Random random(13);
    std::set<float> seen;
    for (int i = 0; i < kDraws; ++i) seen.insert(random.Range(low, high));

    EXPECT_EQ(seen, (std::set<float>{low, high}));
}

TEST(RandomTest, EmptyOrReversedRealRangeGivesMin) {
    Random random(17);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(random.Range(3.0f, -3.0f), 3.0f);
}

TEST(RandomTest, ValueIsWithinZeroAndOne) {
    Random random(19);
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// Mixes whole and real draws so that both overloads take part in the comparison. Whole values go
// up to 999, which a float holds exactly, so the cast hides no difference.
std::vector<float> Sequence(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<float>(random.Range(0, 1000)));
        out.push_back(random.Range(-1.0f, 1.0f));
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), other(43);
    const std::vector<float> first = Sequence(a);

    EXPECT_EQ(Sequence(b), first);
    EXPECT_NE(Sequence(other), first);
    // By now a has made 16 draws, so a match needs Seed to reset the state fully.
    a.Seed(42);
    EXPECT_EQ(Sequence(a), first) << "reseeding starts the sequence over";
}

}  // namespace
}  // namespace calcora
