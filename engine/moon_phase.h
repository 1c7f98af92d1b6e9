// Instants of the moon's principal phases (new moon, first quarter, full moon, last quarter) as Julian
// Ephemeris Days, after the low-precision series of Meeus, Astronomical Algorithms, first edition
// (1991): a mean phase, four fundamental arguments, periodic terms per kind of phase, the quarter term
// W and fourteen planetary corrections. The first-edition coefficients are used on purpose. Pure
// functions; callers take the result as universal time.
#pragma once

#include <array>
#include <cstdint>

namespace dunel {

// pi as the series writes it, for every conversion of its degrees to radians.
inline constexpr double kSeriesPi = 3.14159265358979;

enum class MoonPhase { New, FirstQuarter, Full, LastQuarter };

// 0, 0.25, 0.5 or 0.75: what a phase adds to the lunation number of its new moon.
double PhaseOffset(MoonPhase phase);

// Degrees reduced by whole turns, with the series' own ranges: values in (-360, 360] are left alone,
// larger ones go to (0, 360) and smaller ones to (0, 360]; whole multiples of 360 above 360 give 0.
// At most 1000 turns are taken off: beyond that, large values lose exactly 1000 turns and small
// ones are left as they are.
double ReduceAngle360(double degrees);
// Reduced degrees in radians, with the series' pi.
double SeriesRadians(double degrees);

double DecimalYear(int16_t year, int16_t monthIndex);  // year + monthIndex / 12
double LunationNumber(double decimalYear);             // (y - 2000) * 12.3685, not rounded
double CenturiesFromLunation(double k);                // k / 1236.85

// The lunation of a month index of a year: kRaw unrounded, k = floor(kRaw) + phase offset, and T from
// kRaw (not from k).
struct Lunation {
    double kRaw;
    double k;
    double T;
};
Lunation LunationAt(int16_t year, int16_t monthIndex, double phaseOffset);

double MoonMeanPhaseJde(double k, double T);
double EarthEccentricityFactor(double T);  // E, no unit
// The fundamental arguments, radians.
double SunMeanAnomaly(double k, double T);        // M
double MoonMeanAnomaly(double k, double T);       // M'
double MoonArgLatitude(double k, double T);       // F
double MoonAscNodeLongitude(double k, double T);  // Omega

// The planetary arguments A1..A14, radians; only A1 depends on T.
inline constexpr int kPlanetaryArgumentCount = 14;
using PlanetaryArguments = std::array<double, kPlanetaryArgumentCount>;
double PlanetaryArgument(int number, double k, double T);  // number 1..14
PlanetaryArguments PlanetaryArgumentsAt(double k, double T);

// Periodic terms of each kind of phase, days.
double NewMoonCorrection(double E, double Mp, double M, double F, double Omega);
double FullMoonCorrection(double E, double Mp, double M, double F, double Omega);
double QuarterCorrection(double E, double Mp, double M, double F, double Omega);
// W of the quarters, days: added at the first quarter, subtracted at the last.
double QuarterWCorrection(double E, double M, double Mp, double F);
// The fourteen additional corrections, days.
double PlanetaryCorrection(const PlanetaryArguments& a);

// The JDE of `phase` in the lunation of month index `monthIndex` (0 = January) of `year`.
double MoonPhaseJde(int16_t year, int16_t monthIndex, MoonPhase phase);

}  // namespace dunel
