/*
 * Tests the engine's sexagesimal and calendar arithmetic: rounding to fixed decimals, an integer
 * part read at fifteen significant digits, splitting decimals into whole, minutes and seconds and
 * joining them back, wrapping and quadrants of angles, Julian days and day counts from 1990,
 * sidereal time conversions and clock shifts by time zone. Values out of range or not numbers are
 * expected to throw MoonArithmeticError. The random tests use fixed seeds, so a failing draw
 * repeats on every run.
 */
#include "engine/sexagesimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/sidereal_time.h"

namespace dunel {
namespace {

// Whole and minutes must match exactly; seconds only within 1e-9.
void ExpectTriple(const Sexagesimal& t, int16_t whole, int16_t minutes, double seconds, const char* what) {
    EXPECT_EQ(t.Whole, whole) << what;
    EXPECT_EQ(t.Minutes, minutes) << what;
    EXPECT_NEAR(t.Seconds, seconds, 1e-9) << what;
}

TEST(Rounding, SixAndTwoDecimalsWithTiesToEven) {
    EXPECT_EQ(R6(0.0005787037), 0.000579);
    EXPECT_EQ(R6(-1.23456749), -1.234567);
    EXPECT_EQ(R2(59.99876), 60.0);
    EXPECT_EQ(R2(0.125), 0.12);  // an exact tie in binary goes to the even neighbour
    // 0.375 is also an exact tie in binary; its even neighbour is 0.38.
    EXPECT_EQ(R2(0.375), 0.38);
    EXPECT_EQ(RoundWhole(30.5), 30);
    EXPECT_EQ(RoundWhole(31.5), 32);
    EXPECT_EQ(RoundWhole(-2.5), -2);
}

// WholePart truncates toward zero after reading the value at fifteen significant digits:
// 23.99999999999999 reads as 24 and -59.99999999999999 as -60, while 23.9999999999999, one digit
// shorter, still gives 23.
TEST(WholePart, IntegerPartTowardZeroReadAtFifteenDigits) {
    const std::pair<double, int16_t> cases[] = {
        {0.5, 0},    {-0.999, 0},           {-7.5, -7},           {23.9999999999999, 23},
        {1, 1},      {23.99999999999999, 24}, {9.999999999999998, 10}, {-59.99999999999999, -60},
        {32767.4, 32767}, {-32767.9, -32767}, {1234.5678, 1234},
    };
    for (const auto& [x, whole] : cases) EXPECT_EQ(WholePart(x), whole) << std::hexfloat << x;
}

// The result must fit int16_t, so 32768 and -32769 already throw, as do infinity and NaN.
TEST(WholePart, BeyondSixteenBitsOrNotANumberFails) {
    for (double x : {32768.0, -32769.0, 1e6, 1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(WholePart(x), MoonArithmeticError) << x;
}

TEST(WholePart, MatchesTruncationAwayFromWholeNumbers) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-32767, 32767);
    for (int i = 0; i < 20000; ++i) {
        const double x = value(random);
        // Draws within 1e-9 of a whole number are skipped, since there the fifteen-digit reading
        // may round up where plain truncation would not.
        if (std::fabs(x - std::round(x)) < 1e-9) continue;
        ASSERT_EQ(WholePart(x), static_cast<int16_t>(std::trunc(x))) << std::hexfloat << x;
    }
}

TEST(Sexagesimal, SplitAndJoin) {
    // Each nonzero part carries the sign: -7.5 splits into -7, -30, 0 and -0.25 into 0, -15, 0.
    // For 8.333333 the minutes are 0.333333 × 60 = 19.99998, so 19, and the seconds 0.99998 × 60 =
    // 59.9988.
    ExpectTriple(DecimalToSexagesimal(-7.5), -7, -30, 0, "-7.5");
    ExpectTriple(DecimalToSexagesimal(8.333333), 8, 19, 59.9988, "8.333333");
    ExpectTriple(DecimalToSexagesimal(0), 0, 0, 0, "0");
    EXPECT_FALSE(std::signbit(DecimalToSexagesimal(0).Seconds)) << "no negative zero";
    ExpectTriple(DecimalToSexagesimal(-0.25), 0, -15, 0, "-0.25");
    // WholePart reads the value as 24, so the remainder is a hair below zero and becomes -1 minute
    // and 60 seconds; joined back it gives exactly 24.
    ExpectTriple(DecimalToSexagesimal(23.99999999999999), 24, -1, 60, "rounded up: the minutes step back");
    EXPECT_EQ(SexagesimalToDecimal(8, 19, 59.9988), 8.333333);
    EXPECT_EQ(SexagesimalToDecimal(-7, -30, 0), -7.5);
    // Joining rounds to six decimals: 7 / 60 = 0.1166666… becomes -0.116667.
    EXPECT_EQ(SexagesimalToDecimal(0, -7, 0), -0.116667);
    EXPECT_EQ(SexagesimalToDecimal(DecimalToSexagesimal(23.99999999999999)), 24);
}

TEST(Sexagesimal, RoundTripsWithinTheSixthDecimal) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-400, 400);
    for (int i = 0; i < 5000; ++i) {
        const double x = value(random);
        // Rounding the join to six decimals costs up to half a unit in the sixth decimal, hence a
        // tolerance just above 0.5e-6.
        ASSERT_NEAR(SexagesimalToDecimal(DecimalToSexagesimal(x)), x, 0.6e-6) << x;
    }
}

