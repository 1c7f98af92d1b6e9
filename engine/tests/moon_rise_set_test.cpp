/*
 * Checks CalcMoonRiseSet, which for a date, a place given in degrees and minutes and a zone in
 * hours gives the moon's rise and set to the minute, or no value at all when any part fails. It
 * also checks the parts that build it: the day number, rounding to the minute, the ecliptic to
 * equatorial conversion, sidereal rise and set times and the moon's size and parallax. Where those
 * parts fail they throw MoonArithmeticError. For comparison, the test computes the moon's altitude
 * from its own low-precision theory and searches it minute by minute for the crossing nearest each
 * reported time.
 */
#include "engine/moon_rise_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sidereal_time.h"

namespace dunel {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

// Degrees and minutes carry the same sign, so a place 7 minutes west of Greenwich has lonDeg 0 and
// lonMin -7.
struct Place {
    int16_t latDeg, latMin, lonDeg, lonMin;
};
constexpr Place kMecca{21, 25, 39, 49};
constexpr Place kLondon{51, 30, 0, -7};  // 7 minutes west: both parts negative

std::optional<MoonRiseSetTimes> RiseSet(int16_t y, int16_t m, int16_t d, const Place& p, double zone) {
    return CalcMoonRiseSet(y, m, d, p.latDeg, p.latMin, p.lonDeg, p.lonMin, zone);
}

// The result is rounded to the minute, so both seconds fields must always be 0.
TEST(CalcMoonRiseSet, WorkedChains) {
    const struct {
        int16_t y, m, d;
        Place place;
        double zone;
        int16_t riseH, riseM, setH, setM;
    } cases[] = {
        {2005, 5, 15, kMecca, 3, 11, 33, 0, 19},
        {2005, 5, 23, kMecca, 3, 18, 52, 5, 7},
        {2024, 1, 11, kLondon, 0, 8, 40, 15, 43},
    };
    for (const auto& c : cases) {
        const auto r = RiseSet(c.y, c.m, c.d, c.place, c.zone);
        ASSERT_TRUE(r.has_value()) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r->RiseHours, c.riseH) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r->RiseMinutes, c.riseM) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r->SetHours, c.setH) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r->SetMinutes, c.setM) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r->RiseSeconds, 0);
        EXPECT_EQ(r->SetSeconds, 0);
    }
}

// The moon's altitude from an independent low-precision lunar theory (the almanac's formulae for
// the moon's longitude, latitude and parallax), minus the altitude of rising: 0.7275 parallax less
// 34' of refraction. Degrees.
double AltitudeAboveRising(double jd, double latDeg, double lonDeg) {
    // Julian centuries from jd 2451545.0, so each periodic term below is its rate in degrees per
    // century times t.
    const double t = (jd - 2451545.0) / 36525;
    const auto s = [](double degrees) { return std::sin(degrees * kDeg); };
    const auto c = [](double degrees) { return std::cos(degrees * kDeg); };
    // Ecliptic longitude in degrees: a mean motion plus six periodic terms.
    const double lambda = 218.32 + 481267.881 * t + 6.29 * s(135.0 + 477198.87 * t) - 1.27 * s(259.3 - 413335.36 * t) +
                          0.66 * s(235.7 + 890534.22 * t) + 0.21 * s(269.9 + 954397.74 * t) -
                          0.19 * s(357.5 + 35999.05 * t) - 0.11 * s(186.5 + 966404.03 * t);
    const double beta = 5.13 * s(93.3 + 483202.02 * t) + 0.28 * s(228.2 + 960400.89 * t) -
                        0.28 * s(318.3 + 6003.15 * t) - 0.17 * s(217.6 - 407332.21 * t);
    // The horizontal parallax in degrees, whose mean of 0.9508 varies by up to about 0.09.
    const double parallax = 0.9508 + 0.0518 * c(135.0 + 477198.87 * t) + 0.0095 * c(259.3 - 413335.36 * t) +
                            0.0078 * c(235.7 + 890534.22 * t) + 0.0028 * c(269.9 + 954397.74 * t);
    // A fixed obliquity in degrees, close enough over a few decades for a check in minutes.
    const double eps = 23.439;
    // The unit vector of the moon is rotated from ecliptic to equatorial axes about x, so z is the
    // sine of the declination.
    const double x = c(beta) * c(lambda);
    const double y = c(eps) * c(beta) * s(lambda) - s(eps) * s(beta);
    const double z = s(eps) * c(beta) * s(lambda) + c(eps) * s(beta);
    const double ra = std::atan2(y, x) / kDeg, dec = std::asin(z) / kDeg;
    const double gmst = 280.46061837 + 360.98564736629 * (jd - 2451545.0);
    // The local hour angle is sidereal time plus east longitude minus right ascension, and the
    // sine of the altitude follows from the spherical triangle.
    const double altitude = std::asin(s(latDeg) * s(dec) + c(latDeg) * c(dec) * c(gmst + lonDeg - ra)) / kDeg;
    // The rising altitude is 0.7275 times the parallax less 0.5667 degrees of refraction, so a
    // result of 0 marks rising or setting and a positive result means above it.
    return altitude - (0.7275 * parallax - 0.5667);
}

