// Calendar and sidereal-time conversions of the moon rise and set computation: Julian day, the day
// count from 1990, Greenwich sidereal time at 0h, local to Greenwich sidereal time, sidereal time to
// universal time, and the shift of a clock time by a zone.
#pragma once

#include <cstdint>

#include "engine/sexagesimal.h"

namespace dunel {

// Julian day of a calendar date; day may carry a fraction. Gregorian from 1582 October 15, Julian before.
double CivilDateToJulianDay(int16_t year, int16_t month, double day);

// Days from 1990 January 0 in the Gregorian calendar: 1 January 1990 is 1. A date that does not
// exist (31 February, month 13) throws MoonArithmeticError.
double DaysSince1990(int16_t day, int16_t month, int16_t year);

// Greenwich sidereal time at 0h universal time of a date, hours (seconds to 2 decimals).
Sexagesimal GstAtZeroUt(int16_t year, int16_t month, int16_t day);
// Universal time of a Greenwich sidereal time on a date (seconds to 2 decimals).
Sexagesimal GstToUt(int16_t year, int16_t month, int16_t day, const Sexagesimal& gst);
// Greenwich sidereal time of a local sidereal time at `longitudeDegrees` east (seconds to 2 decimals).
Sexagesimal LstToGst(const Sexagesimal& lst, double longitudeDegrees);

// Hours and minutes of a clock time shifted by `zone` hours, wrapped once into 0..24 (24.0 stays).
// The minutes are floored after rounding the hours to 6 decimals, so 5:20 + 3 gives 8:19.
struct ClockTime {
    int16_t Hours = 0;
    int16_t Minutes = 0;
};
ClockTime ShiftByTimeZone(int16_t hours, int16_t minutes, double zone);

}  // namespace dunel
