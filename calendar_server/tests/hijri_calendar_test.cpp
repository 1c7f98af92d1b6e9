/*
 * Unit tests for the calendar arithmetic the Converter uses. Julian day numbers follow the Julian
 * calendar before the 1582 reform and skip year 0; CalendarDate must invert them, weekday and day
 * fraction included. Hijri conversion is checked against known dates, day by day over two
 * centuries, and at extreme years. The new-moon visibility rule, the new-moon series and the
 * English name tables are checked on their own.
 */
#include "calendar_server/hijri_calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace dunel::kelvantor {
namespace {

// Julian days begin at noon, so midnight dates end in .5 and a fraction of 0.5 lands on a whole
// number. 4 and 15 October 1582 are consecutive Julian days, one apart.
TEST(JulianDay, DatesAroundTheCalendarReform) {
    const struct {
        std::int32_t year, month, day;
        float fraction;
        double jd;
    } cases[] = {
        {2000, 1, 1, 0, 2451544.5},
        {2000, 1, 1, 0.5f, 2451545.0},
        {1582, 10, 15, 0, 2299160.5},  // the first Gregorian day
        {1582, 10, 4, 0, 2299159.5},   // the day before it, in the Julian calendar
        {1, 1, 1, 0, 1721423.5},
        {-1, 1, 1, 0, 1721057.5},  // no year 0: -1 is the astronomical year 0
        {-4713, 1, 1, 0.5f, 0.0},  // JD 0 is noon of 1 January 4713 B.C.
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(JulianDay(c.year, c.month, c.day, c.fraction), c.jd) << c.year << "-" << c.month << "-" << c.day;
}

// DayFraction is counted from midnight, so JD 2451544.75 is 06:00 (0.25). Weekday runs 0 to 6 with
// 0 for Sunday and 6 for Saturday.
TEST(CalendarDate, InvertsJulianDayWithWeekdayAndFraction) {
    const struct {
        double jd;
        std::int32_t year, month, day, weekday;
        float fraction;
    } cases[] = {
        {2451544.5, 2000, 1, 1, 6, 0},  // Saturday
        {2451544.75, 2000, 1, 1, 6, 0.25f},
        {2299160.5, 1582, 10, 15, 5, 0},  // Friday
        {2299159.5, 1582, 10, 4, 4, 0},   // Thursday
        {1721057.5, -1, 1, 1, 4, 0},      // a JD in year 0 of the astronomical count
        {1721423.5, 1, 1, 1, 6, 0},
        {0.0, -4713, 1, 1, 1, 0.5f},
        {-1.0, -4714, 12, 31, 0, 0.5f},  // before JD 0, which very early Hijri years reach
    };
    for (const auto& c : cases) {
        const DateRecord r = CalendarDate(c.jd);
        EXPECT_EQ(r.Year, c.year) << c.jd;
        EXPECT_EQ(r.Month, c.month) << c.jd;
        EXPECT_EQ(r.Day, c.day) << c.jd;
        EXPECT_EQ(r.Weekday, c.weekday) << c.jd;
        EXPECT_FLOAT_EQ(r.DayFraction, c.fraction) << c.jd;
    }
}

// Walks every day from 1500 to 1899, across the 1582 gap, and each must map back to the same
// Julian day as a real day of its month.
TEST(CalendarDate, EveryDayOfFourCenturiesRoundTrips) {
    for (double jd = JulianDay(1500, 1, 1, 0); jd < JulianDay(1900, 1, 1, 0); jd += 1) {
        const DateRecord r = CalendarDate(jd);
        ASSERT_EQ(JulianDay(r.Year, r.Month, r.Day, 0), jd);
        ASSERT_GE(r.Day, 1);
        ASSERT_LE(r.Day, DaysInGregorianMonth(r.Month, r.Year));
    }
}

// Months outside 1 to 12 report 0 days. 1500 is a leap year by the Julian rule, while 1900 is not
// one by the Gregorian rule.
TEST(DaysInGregorianMonth, JulianAndGregorianLeapYears) {
    const struct {
        std::int32_t month, year, days;
    } cases[] = {
        {2, 1500, 29}, {2, 1900, 28}, {2, 2000, 29}, {2, 2001, 28}, {2, 2004, 29}, {1, 2001, 31},
        {4, 2001, 30}, {12, 2001, 31}, {0, 2001, 0},  {13, 2001, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DaysInGregorianMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

// Each row is checked both ways. GregorianToHijri always reports a DayFraction of 0.5 here.
TEST(HijriConversion, KnownDates) {
    const struct {
        std::int32_t y, m, d;     // Gregorian
        std::int32_t hy, hm, hd;  // Hijri
        std::int32_t weekday;
    } cases[] = {
        {2000, 1, 1, 1420, 9, 24, 6},
        {622, 7, 16, 1, 1, 1, 5},
        {1984, 9, 27, 1405, 1, 1, 4},
        {1999, 12, 9, 1420, 9, 1, 4},
        {617, 9, 7, -5, 1, 1, 3},
    };
    for (const auto& c : cases) {
        const DateRecord h = GregorianToHijri(c.y, c.m, c.d);
        EXPECT_EQ(h.Year, c.hy) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(h.Month, c.hm) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(h.Day, c.hd) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(h.Weekday, c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_FLOAT_EQ(h.DayFraction, 0.5f);

        const DateRecord g = HijriToGregorian(c.hy, c.hm, c.hd);
        EXPECT_EQ(g.Year, c.y) << c.hy << "/" << c.hm << "/" << c.hd;
        EXPECT_EQ(g.Month, c.m) << c.hy << "/" << c.hm << "/" << c.hd;
        EXPECT_EQ(g.Day, c.d) << c.hy << "/" << c.hm << "/" << c.hd;
        EXPECT_EQ(g.Weekday, c.weekday) << c.hy << "/" << c.hm << "/" << c.hd;
    }
    // Hijri month 13 is Muharram of the next year; year -1 is followed by year 1.
    EXPECT_EQ(HijriToGregorian(1420, 13, 1).Day, HijriToGregorian(1421, 1, 1).Day);
    EXPECT_EQ(HijriToGregorian(-1, 13, 1).Day, HijriToGregorian(1, 1, 1).Day);
    // The record carries the new moon that began the month.
    double raw;
    // The record's NewMoonJd must equal the raw value VisibleNewMoon writes through its out
    // parameter, not the value it returns.
    VisibleNewMoon(9 + 12 * 1420 - 15813, raw);
    EXPECT_DOUBLE_EQ(HijriToGregorian(1420, 9, 1).NewMoonJd, raw);
}

// Over 1900 to 2099, Hijri days step by one, a new month starts only after day 29 or 30, weekdays
// agree, and each Hijri date converts back to the same Gregorian day.
TEST(HijriConversion, EveryDayOfTwoCenturiesRoundTripsInMonthsOf29Or30Days) {
    DateRecord previous = GregorianToHijri(1899, 12, 31);
    for (double jd = JulianDay(1900, 1, 1, 0); jd < JulianDay(2100, 1, 1, 0); jd += 1) {
        const DateRecord g = CalendarDate(jd);
        const DateRecord h = GregorianToHijri(g.Year, g.Month, g.Day);
        ASSERT_GE(h.Day, 1) << g.Year << "-" << g.Month << "-" << g.Day;
        ASSERT_LE(h.Day, 30) << g.Year << "-" << g.Month << "-" << g.Day;
        if (h.Day == 1) ASSERT_GE(previous.Day, 29);
        else ASSERT_EQ(h.Day, previous.Day + 1);
        ASSERT_EQ(h.Weekday, g.Weekday);
        const DateRecord back = HijriToGregorian(h.Year, h.Month, h.Day);
        ASSERT_EQ(back.Year, g.Year);
        ASSERT_EQ(back.Month, g.Month);
        ASSERT_EQ(back.Day, g.Day);
        previous = h;
    }
}

// hourUT shifts the noon-based Julian day by 0.5 to get the hour from midnight. The raw moon is
// kept only when that hour is at most 3 and the moment falls after midnight; otherwise the visible
// day is one later. A raw fraction of .26 gives hour 18.24, so it moves.
TEST(VisibleNewMoon, KeepsTheNewMoonOnlyFromMidnightTo3hUT) {
    int kept = 0, moved = 0;
    for (std::int64_t n = 0; n < 2000; ++n) {
        double raw = 0;
        const double visible = VisibleNewMoon(n, raw);
        // The out parameter must always carry tmoonphase's value unchanged.
        EXPECT_DOUBLE_EQ(raw, tmoonphase(n));
        const double hourUT = 24 * (raw + 0.5 - std::floor(raw + 0.5));
        if (hourUT <= 3.0 && raw - std::floor(raw) > 0.5) {
            EXPECT_EQ(visible, raw) << n;
            ++kept;
        } else {
            EXPECT_EQ(visible, raw + 1) << n;
            ++moved;
        }
    }
    EXPECT_GT(kept, 100);  // about one in eight
    EXPECT_GT(moved, 1000);
}

// Lunation indices 1236 and 1237 must land within five minutes of the published moments.
TEST(tmoonphase, NewMoonsOfKnownDates) {
    // Published new moons (UT): 6 January 2000 18:14, 7 December 1999 22:32.
    EXPECT_NEAR(tmoonphase(1237), JulianDay(2000, 1, 6, 0) + (18 + 14 / 60.0) / 24, 5 / 1440.0);
    EXPECT_NEAR(tmoonphase(1236), JulianDay(1999, 12, 7, 0) + (22 + 32 / 60.0) / 24, 5 / 1440.0);
}

// Even the int32 extremes must give a weekday in 0 to 6 and month names that are found in the
// tables. WeekdayName is 1-based, hence Weekday + 1.
TEST(HijriConversion, InputsFarOutsideTheCalendarGiveDatesNotFaults) {
    const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -1000000, -7000, 7000, 1000000,
                                     std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t y : extremes) {
        const DateRecord g = HijriToGregorian(y, 12, 30);
        EXPECT_GE(g.Weekday, 0) << y;
        EXPECT_LE(g.Weekday, 6) << y;
        EXPECT_NE(std::strlen(GregorianMonthName(g.Month)) + std::strlen(WeekdayName(g.Weekday + 1)), 0u) << y;
        // GregorianToHijri is only tried for years of 1 and above.
        if (y >= 1) {
            const DateRecord h = GregorianToHijri(y, 12, 31);
            EXPECT_GE(h.Month, 1) << y;
            EXPECT_LE(h.Month, 12) << y;
            EXPECT_GE(h.Weekday, 0) << y;
            EXPECT_LE(h.Weekday, 6) << y;
        }
    }
}

// Names use the grave accent, as in the Converter's texts, and an index outside a table gives an
// empty string rather than failing.
TEST(NameTables, EnglishNamesWithTheGraveAccent) {
    EXPECT_STREQ(WeekdayName(1), "Sunday");
    EXPECT_STREQ(WeekdayName(7), "Saturday");
    EXPECT_STREQ(GregorianMonthName(12), "December");
    const char* graveNames[] = {"Rabi` Al-Awwal", "Rabi` Al-Thani", "Sha`baan", "Dhu Al-Qa`adah"};
    EXPECT_STREQ(HijriMonthName(3), graveNames[0]);
    EXPECT_STREQ(HijriMonthName(4), graveNames[1]);
    EXPECT_STREQ(HijriMonthName(8), graveNames[2]);
    EXPECT_STREQ(HijriMonthName(11), graveNames[3]);
    EXPECT_STREQ(HijriMonthName(9), "Ramadaan");
    for (const std::int32_t outside : {0, 8, -1}) EXPECT_STREQ(WeekdayName(outside), "");
    EXPECT_STREQ(HijriMonthName(13), "");
    EXPECT_STREQ(GregorianMonthName(0), "");
}

}  // namespace
}  // namespace dunel::kelvantor
