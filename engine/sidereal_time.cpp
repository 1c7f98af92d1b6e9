/*
 * Converts calendar dates to a Julian day and to a day count from 1990, and converts between
 * Greenwich sidereal, local sidereal and universal time. SiderealAtZeroUt is the shared base:
 * GstAtZeroUt returns it, and GstToUt subtracts it before scaling sidereal hours to solar hours.
 * Each sexagesimal result has its seconds rounded to two decimals by WithSecondsR2. An impossible
 * date in DaysSince1990 throws MoonArithmeticError.
 */
#include "engine/sidereal_time.h"

#include <cmath>

namespace dunel {

namespace {

bool IsGregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1..12 here; DaysSince1990 checks it before calling.
    return month == 2 && IsGregorianLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long DaysFromCivil(long y, int m, int d) {
    // January and February count as months of the previous year, so a leap day falls at the end of
    // the shifted year.
    y -= m <= 2;
    // Floors the division for negative years, so each era spans exactly 400 years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day of the shifted year counted from 1 March: 1 March gives (0 + 2) / 5 + 0 = 0, and 1
    // January gives (153 * 10 + 2) / 5 = 306.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Sidereal time at 0h UT of a date, decimal hours in 0..24.
double SiderealAtZeroUt(int16_t year, int16_t month, int16_t day) {
    const double t = (CivilDateToJulianDay(year, month, day) - 2451545.0) / 36525;
    // The polynomial grows about 2400 hours per century, so t0 lies far outside 0..24 and
    // WrapAngle reduces it.
    const double t0 = (t * 0.000025862 * t) + (t * 2400.051336 + 6.697374558);
    return WrapAngle(t0, 0, 24);
}

Sexagesimal WithSecondsR2(Sexagesimal t) {
    t.Seconds = R2(t.Seconds);
    return t;
}

}  // namespace

double CivilDateToJulianDay(int16_t year, int16_t month, double day) {
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 12 : month;
    double b = 0;
    // The Gregorian correction b applies only from 15 October 1582 on; earlier dates stay Julian
    // with b = 0.
    if (y > 1582 || (y == 1582 && (m > 10 || (m == 10 && day >= 15)))) {
        const double a = std::floor(y / 100.0);
        b = 2 - a + std::floor(a / 4);
    }
    // Before year 0 the -0.75 works with truncation toward zero; flooring would lose a day.
    const double c = y >= 0 ? std::floor(365.25 * y) : std::trunc(365.25 * y - 0.75);
    const double d = std::floor(30.6001 * (m + 1));
    return c + b + d + day + 1720994.5;
}

double DaysSince1990(int16_t day, int16_t month, int16_t year) {
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw MoonArithmeticError("no such date");
    // The +1 makes 1 January 1990 day 1 and 2 January day 2.
    return static_cast<double>(DaysFromCivil(year, month, day) - DaysFromCivil(1990, 1, 1) + 1);
}

Sexagesimal GstAtZeroUt(int16_t year, int16_t month, int16_t day) {
    return WithSecondsR2(DecimalToSexagesimal(SiderealAtZeroUt(year, month, day)));
}

Sexagesimal GstToUt(int16_t year, int16_t month, int16_t day, const Sexagesimal& gst) {
    const double t0 = SiderealAtZeroUt(year, month, day);
    const double a = WrapAngle(SexagesimalToDecimal(gst) - t0, 0, 24);
    // Multiplying by 0.9972695663 turns the sidereal hours elapsed since 0h into solar hours.
    return WithSecondsR2(DecimalToSexagesimal(a * 0.9972695663));
}

Sexagesimal LstToGst(const Sexagesimal& lst, double longitudeDegrees) {
    const double g = WrapAngle(SexagesimalToDecimal(lst) - longitudeDegrees / 15, 0, 24);
    return WithSecondsR2(DecimalToSexagesimal(g));
}

ClockTime ShiftByTimeZone(int16_t hours, int16_t minutes, double zone) {
    double t = SexagesimalToDecimal(hours, minutes, 0) + zone;
    // Wraps only once, so a zone beyond ±24 hours can leave t outside 0..24.
    if (t > 24) t -= 24;
    if (t < 0) t += 24;
    const Sexagesimal shifted = DecimalToSexagesimal(t);
    return {shifted.Whole, shifted.Minutes};
}

}  // namespace dunel