TEST(WrapAngle, UpperTestAgainstTheRange) {
    // Both ends of the range are kept, so 360 and 0 stay as they are; other values move by whole
    // turns, so 725 gives 5, -10 gives 350 and, in [-360, 360], -725 gives -5.
    EXPECT_EQ(WrapAngle(360, 0, 360), 360);
    EXPECT_EQ(WrapAngle(-10, 0, 360), 350);
    EXPECT_EQ(WrapAngle(725, 0, 360), 5);
    EXPECT_EQ(WrapAngle(0, 0, 360), 0);
    EXPECT_EQ(WrapAngle(-725, -360, 360), -5);
    EXPECT_EQ(WrapAngle(25.5, 0, 24), 1.5);
    // Infinite and very large angles throw instead of returning a wrapped value.
    EXPECT_THROW(WrapAngle(std::numeric_limits<double>::infinity(), 0, 360), MoonArithmeticError);
    EXPECT_THROW(WrapAngle(1e300, 0, 360), MoonArithmeticError);
}

// A point on either axis, the origin included, is in quadrant 0, as is any angle that is a
// multiple of 90. Angles are not wrapped first: -170 counts as quadrant 3, but -200 and 400 give
// 0.
TEST(Quadrants, OfPointsAndAngles) {
    const struct {
        double x, y;
        int quadrant;
    } points[] = {{1, 1, 1}, {-1, 1, 2}, {-1, -1, 3}, {1, -1, 4}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    for (const auto& p : points) EXPECT_EQ(PointQuadrant(p.x, p.y), p.quadrant) << p.x << ", " << p.y;
    const std::pair<double, int> angles[] = {
        {45, 1},  {90, 0},   {135, 2},   {180, 0},  {200, 3}, {-170, 3}, {300, 4},
        {-45, 4}, {0, 0},    {-90, 0},   {360, 0},  {-180, 0}, {400, 0}, {-200, 0},
    };
    for (const auto& [a, quadrant] : angles) EXPECT_EQ(AngleQuadrant(a), quadrant) << a;
}

TEST(CivilDateToJulianDay, BothCalendars) {
    // The day may carry a fraction; 4 and 15 October 1582 are one Julian day apart as the calendar
    // changes, year -4712 January 1.5 is day 0, and day 0 of January is the last day of December
    // before it.
    EXPECT_EQ(CivilDateToJulianDay(2000, 1, 1.5), 2451545.0);
    EXPECT_EQ(CivilDateToJulianDay(1582, 10, 15), 2299160.5);  // first date with the Gregorian term
    EXPECT_EQ(CivilDateToJulianDay(1582, 10, 4), 2299159.5);
    EXPECT_NEAR(CivilDateToJulianDay(1957, 10, 4.81), 2436116.31, 1e-8);
    EXPECT_EQ(CivilDateToJulianDay(-1000, 7, 12.5), 1356001.0);  // the book's value: a day lost if floored
    EXPECT_EQ(CivilDateToJulianDay(-2, 3, 1), 1720386.5);
    EXPECT_EQ(CivilDateToJulianDay(-4712, 1, 1.5), 0.0);
    EXPECT_EQ(CivilDateToJulianDay(1990, 1, 0), 2447891.5);
}

TEST(DaysSince1990, CountsFromJanuaryZero) {
    const struct {
        int16_t day, month, year;
        double days;
    } cases[] = {{1, 1, 1990, 1},   {31, 12, 1989, 0},   {1, 1, 2000, 3653},  {29, 2, 2000, 3712},
                 {1, 3, 1900, -32812}, {11, 1, 2024, 12429}};
    for (const auto& c : cases) {
        EXPECT_EQ(DaysSince1990(c.day, c.month, c.year), c.days) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(DaysSince1990(c.day, c.month, c.year),
                  CivilDateToJulianDay(c.year, c.month, c.day) - CivilDateToJulianDay(1990, 1, 0));
    }
}

TEST(DaysSince1990, ADateThatDoesNotExistFails) {
    // Month and day are checked against the month's length; 29 February fails in 1900, a century
    // year not divisible by 400, but passes in 2000.
    const int16_t dates[][3] = {{31, 2, 2005}, {29, 2, 2023}, {29, 2, 1900}, {0, 1, 2024},
                                {32, 1, 2024}, {1, 13, 2024}, {1, 0, 2024},  {31, 4, 2024}};
    for (const auto& d : dates) EXPECT_THROW(DaysSince1990(d[0], d[1], d[2]), MoonArithmeticError) << d[0] << "/" << d[1];
    EXPECT_NO_THROW(DaysSince1990(29, 2, 2000));
}

// Greenwich sidereal time at 0h UT against the standard mean sidereal time in degrees.
TEST(SiderealTime, AtZeroUtAgreesWithTheStandardFormula) {
    // These dates are year, month, day, the reverse of the day, month, year order DaysSince1990
    // takes.
    const int16_t dates[][3] = {{1987, 4, 10}, {2000, 1, 1}, {2024, 1, 11}, {2005, 5, 15}, {1990, 1, 1}};
    for (const auto& d : dates) {
        // t counts Julian centuries from 2000 January 1.5; the mean sidereal angle is brought into
        // [0, 360) even when negative, turned into hours, and must agree within 0.02 s of time.
        const double t = (CivilDateToJulianDay(d[0], d[1], d[2]) - 2451545.0) / 36525;
        const double degrees = 100.46061837 + 36000.770053608 * t + 0.000387933 * t * t;
        const double hours = std::fmod(std::fmod(degrees, 360) + 360, 360) / 15;
        EXPECT_NEAR(SexagesimalToDecimal(GstAtZeroUt(d[0], d[1], d[2])), hours, 0.02 / 3600) << d[0];
    }
    // The book example: 1987 April 10, 13h 10m 46.3668s.
    const Sexagesimal g = GstAtZeroUt(1987, 4, 10);
    EXPECT_EQ(g.Whole, 13);
    EXPECT_EQ(g.Minutes, 10);
    EXPECT_NEAR(g.Seconds, 46.37, 0.011);
}

TEST(SiderealTime, UniversalTimeFromGreenwichSiderealTimeInvertsIt) {
    for (double ut : {0.5, 6.25, 12.0, 17.75, 23.5}) {
        // Sidereal time runs 1.002737909 times as fast as universal time, so this builds the
        // sidereal time of each UT; GstToUt must give that UT back within 0.1 s, its seconds
        // already rounded to two decimals.
        const double gst = WrapAngle(SexagesimalToDecimal(GstAtZeroUt(2024, 1, 11)) + ut * 1.002737909, 0, 24);
        const Sexagesimal back = GstToUt(2024, 1, 11, DecimalToSexagesimal(gst));
        EXPECT_NEAR(SexagesimalToDecimal(back), ut, 0.1 / 3600) << ut;
        EXPECT_EQ(back.Seconds, R2(back.Seconds));
    }
}

TEST(SiderealTime, LocalToGreenwichByLongitude) {
    // The longitude is in degrees east and is taken off at 15 degrees an hour: 10h at 30 east
    // gives 8h, 1h gives -1 and wraps to 23h, and 23h at 45 west gives 26 and wraps to 2h.
    ExpectTriple(LstToGst(DecimalToSexagesimal(10), 30), 8, 0, 0, "30 east");
    ExpectTriple(LstToGst(DecimalToSexagesimal(1), 30), 23, 0, 0, "wraps below 0");
    ExpectTriple(LstToGst(DecimalToSexagesimal(23), -45), 2, 0, 0, "wraps above 24");
    ExpectTriple(LstToGst(Sexagesimal{5, 30, 0}, 0), 5, 30, 0, "Greenwich");
}

TEST(ShiftByTimeZone, WrapsOnceAndCanLoseAMinute) {
    const struct {
        int16_t h, m;
        double zone;
        int16_t hours, minutes;
    } cases[] = {
        {5, 20, 3, 8, 19},  // 5.333333 + 3 = 8.333333: 19.99998 minutes, floored
        {22, 30, 3, 1, 30}, {1, 0, -3, 22, 0}, {21, 0, 3, 24, 0},  // exactly 24.0 stays
        {12, 0, 0, 12, 0},  {0, 0, -12, 12, 0}, {11, 33, 5.5, 17, 3},
    };
    // The shifted time wraps by one day at most and its minutes are floored: 11:33 plus 5.5 hours
    // gives 17:03, and 0:00 minus 12 gives 12:00.
    for (const auto& c : cases) {
        const ClockTime t = ShiftByTimeZone(c.h, c.m, c.zone);
        EXPECT_EQ(t.Hours, c.hours) << c.h << ":" << c.m << " " << c.zone;
        EXPECT_EQ(t.Minutes, c.minutes) << c.h << ":" << c.m << " " << c.zone;
    }
}

}  // namespace
}  // namespace dunel
