// Hijri calendar arithmetic without tables: each Hijri month begins after the astronomical new moon
// of its lunation, shifted by a first-visibility rule fixed to the time of day in Makkah.
//
// Lunation n counts new moons from the one of 1 January 1900 (n = 0); Hijri month m of year y is
// lunation m + 12 y - 15813 (a negative year first raised by 1: there is no year 0), so Muharram 1405
// is lunation 1048. Julian days (JD) count days from noon UT: a date at 0h UT ends in .5.
#pragma once

#include <cstdint>

namespace dunel::kelvantor {

struct DateRecord {
    float DayFraction = 0;  // of the day since 0h UT
    std::int32_t Day = 0;
    std::int32_t Month = 0;    // 1..12
    std::int32_t Year = 0;     // no year 0: the year before 1 is -1
    std::int32_t Weekday = 0;  // 0 Sunday .. 6 Saturday
    double NewMoonJd = 0;      // the new moon that began the Hijri month (HijriToGregorian only)
};

// JD (UT) of new moon n: the mean lunation with the periodic terms of the sun's and moon's anomalies
// and the moon's argument of latitude, less the difference of ephemeris and universal time.
double tmoonphase(std::int64_t n);

// JD from which Hijri month n is counted: the new moon itself when it falls from 0h to 3h UT (up to
// 6h in Makkah), else one day later. `rawJd` receives the new moon.
double VisibleNewMoon(std::int64_t n, double& rawJd);

// JD of a date at `fraction` of the day; the Julian calendar before 15 October 1582.
double JulianDay(std::int32_t year, std::int32_t month, std::int32_t day, float fraction);

// The calendar date of a JD (no NewMoonJd).
DateRecord CalendarDate(double jd);

DateRecord GregorianToHijri(std::int32_t year, std::int32_t month, std::int32_t day);
// Month 13 is the first month of the next year.
DateRecord HijriToGregorian(std::int32_t year, std::int32_t month, std::int32_t day);

// 28 to 31; February has 29 days in every year divisible by 4 before 1582 and by the Gregorian rule
// from then on. 0 for a month outside 1..12.
std::int32_t DaysInGregorianMonth(std::int32_t month, std::int32_t year);

// English names by number (weekday: Weekday + 1); the empty text for a number outside the table.
const char* WeekdayName(std::int32_t number);
const char* GregorianMonthName(std::int32_t number);
const char* HijriMonthName(std::int32_t number);

}  // namespace dunel::kelvantor
