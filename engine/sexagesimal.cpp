#include "engine/sexagesimal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace dunel {

namespace {

constexpr int kMaxDivisions = 101;
constexpr int kDigitsOfScale = 12;  // the scaled value 0.1 <= |v| < 1 times 10^12 has 12 whole digits

// Beyond this many turns a wrap is no angle any more (and the loop would not end in reasonable time).
constexpr double kMaxWrapTurns = 1e8;

}  // namespace

double R6(double x) { return std::nearbyint(x * 1e6) / 1e6; }

double R2(double x) { return std::nearbyint(x * 100) / 100; }

double RoundWhole(double x) { return std::nearbyint(x); }

double SexagesimalToDecimal(int16_t whole, int16_t minutes, double seconds) {
    return R6(whole + (minutes + seconds / 60) / 60);
}

double SexagesimalToDecimal(const Sexagesimal& v) { return SexagesimalToDecimal(v.Whole, v.Minutes, v.Seconds); }

Sexagesimal DecimalToSexagesimal(double x) {
    const bool positive = x > 0;
    const double a = std::fabs(x);
    Sexagesimal t;
    t.Whole = WholePart(a);
    const double minutes = (a - t.Whole) * 60;
    t.Minutes = static_cast<int16_t>(std::floor(minutes));
    t.Seconds = R6((minutes - t.Minutes) * 60);
    if (!positive) {
        t.Whole = static_cast<int16_t>(-t.Whole);
        t.Minutes = static_cast<int16_t>(-t.Minutes);
        t.Seconds = 0.0 - t.Seconds;  // not -Seconds: zero stays +0
    }
    return t;
}

int16_t WholePart(double x) {
    if (x > -1 && x < 1) return 0;
    if (!std::isfinite(x)) throw MoonArithmeticError("not a finite number");
    // Scale by tens into (-1, 1), write the value times 10^12 with 15 significant digits, and read
    // back as many whole digits as were divided off.
    double scaled = std::fabs(x);
    int divisions = 0;
    while (scaled >= 1) {
        if (divisions == kMaxDivisions) throw MoonArithmeticError("overflow");
        scaled /= 10;
        ++divisions;
    }
    if (divisions > kDigitsOfScale) throw MoonArithmeticError("overflow");
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", scaled * 1e12);
    const int wholeDigits = static_cast<int>(std::strcspn(text, "."));
    // Rounding to 15 digits may carry into a 13th whole digit (9.99...9 becomes 10): keep it.
    const int keep = wholeDigits - (kDigitsOfScale - divisions);
    long long magnitude = 0;
    for (int i = 0; i < keep; ++i) magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > std::numeric_limits<int16_t>::max()) throw MoonArithmeticError("overflow");
    return static_cast<int16_t>(x < 0 ? -magnitude : magnitude);
}

double WrapAngle(double v, double lo, double range) {
    if (!std::isfinite(v) || std::fabs(v) > kMaxWrapTurns * range) throw MoonArithmeticError("angle out of range");
    while (v > range) v -= range;
    while (v < lo) v += range;
    return v;
}

int PointQuadrant(double x, double y) {
    if (x > 0 && y > 0) return 1;
    if (x < 0 && y > 0) return 2;
    if (x < 0 && y < 0) return 3;
    if (x > 0 && y < 0) return 4;
    return 0;
}

int AngleQuadrant(double a) {
    if (a > 0 && a < 90) return 1;
    if (a > 90 && a < 180) return 2;
    if ((a > 180 && a < 270) || (a > -180 && a < -90)) return 3;
    if ((a > 270 && a < 360) || (a > -90 && a < 0)) return 4;
    return 0;
}

}  // namespace dunel
