#include "engine/moon_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/sidereal_time.h"

namespace dunel {
namespace {

// The reduction written as the plain loop over up to 1000 turns, to hold the fast one against.
double ReduceByLoop(double x) {
    if (x <= -360) {
        for (int n = 1; n <= 1000; ++n) {
            const double r = x + 360.0 * n;
            if (r > 0 && r <= 360) return r;
        }
        return x;
    }
    if (x <= 360) return x;
    double r = x;
    for (int n = 1; n <= 1000; ++n) {
        r = x - 360.0 * n;
        if (r > 0 && r < 360) return r;
    }
    return std::fmod(x, 360.0) == 0 ? 0 : r;
}

TEST(ReduceAngle360, KeepsTheSeriesOwnRanges) {
    const std::pair<double, double> cases[] = {
        {725, 5},     {-725, 355}, {-360, 360}, {360, 360},       {0, 0},          {-10, -10},
        {720, 0},     {359.5, 359.5}, {360.25, 0.25}, {-360.25, 359.75}, {360000, 0}, {360365, 360365 - 360000},
        {-400000, -400000},  // more than 1000 turns below: left alone
    };
    for (const auto& [x, expected] : cases) EXPECT_DOUBLE_EQ(ReduceAngle360(x), expected) << x;
}

TEST(ReduceAngle360, FindsWhatTheLoopOverEveryTurnFinds) {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> wide(-500000, 500000), turns(-1200, 1200);
    for (int i = 0; i < 20000; ++i) {
        const double x = wide(random);
        ASSERT_EQ(ReduceAngle360(x), ReduceByLoop(x)) << std::hexfloat << x;
        // Right at and next to whole turns.
        const double edge = std::round(turns(random)) * 360.0;
        for (double y : {edge, std::nextafter(edge, 1e9), std::nextafter(edge, -1e9)})
            ASSERT_EQ(ReduceAngle360(y), ReduceByLoop(y)) << std::hexfloat << y;
    }
}

TEST(Lunation, TakesKFromTheFloorAndTFromTheUnroundedValue) {
    const Lunation y2000 = LunationAt(2000, 0, 0.25);
    EXPECT_EQ(y2000.k, 0.25);
    EXPECT_EQ(y2000.T, 0);
    const Lunation y2004 = LunationAt(2004, 0, 0);
    EXPECT_NEAR(y2004.kRaw, 49.474, 1e-9);
    EXPECT_EQ(y2004.k, 49);
    EXPECT_NEAR(y2004.T, 0.04, 1e-12);
    const Lunation y1999 = LunationAt(1999, 11, 0.5);  // kRaw = -1.03: the next lower whole number
    EXPECT_EQ(y1999.k, -1.5);
    EXPECT_NEAR(DecimalYear(2003, 6), 2003.5, 1e-12);
}

TEST(PlanetaryArguments, OnlyA1DependsOnT) {
    const PlanetaryArguments a = PlanetaryArgumentsAt(49, 0.04);
    const PlanetaryArguments b = PlanetaryArgumentsAt(49, 0.5);
    EXPECT_NE(a[0], b[0]);
    for (int i = 1; i < kPlanetaryArgumentCount; ++i) EXPECT_EQ(a[i], b[i]) << "A" << i + 1;
    EXPECT_NEAR(PlanetaryArgument(1, 0, 0), 299.77 * kSeriesPi / 180, 1e-15);
}

// The worked examples of the series, to five decimals of a day.
TEST(MoonPhaseJde, WorkedExamplesOf2000And2004) {
    const struct {
        int16_t year;
        MoonPhase phase;
        double jde;
    } cases[] = {
        {2000, MoonPhase::New, 2451550.26025},
        {2000, MoonPhase::FirstQuarter, 2451558.06608},
        {2000, MoonPhase::Full, 2451564.69546},
        {2000, MoonPhase::LastQuarter, 2451571.83183},
        {2004, MoonPhase::New, 2452996.90561},  // in December 2003, before the year begins
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MoonPhaseJde(c.year, 0, c.phase), c.jde, 0.6e-5) << c.year << " " << static_cast<int>(c.phase);
}

// The book's own examples, composed from the parts with its k and T (its later edition differs in
// the last digit).
TEST(MoonPhaseSeries, TheBooksExamplesFromTheParts) {
    double k = -283, T = -0.22881;  // new moon of February 1977
    double E = EarthEccentricityFactor(T);
    const double newMoon = MoonMeanPhaseJde(k, T) +
                           NewMoonCorrection(E, MoonMeanAnomaly(k, T), SunMeanAnomaly(k, T), MoonArgLatitude(k, T),
                                             MoonAscNodeLongitude(k, T)) +
                           PlanetaryCorrection(PlanetaryArgumentsAt(k, T));
    EXPECT_NEAR(newMoon, 2443192.65118, 2e-5);

    k = 544.75, T = k / 1236.85;  // the first last quarter of 2044
    E = EarthEccentricityFactor(T);
    const double M = SunMeanAnomaly(k, T), Mp = MoonMeanAnomaly(k, T), F = MoonArgLatitude(k, T);
    const double lastQuarter = MoonMeanPhaseJde(k, T) + QuarterCorrection(E, Mp, M, F, MoonAscNodeLongitude(k, T)) +
                               PlanetaryCorrection(PlanetaryArgumentsAt(k, T)) - QuarterWCorrection(E, M, Mp, F);
    EXPECT_NEAR(lastQuarter, 2467636.49186, 2e-5);
}

// Published instants of phases (UT, to the minute) must be among the year's thirteen lunations. The
// JDE is used as UT, so the tolerance also holds the difference of the two time scales.
TEST(MoonPhaseJde, AgreesWithPublishedPhaseTimes) {
    const struct {
        MoonPhase phase;
        int16_t year, month, day;
        double hour;
    } published[] = {
        {MoonPhase::New, 2000, 1, 6, 18 + 14 / 60.0},           {MoonPhase::New, 2024, 1, 11, 11 + 57 / 60.0},
        {MoonPhase::FirstQuarter, 2024, 1, 18, 3 + 53 / 60.0},  {MoonPhase::LastQuarter, 2024, 1, 4, 3 + 30 / 60.0},
        {MoonPhase::Full, 2024, 3, 25, 7 + 0 / 60.0},           {MoonPhase::New, 2024, 4, 8, 18 + 21 / 60.0},
        {MoonPhase::Full, 2019, 1, 21, 5 + 16 / 60.0},          {MoonPhase::New, 2017, 8, 21, 18 + 30 / 60.0},
    };
    for (const auto& p : published) {
        const double jd = CivilDateToJulianDay(p.year, p.month, p.day + p.hour / 24);
        double nearest = 1e9;
        for (int16_t i = 0; i <= 12; ++i) {
            const double jde = MoonPhaseJde(p.year, i, p.phase);
            if (std::fabs(jde - jd) < std::fabs(nearest)) nearest = jde - jd;
        }
        EXPECT_LT(std::fabs(nearest) * 1440, 3) << p.year << "-" << p.month << "-" << p.day << ": minutes off";
    }
}

TEST(MoonPhaseJde, ThirteenMonthIndexesGiveOrderedLunationsOneSynodicMonthApart) {
    for (int16_t year : {1990, 2000, 2025, 2050}) {
        double previous = 0;
        for (int16_t i = 0; i <= 12; ++i) {
            const double newMoon = MoonPhaseJde(year, i, MoonPhase::New);
            const double first = MoonPhaseJde(year, i, MoonPhase::FirstQuarter);
            const double full = MoonPhaseJde(year, i, MoonPhase::Full);
            const double last = MoonPhaseJde(year, i, MoonPhase::LastQuarter);
            // Quarters follow each other after 6.5 to 8.3 days.
            EXPECT_NEAR(first - newMoon, 7.38, 1) << year << " " << i;
            EXPECT_NEAR(full - first, 7.38, 1) << year << " " << i;
            EXPECT_NEAR(last - full, 7.38, 1) << year << " " << i;
            if (i > 0) {
                const double gap = newMoon - previous;
                // One lunation, or two where a month index passes one over.
                EXPECT_TRUE(std::fabs(gap - 29.53) < 0.6 || std::fabs(gap - 59.06) < 1.0) << year << " " << i;
            }
            previous = newMoon;
        }
    }
}

}  // namespace
}  // namespace dunel
