// Small angle routines of the engine, shared by the year table, the Qibla, the wizard's preview and the
// compass drawings. Angles are radians unless a name says degrees.
#pragma once

#include <cmath>
#include <cstdint>

namespace dunel {

// pi as the program computes it: four times the arctangent of 1.
inline const double Pi = 4.0 * std::atan(1.0);

// The angle of the point (x, y), -pi < a <= pi. The origin has no direction: it gives 0.
double ArcTan2(double y, double x);
// arctan(x / sqrt(1 - x^2)); exactly 1 and -1 give +pi/2 and -pi/2.
double ArcSin(double x);
// arctan(-x / sqrt(1 - x^2)) + pi/2; exactly 1 and -1 give 0 and pi.
double ArcCos(double x);

double DegToRad(double degrees);
double RadToDeg(double radians);

// sign * (|degrees| + minutes / 60 + seconds / 3600), negative only when degrees < 0.
double DmsToDeg(int32_t degrees, int16_t minutes, double seconds);
// hours + minutes / 60 + seconds / 3600, no sign handling.
double HmsToHours(int16_t hours, int16_t minutes, double seconds);
// x - m * floor(x / m): the remainder in [0, m).
double ReduceModulo(double x, double m);

// Whole degrees (fraction dropped toward zero) and minutes = |value - degrees| * 60 rounded half to
// even; a fraction of 0.9999 of a degree gives 60 minutes.
void SplitDegMin(double value, int16_t& degrees, int16_t& minutes);

// The run time's conversion of a double to a 32-bit integer: to the nearest, halves to the even neighbour.
int32_t RoundHalfEven(double x);

}  // namespace dunel