// Minutes from jd to the nearest crossing of the rising altitude in the given direction.
double MinutesToCrossing(double jd, double latDeg, double lonDeg, bool rising) {
    // If no crossing lies within the 3 hours either side of jd, 1e9 is returned and the comparison
    // fails.
    double best = 1e9;
    for (int minute = -180; minute < 180; ++minute) {
        const double a = AltitudeAboveRising(jd + minute / 1440.0, latDeg, lonDeg);
        const double b = AltitudeAboveRising(jd + (minute + 1) / 1440.0, latDeg, lonDeg);
        // A sign change in a one-minute step, with altitude growing for a rise or falling for a
        // set, is placed at the step's middle; the crossing nearest jd is kept.
        if (a * b <= 0 && (rising ? b > a : b < a) && std::fabs(minute + 0.5) < std::fabs(best)) best = minute + 0.5;
    }
    return best;
}

// Near Greenwich and away from midnight UT the method stays within minutes of the independent
// theory; it is not meant to be better (it extrapolates beyond its 12h position late in the day).
TEST(CalcMoonRiseSet, AgreesWithAnIndependentLunarTheoryNearGreenwich) {
    // Days 1, 4, ..., 28 of 36 months give 360 days and up to 720 comparisons.
    int compared = 0;
    for (int16_t year : {2000, 2024, 2040})
        for (int16_t month = 1; month <= 12; ++month)
            for (int16_t day = 1; day <= 28; day += 3) {
                const auto r = RiseSet(year, month, day, kLondon, 0);
                ASSERT_TRUE(r.has_value()) << year << "-" << month << "-" << day;
                const double midnight = CivilDateToJulianDay(year, month, day);
                const double rise = r->RiseHours + r->RiseMinutes / 60.0, set = r->SetHours + r->SetMinutes / 60.0;
                // Only times between 3h and 21h are compared, because away from them the method
                // extrapolates too far from its 12h position.
                if (rise > 3 && rise < 21) {
                    EXPECT_LT(std::fabs(MinutesToCrossing(midnight + rise / 24, 51.5, -7 / 60.0, true)), 10)
                        << "rise " << year << "-" << month << "-" << day;
                    ++compared;
                }
                if (set > 3 && set < 21) {
                    EXPECT_LT(std::fabs(MinutesToCrossing(midnight + set / 24, 51.5, -7 / 60.0, false)), 10)
                        << "set " << year << "-" << month << "-" << day;
                    ++compared;
                }
            }
    // At least 300 comparisons ensure that the hour filter did not skip most of the days.
    EXPECT_GT(compared, 300);
}

TEST(CalcMoonRiseSet, TheZoneShiftsBothTimesAndWrapsOnce) {
    const auto utc = RiseSet(2024, 1, 11, kLondon, 0);
    const auto east = RiseSet(2024, 1, 11, kLondon, 10);
    ASSERT_TRUE(utc && east);
    // Zone 10 adds 10 hours to the UT times: the rise at 8:40 becomes 18:40.
    EXPECT_EQ(east->RiseHours, 18);
    EXPECT_EQ(east->RiseMinutes, 40);
    // The set at 15:43 becomes 25:43 and is wrapped once, to 1:43.
    EXPECT_EQ(east->SetHours, 1);  // 15:43 + 10 wraps past midnight
    EXPECT_EQ(east->SetMinutes, 43);
}

