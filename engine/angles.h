// Small angle routines of the engine, shared by the year table, the Qibla, the wizard's preview and the
// compass drawings. Angles are radians unless a name says degrees.
#pragma once

#include <cmath>
#include <cstdint>

namespace dunel {

// pi as the program computes it: four times the arctangent of 1.
inline const double Pi = 4.0 * std::atan(1.0);

// Inline: the year table calls them a dozen times a day of the year.

// The angle of the point (x, y), -pi < a <= pi. The origin has no direction: it gives 0.
inline double ArcTan2(double y, double x) {
    if (y == 0 && x == 0) return 0;  // no direction; callers show 0 instead of stopping
    double a;
    if (x == 0) a = Pi / 2;
    else if (y == 0) a = 0;
    else a = std::atan(std::fabs(y) / std::fabs(x));
    if (y >= 0 && x >= 0) return a;
    if (y >= 0 && x <= 0) return Pi - a;
    if (y <= 0 && x >= 0) return -a;
    return a - Pi;
}

// arctan(x / sqrt(1 - x^2)); exactly 1 and -1 give +pi/2 and -pi/2.
inline double ArcSin(double x) {
    if (x == 1) return Pi / 2;
    if (x == -1) return -Pi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

// arctan(-x / sqrt(1 - x^2)) + pi/2; exactly 1 and -1 give 0 and pi.
inline double ArcCos(double x) {
    if (x == 1) return 0;
    if (x == -1) return Pi;
    return std::atan(-x / std::sqrt(1 - x * x)) + Pi / 2;
}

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
