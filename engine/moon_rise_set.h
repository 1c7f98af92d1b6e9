// Moon rise and set for a calendar date and a place, in the place's zone time: the classic low-
// precision method on mean elements of the sun and moon for the epoch 1990 January 0.0. The moon's
// position at 0h UT and twelve hours later, the local sidereal times of rising and setting for both,
// an interpolation in Greenwich sidereal time, a correction for semi-diameter, parallax and
// refraction, then universal and zone time. Angles are degrees and times decimal hours; pi is the
// method's own 3.1415927 in every conversion. No state is kept between calls.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/sexagesimal.h"

namespace dunel {

// The day number of the moon's position: days from 1990 January 0.0 to `hour` UT (plus 0.83333333
// minutes) of the date, each part to 6 decimals. Throws for a date that does not exist.
double MoonDayNumber(double hour, int16_t year, int16_t month, int16_t day);

// The moon at `hour` UT of a date (the rise and set computation always asks for hour 0).
struct MoonPositionResult {
    double Lambda = 0;                // ecliptic longitude (not wrapped)
    double NodeLongitude = 0;         // N', the corrected longitude of the node
    double TrueOrbitalLongitude = 0;  // l''
    double CorrectedMeanAnomaly = 0;  // M'm
    double Beta = 0;                  // ecliptic latitude
    double RightAscension = 0;        // hours
    double Declination = 0;           // degrees
    double EquationOfCentre = 0;      // Ec
};
// Throws MoonArithmeticError (a date that does not exist, a zero divisor).
MoonPositionResult MoonPosition(double hour, int16_t year, int16_t month, int16_t day);

struct MoonSize {
    Sexagesimal AngularDiameter;
    Sexagesimal HorizontalParallax;
};
MoonSize MoonSizeAndParallax(double hour, int16_t year, int16_t month, int16_t day);

// Ecliptic longitude and latitude (degree triples) to declination (degree triple) and right
// ascension (hour triple, 0..24 in the quadrant of the point). Throws on a zero divisor.
struct EquatorialTriples {
    Sexagesimal Declination;
    Sexagesimal RightAscension;
};
EquatorialTriples EclipticToEquatorial(const Sexagesimal& lambda, const Sexagesimal& beta);

// Local sidereal times (hours, 0..24) at which a body of this declination and right ascension rises
// and sets at a latitude in whole degrees. Throws when it never rises or never sets there.
struct SiderealRiseSet {
    double Rising = 0;
    double Setting = 0;
};
SiderealRiseSet RiseSetSiderealTimes(const Sexagesimal& declination, const Sexagesimal& rightAscension,
                                     int16_t latitudeDegrees);

// Rise and set in the zone's standard time (no daylight saving). Minutes are rounded from the seconds
// (exactly 30 seconds are left as they are), so the seconds are normally 0; hours may reach 24.
struct MoonRiseSetTimes {
    int16_t RiseHours = 0;
    int16_t RiseMinutes = 0;
    double RiseSeconds = 0;
    int16_t SetHours = 0;
    int16_t SetMinutes = 0;
    double SetSeconds = 0;
};
// The rounding of a universal time to the minute: seconds below 30 are dropped, above 30 make a
// minute, exactly 30 stay; a 60th minute then becomes an hour (24 can occur).
void RoundToMinute(int16_t& hours, int16_t& minutes, double& seconds);

// The place: degrees and minutes, both negative for a southern latitude or a western longitude; zone
// in hours east of Greenwich. Empty when the computation fails as a whole: a date that does not exist,
// the moon circumpolar or never rising at that latitude, a zero divisor, a value out of range.
std::optional<MoonRiseSetTimes> CalcMoonRiseSet(int16_t year, int16_t month, int16_t day, int16_t latDeg,
                                                int16_t latMin, int16_t lonDeg, int16_t lonMin, double zone);

}  // namespace dunel
