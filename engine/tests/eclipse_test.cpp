/*
 * Checks the eclipse search: the time of greatest eclipse for worked examples, the F1 and A1 terms
 * and the two time corrections, the candidates each year's search lists, and that every candidate
 * lies near a node and near its phase. CandidateLines turns candidates into text by filling a
 * fresh EngineState with JdToLocalDate, then setting the month name from the month just found,
 * then reading both texts.
 */
#include "engine/eclipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/moon_dates.h"
#include "engine/moon_phase.h"
#include "engine/sidereal_time.h"

namespace dunel {
namespace {

// The tolerance of 0.6e-5 day is about half a second, so each JDE must match to five decimals of a
// day.
TEST(EclipseMaximumJde, WorkedExamples) {
    const struct {
        int16_t year, monthIndex;
        double jde;
    } cases[] = {{2000, 0, 2451564.69795}, {2001, 0, 2451919.34851}, {2003, 4, 2452775.65339}};
    for (const auto& c : cases)
        EXPECT_NEAR(EclipseMaximumJde(c.year, c.monthIndex, EclipseKind::Lunar), c.jde, 0.6e-5) << c.year;
    // MoonArgLatitude returns radians, so it is turned into degrees before it is compared with
    // 356.046.
    EXPECT_NEAR(MoonArgLatitude(0.5, 0) * 180 / kSeriesPi, 356.046, 1e-3);
}

TEST(EclipseTerms, F1AndTheUnreducedA1) {
    // With Omega = pi/2 its sine is 1, so F1 is F less 0.02665 degrees in radians; with Omega = 0
    // the sine term vanishes and F is returned exactly.
    EXPECT_DOUBLE_EQ(EclipseF1(1.0, kSeriesPi / 2), 1.0 - 0.02665 * kSeriesPi / 180);
    EXPECT_EQ(EclipseF1(1.0, 0), 1.0);
    // A1 is left unreduced, so it stays positive, yet its sine matches the reduced planetary
    // argument A1: the two differ only by whole turns.
    for (double k : {-120.5, 0.0, 49.0, 310.5}) {
        const double T = k / 1236.85;
        EXPECT_GT(EclipseA1(k, T), 0) << "not reduced";
        EXPECT_NEAR(std::sin(EclipseA1(k, T)), std::sin(PlanetaryArgument(1, k, T)), 1e-12) << k;
    }
    // Only the first two coefficients differ between the two corrections.
    const double Mp = 0.3, E = 0.99, M = 1.1, F1 = 2.0, A1 = 5.2, Omega = 4.0;
    // The exact difference of the two corrections is these two terms, which holds only if every
    // other coefficient is the same in both.
    EXPECT_NEAR(LunarEclipseTimeCorrection(Mp, E, M, F1, A1, Omega) - SolarEclipseTimeCorrection(Mp, E, M, F1, A1, Omega),
                0.0010 * std::sin(Mp) + 0.0006 * E * std::sin(M), 1e-15);
}

// Each candidate as the search lists it at zone 0.
std::vector<std::string> CandidateLines(int16_t year, EclipseKind kind) {
    std::vector<std::string> lines;
    for (const EclipseCandidate& c : EclipseCandidates(year, kind)) {
        // A fresh state for each candidate keeps the fields of one date from leaking into the next
        // line.
        EngineState s;
        JdToLocalDate(s, c.jde, 0.0);
        // This must follow JdToLocalDate, because MoonDateText reads the name that this call
        // derives from MoonDateMonth.
        PhaseMonthName(s, s.MoonDateMonth);
        lines.push_back(MoonDateText(s) + "  ,  " + MoonTimeText(s));
    }
    return lines;
}

TEST(EclipseCandidates, TheSearchesOf2000And2003) {
    // The lunar search of 2000 also lists the full moon of 9 January 2001, so a year's search
    // reaches past its last day.
    EXPECT_EQ(CandidateLines(2000, EclipseKind::Lunar),
              (std::vector<std::string>{"21 January 2000  ,  4hrs 45min", "16 July 2000  ,  13hrs 56min",
                                        "9 January 2001  ,  20hrs 21min"}));
    // The new moon of 6 January 2000 (F = 160.71 degrees) is dropped by the 13.9 .. 21.0 rule.
    const std::vector<std::string> solar2000 = CandidateLines(2000, EclipseKind::Solar);
    ASSERT_EQ(solar2000.size(), 4u);
    // rfind with position 0 only matches at the start, so this checks the date and ignores the
    // time.
    EXPECT_EQ(solar2000[0].rfind("5 February 2000", 0), 0u);
    EXPECT_EQ(solar2000[1].rfind("1 July 2000", 0), 0u);
    EXPECT_EQ(solar2000[2].rfind("31 July 2000", 0), 0u);
    EXPECT_EQ(solar2000[3].rfind("25 December 2000", 0), 0u);
    // 25 October 2003 (F = 162.22 degrees, |sin F| = 0.305) is dropped the same way.
    EXPECT_EQ(CandidateLines(2003, EclipseKind::Solar),
              (std::vector<std::string>{"31 May 2003  ,  4hrs 9min", "23 November 2003  ,  22hrs 50min"}));
}

// Greatest eclipse of published eclipses (UT, to the minute) must be among the year's candidates.
TEST(EclipseCandidates, HoldPublishedEclipsesAtTheirTimes) {
    const struct {
        EclipseKind kind;
        int16_t year, month, day;
        double hour;
    } published[] = {
        {EclipseKind::Solar, 2015, 3, 20, 9 + 46 / 60.0},  {EclipseKind::Solar, 2017, 8, 21, 18 + 25 / 60.0},
        {EclipseKind::Solar, 2024, 4, 8, 18 + 17 / 60.0},  {EclipseKind::Solar, 2019, 7, 2, 19 + 23 / 60.0},
        {EclipseKind::Lunar, 2019, 1, 21, 5 + 12 / 60.0},  {EclipseKind::Lunar, 2022, 11, 8, 10 + 59 / 60.0},
        {EclipseKind::Lunar, 2025, 3, 14, 6 + 58 / 60.0},  {EclipseKind::Lunar, 2015, 9, 28, 2 + 47 / 60.0},
    };
    for (const auto& p : published) {
        // The published hour is turned into a fraction of the day, for example 9h46m gives 9.7667
        // / 24 = 0.4069.
        const double jd = CivilDateToJulianDay(p.year, p.month, p.day + p.hour / 24);
        double nearest = 1e9;
        for (const EclipseCandidate& c : EclipseCandidates(p.year, p.kind))
            if (std::fabs(c.jde - jd) < std::fabs(nearest)) nearest = c.jde - jd;
        // Days times 1440 gives minutes, so greatest eclipse must fall within 4 minutes of the
        // published time.
        EXPECT_LT(std::fabs(nearest) * 1440, 4) << p.year << "-" << p.month << "-" << p.day << ": minutes off";
    }
}

TEST(EclipseCandidates, ListOnlyLunationsNearANode) {
    for (int16_t year = 1990; year <= 2040; ++year)
        for (EclipseKind kind : {EclipseKind::Solar, EclipseKind::Lunar})
            for (const EclipseCandidate& c : EclipseCandidates(year, kind)) {
                // A solar eclipse is taken at the new moon, offset 0, and a lunar eclipse at the
                // full moon, offset 0.5.
                const Lunation l = LunationAt(year, static_cast<int16_t>(c.monthIndex), kind == EclipseKind::Solar ? 0 : 0.5);
                const double f = MoonArgLatitude(l.k, l.T);
                ASSERT_LE(std::fabs(std::sin(f)), 0.36) << year;
                const double degrees = f * 180 / kSeriesPi;
                // No candidate may have F between 159 and 166.1 degrees, even where |sin F| is
                // small enough.
                ASSERT_FALSE(degrees > 159.0 && degrees < 166.1) << year << " F " << degrees;
                // 0.02 day is 28.8 minutes.
                ASSERT_NEAR(c.jde, MoonPhaseJde(year, static_cast<int16_t>(c.monthIndex),
                                                kind == EclipseKind::Solar ? MoonPhase::New : MoonPhase::Full),
                            0.02)
                    << "greatest eclipse lies within half an hour of the phase";
            }
}

}  // namespace
}  // namespace dunel