TEST(CalcMoonRiseSet, FailsAsAWholeWithoutAPartialResult) {
    // The moon stays up or down at 70 degrees while its declination exceeds 20 degrees.
    ASSERT_GT(std::fabs(MoonPosition(0, 2024, 1, 10).Declination), 20);
    // At 70 degrees either north or south, and at the pole, a declination above 20 degrees leaves
    // no rise and set, and the whole result is empty.
    EXPECT_FALSE(RiseSet(2024, 1, 10, Place{70, 0, 0, 0}, 0).has_value());
    EXPECT_FALSE(RiseSet(2024, 1, 10, Place{-70, 0, 0, 0}, 0).has_value());
    EXPECT_FALSE(RiseSet(2024, 1, 10, Place{90, 0, 0, 0}, 0).has_value());
    // An impossible date or month fails in the same way as a place where the moon never crosses
    // the horizon.
    EXPECT_FALSE(RiseSet(2005, 2, 31, kMecca, 3).has_value()) << "no 31 February";
    EXPECT_FALSE(RiseSet(2005, 13, 1, kMecca, 3).has_value());
    // A zone too large for any clock, and NaN, must also give no value rather than a wrapped time.
    EXPECT_FALSE(RiseSet(2005, 5, 15, kMecca, 1e300).has_value()) << "a zone beyond every clock";
    EXPECT_FALSE(RiseSet(2005, 5, 15, kMecca, std::numeric_limits<double>::quiet_NaN()).has_value());
}

// Below about 61 degrees the moon rises and sets every day.
TEST(CalcMoonRiseSet, NeverFailsAtSixtyDegreesOverAYear) {
    for (int16_t month = 1; month <= 12; ++month)
        for (int16_t day = 1; day <= 28; ++day) {
            // Both hemispheres, each with its own longitude and zone, every day from 1 to 28 of
            // each month of 2025.
            ASSERT_TRUE(RiseSet(2025, month, day, Place{60, 0, 25, 0}, 2).has_value()) << month << "-" << day;
            ASSERT_TRUE(RiseSet(2025, month, day, Place{-60, 0, -70, 0}, -4).has_value()) << month << "-" << day;
        }
}

TEST(MoonDayNumber, CountsFromTheEpochPlusTheFixedMinutes) {
    // 1 January 1990 at 0h is day 1, so 31 December 1989 is day 0; 12 hours adds 0.5, and 0.000579
    // is added to each day number.
    EXPECT_EQ(MoonDayNumber(0, 1990, 1, 1), 1.000579);
    EXPECT_EQ(MoonDayNumber(0, 1989, 12, 31), 0.000579);
    EXPECT_EQ(MoonDayNumber(12, 1990, 1, 1), 1.500579);
    // 29 February 2023 does not exist, so the day number throws rather than moving into March.
    EXPECT_THROW(MoonDayNumber(0, 2023, 2, 29), MoonArithmeticError);
}

// Exactly 30 seconds are kept as they are, with no round up. Below 30 the seconds are dropped, and
// above 30 the minute is raised. A carry goes into the hour, so 23:59:31 becomes 24:00 and is not
// wrapped.
TEST(RoundToMinute, ThirtySecondsExactlyStay) {
    const struct {
        int16_t h, m;
        double s;
        int16_t hours, minutes;
        double seconds;
    } cases[] = {
        {5, 10, 30.00, 5, 10, 30}, {5, 10, 29.99, 5, 10, 0}, {5, 10, 30.01, 5, 11, 0},
        {5, 59, 45, 6, 0, 0},      {23, 59, 31, 24, 0, 0},   {0, -1, 60, 0, 0, 0},  // a triple rounded up
    };
    for (const auto& c : cases) {
        int16_t h = c.h, m = c.m;
        double s = c.s;
        RoundToMinute(h, m, s);
        EXPECT_EQ(h, c.hours) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(m, c.minutes) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(s, c.seconds) << c.h << ":" << c.m << ":" << c.s;
    }
}

