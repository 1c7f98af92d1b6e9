/*
 * Converts between Gregorian and Hijri dates through Julian days. GregorianToHijri turns the date
 * into a JD, steps back to the lunation whose visible new moon began the month, and counts months
 * from Muharram 1405. HijriToGregorian goes the other way: from the lunation number to its visible
 * new moon plus the day, then through CalendarDate. tmoonphase gives each new moon, and
 * VisibleNewMoon shifts it to the day the month is counted from.
 */
#include "calendar_server/hijri_calendar.h"

#include <cmath>
#include <limits>

#include "common/calendar_names.h"
#include "common/julian_date.h"

namespace dunel::kelvantor {

namespace {

constexpr double kPi = 3.14159265358979323846;

double SinDeg(double degrees) { return std::sin(degrees * kPi / 180.0); }

// Whole part toward zero, as the run time cuts a double.
double Trunc(double x) { return std::trunc(x); }

// The fields are 32-bit; a year or day beyond them (only from inputs far outside any calendar in use)
// is held at the nearest end rather than wrapped.
std::int32_t ToInt32(double x) {
    // NaN gives 0, and values at or past either 32-bit end are clamped, since converting them
    // would be undefined.
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (x <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// x mod 7 in 0..6 for every x.
std::int32_t Weekday(double x) { return ToInt32(x - 7.0 * std::floor(x / 7.0)); }

constexpr std::int32_t kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

template <std::size_t N>
const char* Name(const char* const (&table)[N], std::int32_t number) {
    // Numbers are 1-based; anything outside 1..N, 0 included, gets the empty text.
    return (number >= 1 && number <= static_cast<std::int32_t>(N)) ? table[number - 1] : "";
}

}  // namespace

double tmoonphase(std::int64_t n) {
    const double k = static_cast<double>(n);
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double jd0 = 2415020.75933 + 29.53058868 * k + 0.0001178 * T2 - 0.000000155 * T3 +
                       0.00033 * SinDeg(166.56 + 132.87 * T - 0.009173 * T2);
    const double M = 359.2242 + 29.10535608 * k - 0.0000333 * T2 - 0.00000347 * T3;
    const double Mp = 306.0253 + 385.81691806 * k + 0.0107306 * T2 + 0.00001236 * T3;
    const double F = 21.2964 + 390.67050646 * k - 0.0016528 * T2 - 0.00000239 * T3;
    const double C = (0.1734 - 0.000393 * T) * SinDeg(M) + 0.0021 * SinDeg(2 * M) - 0.4068 * SinDeg(Mp) +
                     0.0161 * SinDeg(2 * Mp) - 0.0004 * SinDeg(3 * Mp) + 0.0104 * SinDeg(2 * F) -
                     0.0051 * SinDeg(M + Mp) - 0.0074 * SinDeg(M - Mp) + 0.0004 * SinDeg(2 * F + M) -
                     0.0004 * SinDeg(2 * F - M) - 0.0006 * SinDeg(2 * F + Mp) + 0.0010 * SinDeg(2 * F - Mp) +
                     0.0005 * SinDeg(M + 2 * Mp);
    return jd0 + C - (0.41 + 1.2053 * T + 0.4992 * T2) / 1440.0;
}

double VisibleNewMoon(std::int64_t n, double& rawJd) {
    const double J = tmoonphase(n);
    rawJd = J;
    // JD days start at noon, so a fraction above 0.5 falls after 0h UT. For example, f = 0.55
    // gives 4.2h in Makkah and the month counts from the new moon itself, while f = 0.70 gives
    // 7.8h and a start one day later.
    const double f = J - std::floor(J);
    if (f > 0.5) {
        const double hourInMakkah = 3 + 24 * (f - 0.5);
        if (hourInMakkah <= 6) return J;
    }
    return J + 1;
}

double JulianDay(std::int32_t year, std::int32_t month, std::int32_t day, float fraction) {
    double y = year;
    // There is no year 0, so year -1 becomes 0 and the arithmetic runs on a continuous count.
    if (year < 0) y += 1;
    double jy, jm;
    // January and February count as months 13 and 14 of the year before, putting February's last
    // day at the end of the counted year.
    if (month > 2) {
        jy = y;
        jm = month;
    } else {
        jy = y - 1;
        jm = static_cast<double>(month) + 12;
    }
    double a = 365.25 * jy;
    // Trunc cuts toward zero; taking 0.75 off for years below 1 makes it act as floor. For jy = -1
    // this gives -366, which equals floor(-365.25).
    if (jy < 1) a -= 0.75;
    double jd = Trunc(a) + Trunc(30.6001 * (jm + 1)) + day + fraction + 1720994.5;
    // The date is packed as year.MMDD, so 15 October 1582 is 1582 + 0.10 + 0.0015. From that day
    // on, the Gregorian century correction 2 - b + b/4 is added.
    if (static_cast<double>(year) + 0.01 * month + 0.0001 * (day + static_cast<double>(fraction)) >= 1582.1015) {
        const double b = Trunc(0.01 * jy);
        jd = jd + 2 - b + Trunc(b / 4);
    }
    return jd;
}

DateRecord CalendarDate(double jd) {
    const JulianDateParts parts = JulianDayToDate(jd);
    DateRecord r;
    const double day = std::floor(parts.DayWithFraction);
    r.Day = ToInt32(day);
    r.DayFraction = static_cast<float>(parts.DayWithFraction - day);
    r.Month = ToInt32(parts.Month);
    double year = parts.Year;
    // A year of 0 or below moves down by one, since the record has no year 0.
    if (year <= 0) year -= 1;
    r.Year = ToInt32(year);
    r.Weekday = Weekday(parts.WholeDay + 1);
    return r;
}

DateRecord GregorianToHijri(std::int32_t year, std::int32_t month, std::int32_t day) {
    const double jd = JulianDay(year, month, day, 0);
    // A first guess of the lunation, then back until its month has begun.
    auto k = static_cast<std::int64_t>(
        Trunc(0.6 + 12.3685 * (year + (month - 1) / 12.0 + day / 365.0 - 1900)));
    double raw;
    double V = VisibleNewMoon(k, raw);
    // The search only steps back, recomputing the visible new moon one lunation earlier until it
    // falls on or before the date.
    while (V > jd) {
        --k;
        V = VisibleNewMoon(k, raw);
    }
    // h counts months from Muharram 1405, lunation 1048. Floor division keeps the month in 1..12
    // for negative h: k = 1047 gives h = -1, year 1404, month 12.
    const std::int64_t h = k - 1048;
    const double yearsAfter1405 = std::floor(static_cast<double>(h) / 12.0);

    DateRecord r;
    double hijriYear = 1405 + yearsAfter1405;
    // A computed year of 0 or below moves down one to skip year 0.
    if (hijriYear <= 0) hijriYear -= 1;
    r.Year = ToInt32(hijriYear);
    r.Month = ToInt32(static_cast<double>(h) - 12 * yearsAfter1405 + 1);
    // jd is at 0h UT, so the day is 1 while the date lies less than one day after the month's
    // start.
    r.Day = ToInt32(Trunc(jd - V + 1));
    // jd ends in .5, so jd + 1.5 is whole and its value mod 7 gives the weekday.
    r.Weekday = Weekday(Trunc(jd + 1.5));
    r.DayFraction = 0.5f;
    return r;
}

DateRecord HijriToGregorian(std::int32_t year, std::int32_t month, std::int32_t day) {
    std::int64_t y = year;
    if (y < 0) y += 1;
    // Worked number: Muharram 1405 gives 1 + 16860 - 15813 = 1048.
    const std::int64_t n = month + 12 * y - 15813;
    double raw;
    DateRecord r = CalendarDate(VisibleNewMoon(n, raw) + day);
    r.NewMoonJd = raw;
    return r;
}

std::int32_t DaysInGregorianMonth(std::int32_t month, std::int32_t year) {
    if (month < 1 || month > 12) return 0;
    // year % 4 is also 0 for negative multiples of 4, so before 1582 each of those years gets 29
    // days too.
    if (month == 2 && year % 4 == 0 && (year < 1582 || year % 100 != 0 || year % 400 == 0)) return 29;
    return kMonthLengths[month - 1];
}

const char* WeekdayName(std::int32_t number) { return Name(calendar_names::kWeekdays, number); }
const char* GregorianMonthName(std::int32_t number) { return Name(calendar_names::kGregorianMonths, number); }
const char* HijriMonthName(std::int32_t number) { return Name(calendar_names::kHijriMonths, number); }

}  // namespace dunel::kelvantor
