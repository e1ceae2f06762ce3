/*
 * Checks MathUtils helpers and the haxe::Math generator they draw from. Random tests reseed first
 * and count 100000 draws, so the 0.01 and 0.02 tolerances are statistical margins over a
 * repeatable sequence. The angle, length, text and map tests are table-driven, and each case
 * prints its inputs when it fails.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/haxe/Dynamic.h"
#include "platform/haxe/Math.h"
#include "utils/MathUtils.h"

namespace {

using utils::MathUtils;

constexpr int DRAWS = 100000;

// Share of draws per result, over a fixed seed.
std::map<int, double> shares(int min, int max) {
    // Reseeding makes every call with the same range see the same draws, so the shares are
    // repeatable.
    haxe::Math::reseed(20140326);
    std::map<int, double> counts;
    // Each draw adds 1/DRAWS, so the shares sum to 1 and an absent key means no draw produced that
    // value.
    for (int i = 0; i < DRAWS; ++i) counts[MathUtils::randRange(min, max)] += 1.0 / DRAWS;
    return counts;
}

TEST(UtilsMathUtils, GeneratorIsUniformInTheHalfOpenUnitRangeAndReproducible) {
    // Keeps the first ten values, then reseeds with the same seed and expects exactly those values
    // again.
    haxe::Math::reseed(7);
    std::vector<double> first;
    double sum = 0, low = 1, high = 0;
    for (int i = 0; i < DRAWS; ++i) {
        double r = haxe::Math::random();
        if (i < 10) first.push_back(r);
        sum += r;
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_GE(low, 0.0);
    // Zero may occur; one must not.
    EXPECT_LT(high, 1.0);
    EXPECT_NEAR(sum / DRAWS, 0.5, 0.01);
    haxe::Math::reseed(7);
    for (double r : first) EXPECT_EQ(haxe::Math::random(), r);
}

TEST(UtilsMathUtils, RandRangeIsUniformOverTheClosedRange) {
    auto coin = shares(0, 1);
    ASSERT_EQ(coin.size(), 2u);
    // Both ends of the range are reachable, each taking about half of the draws.
    EXPECT_NEAR(coin[0], 0.5, 0.02);
    EXPECT_NEAR(coin[1], 0.5, 0.02);

    auto dice = shares(-3, 3);
    ASSERT_EQ(dice.size(), 7u);
    EXPECT_EQ(dice.begin()->first, -3);
    EXPECT_EQ(dice.rbegin()->first, 3);
    for (const auto& [value, share] : dice) EXPECT_NEAR(share, 1.0 / 7, 0.02) << value;

    // The game's background choice: above 75 one time in four.
    double above75 = 0;
    for (const auto& [value, share] : shares(1, 100)) {
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 100);
        if (value > 75) above75 += share;
    }
    EXPECT_NEAR(above75, 0.25, 0.02);
}

TEST(UtilsMathUtils, RandRangeOfDegenerateAndReversedRanges) {
    // A one-value range, or one reversed by one, always yields min: (5, 4) gives only 5.
    for (auto [min, max, only] : {std::tuple{3, 3, 3}, std::tuple{5, 4, 5}, std::tuple{-7, -8, -7}}) {
        auto results = shares(min, max);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results.begin()->first, only);
    }
    // Reversed by more than one: between max + 1 and min - 1 (min only for a draw of exactly 0).
    for (const auto& [value, share] : shares(10, 2)) {
        EXPECT_GE(value, 3);
        EXPECT_LE(value, 9);
    }
}

TEST(UtilsMathUtils, AngleOfAVectorOnScreen) {
    struct Case {
        int x1, y1, x2, y2, degrees;
    };
    // Whole degrees counter-clockwise on screen, where y grows downward, so (10, -10) is 45. dx
    // 10, dy -17 gives atan(1.7) ≈ 59.5, expected 60. Equal points give 270, and a tiny downward
    // tilt such as (1000, 1) gives 0, not 360.
    const std::vector<Case> cases = {
        {0, 0, 10, 0, 0},       {0, 0, 10, -10, 45},   {0, 0, 0, -10, 90},    {0, 0, -10, -10, 135},
        {0, 0, -10, 0, 180},    {0, 0, -10, 10, 225},  {0, 0, 0, 10, 270},    {0, 0, 10, 10, 315},
        {0, 0, 0, 0, 270},      {0, 0, 1000, 1, 0},    {0, 0, 100, 1, 359},   {0, 0, 100, -1, 1},
        {0, 0, -100, -1, 179},  {0, 0, -100, 1, 181},  {5, 5, 15, 5 - 17, 60}, {3, 4, 3 - 10, 4 + 17, 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::getAngleVectorAbsol(c.x1, c.y1, c.x2, c.y2), c.degrees)
            << "(" << c.x1 << "," << c.y1 << ") -> (" << c.x2 << "," << c.y2 << ")";
    }
}

TEST(UtilsMathUtils, LengthOfAVector) {
    EXPECT_DOUBLE_EQ(MathUtils::getLenVector(1, 2, 4, 6), 5);
    // Point order does not matter: a 3-4-5 triangle either way.
    EXPECT_DOUBLE_EQ(MathUtils::getLenVector(4, 6, 1, 2), 5);
    EXPECT_DOUBLE_EQ(MathUtils::getLenVector(-1.5, 0, -1.5, 0), 0);
}

TEST(UtilsMathUtils, FloatToTextCutsAfterThePoint) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // The expected texts fit a cut after the decimal point's index plus digits, with -1 for no
    // point: 3.14159 with 2 keeps 1 + 2 = 3 characters, "3.1"; 123 with 2 keeps -1 + 2 = 1, "1"; 5
    // with 1 keeps nothing.
    const std::vector<Case> cases = {
        {3.14159, 2, "3.1"}, {3.14159, 4, "3.141"}, {3.14159, 1, "3."}, {3.14159, 0, "3"},     {0.5, 2, "0.5"},
        {2, 2, "2"},         {123, 2, "1"},         {123, 4, "123"},       {1e-07, 2, "1"},
        {1e20, 2, "1"},      {-2.75, 2, "-2.7"},    {1.0 / 3, 20, "0.3333333333"}, {12345.678, 3, "12345.67"},
        {5, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::floatToText(c.value, c.digits), c.text) << c.value << " digits " << c.digits;
    }
    // Without a digit count the result matches digits 2.
    EXPECT_EQ(MathUtils::floatToText(3.14159), "3.1");
}

TEST(UtilsMathUtils, CopyMapParamsIsShallow) {
    std::map<std::string, haxe::Dynamic> original{{"a", 1}, {"list", haxe::Dynamic::array({1, 2})}};
    auto copy = MathUtils::copyMapParams(original);
    EXPECT_EQ(copy.size(), 2u);
    // identity tells which object a Dynamic holds, so equal identities mean the list itself was
    // not copied.
    EXPECT_EQ(copy["list"].identity(), original["list"].identity());  // the value is shared
    // Keys are copied, so adding to or erasing from one map leaves the other unchanged.
    copy["b"] = 2;
    original.erase("a");
    EXPECT_EQ(copy.count("a"), 1u);
    EXPECT_EQ(original.count("b"), 0u);
}

}  // namespace
