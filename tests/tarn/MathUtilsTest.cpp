/*
 * The tests fix how MathUtils draws rounded random numbers between two bounds and how it turns
 * numbers into booleans. The random test reseeds haxe::Math so its shares repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "platform/haxe/Math.h"
#include "tarn/utils/MathUtils.h"

namespace {

using tarn::utils::MathUtils;

constexpr int DRAWS = 100000;

TEST(TarnMathUtils, RandomNumBetweenRoundsHalfUp) {
    haxe::Math::reseed(99);
    std::map<double, int> counts;
    // Rounding a uniform value from 0 to 2 gives 0 below 0.5, 1 up to 1.5 and 2 above. That makes
    // the shares 1/4, 1/2 and 1/4.
    for (int i = 0; i < DRAWS; ++i) ++counts[MathUtils::randomNumBetween(0, 2)];
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[0] / double(DRAWS), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(DRAWS), 0.50, 0.02);
    EXPECT_NEAR(counts[2] / double(DRAWS), 0.25, 0.02);

    std::map<double, int> halves;
    // From 0.5 to 2.5 the results are 0.5, 1.5 and 2.5, so the rounding applies to the offset from
    // the lower bound. Results stay at the lower bound plus a whole number.
    for (int i = 0; i < 1000; ++i) ++halves[MathUtils::randomNumBetween(0.5, 2.5)];
    EXPECT_EQ(halves.size(), 3u);
    EXPECT_EQ(halves.begin()->first, 0.5);
    EXPECT_EQ(halves.rbegin()->first, 2.5);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(MathUtils::randomNumBetween(5, 5), 5);
}

TEST(TarnMathUtils, Booleans) {
    EXPECT_FALSE(MathUtils::intToBool(0));
    EXPECT_TRUE(MathUtils::intToBool(-1));
    EXPECT_FALSE(MathUtils::floatToBool(0));
    EXPECT_FALSE(MathUtils::floatToBool(-0.0));
    EXPECT_TRUE(MathUtils::floatToBool(3));
    EXPECT_TRUE(MathUtils::floatToBool(0.25));
    // NaN counts as false, just as zero and -0.0 do.
    EXPECT_FALSE(MathUtils::floatToBool(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