// Against the usual conversion, for points of every quadrant.
TEST(EclipticToEquatorial, AgreesWithTheStandardConversion) {
    // The obliquity, in radians, for the reference formulas below.
    const double eps = 0.4090701230601779;
    for (double lambda = -170; lambda < 360; lambda += 37)
        for (double beta : {-5.1, -1.0, 0.0, 2.5, 5.2}) {
            const EquatorialTriples eq = EclipticToEquatorial(DecimalToSexagesimal(lambda), DecimalToSexagesimal(beta));
            const double l = lambda * kDeg, b = beta * kDeg;
            // Right ascension in hours: degrees are divided by 15, and a negative result is raised
            // by 24 to fall in 0 to 24.
            double ra = std::atan2(std::sin(l) * std::cos(eps) - std::tan(b) * std::sin(eps), std::cos(l)) / kDeg / 15;
            if (ra < 0) ra += 24;
            const double dec = std::asin(std::sin(b) * std::cos(eps) + std::cos(b) * std::sin(eps) * std::sin(l)) / kDeg;
            EXPECT_NEAR(SexagesimalToDecimal(eq.RightAscension), ra, 2e-5) << lambda << ", " << beta;
            EXPECT_NEAR(SexagesimalToDecimal(eq.Declination), dec, 1e-4) << lambda << ", " << beta;
            // A positive whole part of the declination must not carry negative minutes.
            EXPECT_TRUE(eq.Declination.Whole <= 0 || eq.Declination.Minutes >= 0) << "all parts share the sign";
        }
    // cos 90 degrees rounds to 0 at six decimals: a zero divisor.
    EXPECT_THROW(EclipticToEquatorial(Sexagesimal{90, 0, 0}, Sexagesimal{1, 0, 0}), MoonArithmeticError);
}

TEST(RiseSetSiderealTimes, EquatorialBodyAndBodiesThatNeverCrossTheHorizon) {
    // With declination 0 and right ascension 6h, the hour angle of 6 hours either side gives a
    // rise at 0h and a set at 12h.
    const SiderealRiseSet onEquator = RiseSetSiderealTimes(Sexagesimal{0, 0, 0}, Sexagesimal{6, 0, 0}, 40);
    EXPECT_NEAR(onEquator.Rising, 0, 1e-5);  // hour angle of 6 hours either side of the meridian
    EXPECT_NEAR(onEquator.Setting, 12, 1e-5);
    const SiderealRiseSet wraps = RiseSetSiderealTimes(Sexagesimal{0, 0, 0}, Sexagesimal{20, 0, 0}, 40);
    // With right ascension 20h the rise is 20 - 6 = 14h; the set at 26h wraps to 2h.
    EXPECT_NEAR(wraps.Rising, 14, 1e-5);
    EXPECT_NEAR(wraps.Setting, 2, 1e-5);
    // A declination of 25 degrees at latitude 70, either sign, or any declination at latitude 90
    // never crosses the horizon, so the call throws.
    EXPECT_THROW(RiseSetSiderealTimes(Sexagesimal{25, 0, 0}, Sexagesimal{6, 0, 0}, 70), MoonArithmeticError);
    EXPECT_THROW(RiseSetSiderealTimes(Sexagesimal{-25, 0, 0}, Sexagesimal{6, 0, 0}, 70), MoonArithmeticError);
    EXPECT_THROW(RiseSetSiderealTimes(Sexagesimal{1, 0, 0}, Sexagesimal{6, 0, 0}, 90), MoonArithmeticError);
}

TEST(MoonSizeAndParallax, WithinTheMoonsRangeAndInTheFixedRatio) {
    for (int16_t month = 1; month <= 12; ++month) {
        const MoonSize size = MoonSizeAndParallax(0, 2024, month, 15);
        const double diameter = SexagesimalToDecimal(size.AngularDiameter);
        const double parallax = SexagesimalToDecimal(size.HorizontalParallax);
        EXPECT_GT(diameter, 0.48);
        EXPECT_LT(diameter, 0.57);
        // Diameter and parallax come in the fixed ratio 0.9507 to 0.5181, and the diameter must
        // lie between 0.48 and 0.57 degrees.
        EXPECT_NEAR(parallax / diameter, 0.9507 / 0.5181, 1e-5);
    }
}

}  // namespace
}  // namespace dunel
