// From a Julian day to the calendar date: the one conversion that the engine's moon dates and the
// Kelvantor library both compile in (header only, so that neither links the other).
#pragma once

#include <cmath>

namespace dunel {

// The steps of the conversion, in doubles so that no JD can overflow them; each caller narrows them to
// its own field widths.
struct JulianDateParts {
    double WholeDay = 0;         // the JD + 0.5 rounded down: the civil day's number
    double DayWithFraction = 0;  // day of the month, the time of day as its fraction
    double Month = 0;            // 1..12
    double Year = 0;             // astronomical: 0 is the year before 1
};

// Gregorian from 1582 October 15 (JD 2299160.5) on, Julian before. Floor where the classic steps cut
// toward zero: the same from JD -0.5 on, and right for earlier days.
inline JulianDateParts JulianDayToDate(double jd) {
    const double x = jd + 0.5;
    const double z = std::floor(x);
    const double f = x - z;
    double a = z;
    if (z >= 2299161) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    JulianDateParts parts;
    parts.WholeDay = z;
    parts.DayWithFraction = b - d - std::floor(30.6001 * e) + f;
    parts.Month = e < 14 ? e - 1 : e - 13;
    parts.Year = parts.Month > 2 ? c - 4716 : c - 4715;
    return parts;
}

}  // namespace dunel
