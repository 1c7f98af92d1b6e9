/*
 * Out-of-line angle helpers: conversions between degrees and radians, sexagesimal to decimal
 * values, reduction into a period, and the half-to-even rounding that SplitDegMin relies on.
 */
#include "engine/angles.h"

namespace dunel {

// atan(1) / 45 is pi / 180, matching the program's Pi.
double DegToRad(double degrees) { return degrees * std::atan(1.0) / 45; }

double RadToDeg(double radians) { return radians * 45 / std::atan(1.0); }

double DmsToDeg(int32_t degrees, int16_t minutes, double seconds) {
    // The sign comes only from degrees: (-12, 30, 0) gives -12.5, while (0, 30, 0) stays positive.
    const double magnitude = std::abs(static_cast<double>(degrees)) + minutes / 60.0 + seconds / 3600.0;
    return degrees < 0 ? -magnitude : magnitude;
}

double HmsToHours(int16_t hours, int16_t minutes, double seconds) {
    return hours + minutes / 60.0 + seconds / 3600.0;
}

double ReduceModulo(double x, double m) { return x - m * std::floor(x / m); }

void SplitDegMin(double value, int16_t& degrees, int16_t& minutes) {
    degrees = static_cast<int16_t>(std::trunc(value));
    // 10.9999 gives degrees 10 and 59.994 minutes, which rounds to 60.
    minutes = static_cast<int16_t>(RoundHalfEven(std::fabs(value - degrees) * 60));
}

int32_t RoundHalfEven(double x) {
    const double down = std::floor(x);
    const double fraction = x - down;
    double rounded;
    if (fraction > 0.5) rounded = down + 1;
    else if (fraction < 0.5) rounded = down;
    else rounded = std::fmod(down, 2.0) == 0 ? down : down + 1;
    return static_cast<int32_t>(rounded);
}

}  // namespace dunel
