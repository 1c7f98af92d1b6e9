/*
 * Tests the angle helpers: ArcTan2 in every quadrant and on each axis, ArcSin and ArcCos against
 * the standard library and at their limits, unit and sexagesimal conversions, floored modulo,
 * half-to-even rounding and the split into degrees and minutes.
 */
#include "engine/angles.h"

#include <gtest/gtest.h>

namespace dunel {
namespace {

struct Atan2Case {
    double y, x, expected;
};

TEST(ArcTan2, QuadrantsAndAxes) {
    const Atan2Case cases[] = {
        {0, 1, 0},           {1, 1, Pi / 4},       {1, 0, Pi / 2},       {1, -1, 3 * Pi / 4},
        {0, -1, Pi},         {-1, -1, -3 * Pi / 4}, {-1, 0, -Pi / 2},     {-1, 1, -Pi / 4},
        {3, 4, std::atan2(3.0, 4.0)}, {-3, -4, std::atan2(-3.0, -4.0)},
    };
    // A tolerance of 1e-15 leaves only rounding room, so each quadrant must come out exactly as
    // std::atan2 would give it.
    for (const auto& c : cases) EXPECT_NEAR(ArcTan2(c.y, c.x), c.expected, 1e-15) << c.y << ", " << c.x;
}

// Compared exactly: the origin must give 0 rather than an error value.
TEST(ArcTan2, OriginHasNoDirectionAndGivesZero) { EXPECT_EQ(ArcTan2(0, 0), 0.0); }

TEST(ArcSinArcCos, MatchTheLibraryAndTheirLimits) {
    for (double x : {-0.999, -0.5, 0.0, 0.3, 0.999}) {
        EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-12) << x;
        EXPECT_NEAR(ArcCos(x), std::acos(x), 1e-12) << x;
    }
    // At ±1 the results must match exactly, with no clamping drift.
    EXPECT_EQ(ArcSin(1), Pi / 2);
    EXPECT_EQ(ArcSin(-1), -Pi / 2);
    EXPECT_EQ(ArcCos(1), 0.0);
    EXPECT_EQ(ArcCos(-1), Pi);
}

TEST(AngleUnits, DegreesRadiansAndSexagesimal) {
    EXPECT_NEAR(DegToRad(180), Pi, 1e-15);
    EXPECT_NEAR(RadToDeg(Pi / 2), 90, 1e-13);
    EXPECT_NEAR(DmsToDeg(23, 27, 8.26), 23.452294444, 1e-9);
    EXPECT_NEAR(DmsToDeg(-23, 30, 0), -23.5, 1e-15);
    EXPECT_NEAR(DmsToDeg(0, 30, 0), 0.5, 1e-15);  // only negative degrees carry the sign
    EXPECT_NEAR(HmsToHours(6, 38, 45.836), 6.646065556, 1e-9);
}

TEST(ReduceModulo, FloorsSoTheRemainderIsNeverNegative) {
    EXPECT_DOUBLE_EQ(ReduceModulo(370, 360), 10);
    EXPECT_DOUBLE_EQ(ReduceModulo(-10, 360), 350);
    EXPECT_DOUBLE_EQ(ReduceModulo(720, 360), 0);
    EXPECT_DOUBLE_EQ(ReduceModulo(-24, 24), 0);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                            {46386.5, 46386}, {47847.5, 47848}, {2.4999, 2}, {2.5001, 3}};
    // The ties 46386.5 and 47847.5 go to 46386 and 47848, the even neighbours; 2.4999 and 2.5001
    // show non-ties round normally.
    for (const auto& [x, expected] : cases) EXPECT_EQ(RoundHalfEven(x), expected) << x;
}

TEST(SplitDegMin, TruncatesDegreesAndRoundsMinutes) {
    const struct {
        double value;
        int16_t degrees, minutes;
    } cases[] = {{21.4225, 21, 25}, {-33.86, -33, 52}, {58.49, 58, 29}, {-58.51, -58, 31},
                 {10.9999, 10, 60}, {-0.5, 0, 30},     {0.0, 0, 0},     {12.0083333333, 12, 0}};
    for (const auto& c : cases) {
        // Starting from -1 makes a call that fails to write either output show up as a mismatch.
        int16_t d = -1, m = -1;
        SplitDegMin(c.value, d, m);
        EXPECT_EQ(d, c.degrees) << c.value;
        EXPECT_EQ(m, c.minutes) << c.value;
    }
}

}  // namespace
}  // namespace dunel
