// Number routines of the moon rise and set computation: rounding to 6 and 2 decimals, sexagesimal
// triples, the integer part, angle wrapping and quadrants. An arithmetic failure (a value too large for
// 16 bits, a number that is not finite) throws MoonArithmeticError, which ends the whole rise and set
// computation.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace dunel {

struct MoonArithmeticError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// x rounded to 6 and to 2 decimal places, ties to even.
double R6(double x);
double R2(double x);
// x rounded to a whole number, ties to even.
double RoundWhole(double x);

// Hours or degrees, minutes and seconds, all three carrying the sign of the value: -7.5 is (-7, -30, 0).
struct Sexagesimal {
    int16_t Whole = 0;
    int16_t Minutes = 0;
    double Seconds = 0;
};

// R6(whole + (minutes + seconds / 60) / 60).
double SexagesimalToDecimal(int16_t whole, int16_t minutes, double seconds);
double SexagesimalToDecimal(const Sexagesimal& value);
// Whole part, floored minutes and seconds rounded to 6 decimals, all negated when x is not positive.
Sexagesimal DecimalToSexagesimal(double x);

// The integer part toward zero, read back from the value written with 15 significant digits: a value
// within a unit of the 15th digit below a whole number gives that whole number. Throws beyond 16 bits.
int16_t WholePart(double x);

// While v > range subtract range, then while v < lo add range: with lo 0 and range 360 the result lies
// in 0..360 and 360 stays 360. Throws for a value that is not finite.
double WrapAngle(double v, double lo, double range);

// 1..4 for the quadrant of the point (x, y); 0 on an axis.
int PointQuadrant(double x, double y);
// 1..4 for an angle strictly inside a quadrant of -180..360 degrees; 0 on a boundary or outside.
int AngleQuadrant(double degrees);

}  // namespace dunel
