/*
 * Moon rise and set by the classic low-precision method. CalcMoonRiseSet runs RiseAndSet inside a
 * try: Divide and SquareRoot throw MoonArithmeticError on a zero divisor, a non-finite quotient or
 * a negative root, and so do the arc functions built on them; the error becomes an empty result.
 * RiseAndSet takes MoonPosition at 0h and steps it twelve hours ahead. It gets sidereal rise and
 * set for both, interpolates in Greenwich sidereal time and corrects with MoonSizeAndParallax,
 * then converts to universal and zone time. Many intermediates pass through R6 or sexagesimal
 * triples.
 */
#include "engine/moon_rise_set.h"

#include <cmath>

#include "engine/sidereal_time.h"

namespace dunel {

namespace {

// Conversions with the method's pi of 3.1415927.
constexpr double kDegToRad = 0.01745329277777778;
constexpr double kRadToDeg = 57.29577866666166;

constexpr double kObliquity = 0.4090701230601779;     // radians
constexpr double kInclination = 0.08980410284560666;  // of the moon's orbit, radians

double SinD(double degrees) { return std::sin(degrees * kDegToRad); }
double CosD(double degrees) { return std::cos(degrees * kDegToRad); }
double TanD(double degrees) { return std::tan(degrees * kDegToRad); }

// A zero divisor or an infinite or NaN quotient throws MoonArithmeticError, which ends the whole
// computation.
double Divide(double numerator, double divisor) {
    if (divisor == 0) throw MoonArithmeticError("division by zero");
    const double q = numerator / divisor;
    if (!std::isfinite(q)) throw MoonArithmeticError("overflow");
    return q;
}

double SquareRoot(double x) {
    if (x < 0) throw MoonArithmeticError("square root of a negative number");
    return std::sqrt(x);
}

// Inverse functions through the arctangent, in degrees; |x| >= 1 fails.
double ArcTanOfRatioD(double y, double x) { return std::atan(Divide(y, x)) * kRadToDeg; }
double ArcSinD(double x) { return std::atan(Divide(x, SquareRoot(1 - x * x))) * kRadToDeg; }
double ArcCosD(double x) {
    return (std::atan(Divide(-x, SquareRoot(1 - x * x))) + 2 * std::atan(1.0)) * kRadToDeg;
}

// Truncated whole part and minutes, seconds to 2 decimals.
Sexagesimal TruncatedTriple(double v) {
    // Truncation is toward zero, so a negative value keeps its sign in each part: -1.5 gives -1,
    // -30 and 0.
    Sexagesimal t;
    t.Whole = static_cast<int16_t>(std::trunc(v));
    const double minutes = (v - t.Whole) * 60;
    t.Minutes = static_cast<int16_t>(std::trunc(minutes));
    t.Seconds = R2((minutes - t.Minutes) * 60);
    return t;
}

Sexagesimal WithWholeSeconds(Sexagesimal t) {
    t.Seconds = RoundWhole(t.Seconds);
    return t;
}

MoonRiseSetTimes RiseAndSet(int16_t year, int16_t month, int16_t day, int16_t latDeg, int16_t latMin,
                            int16_t lonDeg, int16_t lonMin, double zone) {
    // Position at 0h and, from the hourly rates, twelve hours later.
    const MoonPositionResult p0 = MoonPosition(0, year, month, day);
    // Degrees per hour of latitude and longitude, taken once at 0h and multiplied by 12 below.
    const double rateBeta = R6(0.05 * CosD(p0.Lambda - p0.NodeLongitude));
    const double rateLambda = R6(0.55 + 0.06 * CosD(p0.CorrectedMeanAnomaly));
    // The step starts from l'' rather than Lambda, and neither result is reduced.
    const double lambda12 = 12 * rateLambda + p0.TrueOrbitalLongitude;
    const double beta12 = 12 * rateBeta + p0.Beta;
    const EquatorialTriples eq12 = EclipticToEquatorial(DecimalToSexagesimal(lambda12), DecimalToSexagesimal(beta12));
    const double delta12 = SexagesimalToDecimal(eq12.Declination);

    // Local, then Greenwich sidereal times of rising and setting for both positions.
    const SiderealRiseSet lst0 = RiseSetSiderealTimes(DecimalToSexagesimal(p0.Declination),
                                                      DecimalToSexagesimal(p0.RightAscension), latDeg);
    // Both sidereal calls use whole latitude degrees; latMin enters only phi below.
    const SiderealRiseSet lst12 = RiseSetSiderealTimes(WithWholeSeconds(eq12.Declination),
                                                       WithWholeSeconds(eq12.RightAscension), latDeg);
    const auto toGst = [lonDeg](double lst) {
        return SexagesimalToDecimal(LstToGst(DecimalToSexagesimal(lst), lonDeg));
    };
    // The twelve-hour times are then moved forward by whole days until not earlier than the 0h
    // times, so a rise at 23.5 then 0.3 becomes 23.5 then 24.3.
    double gstR0 = toGst(lst0.Rising), gstR12 = toGst(lst12.Rising);
    double gstS0 = toGst(lst0.Setting), gstS12 = toGst(lst12.Setting);
    while (gstS12 < gstS0) gstS12 += 24;
    while (gstR12 < gstR0) gstR12 += 24;

    const double t00 = SexagesimalToDecimal(GstAtZeroUt(year, month, day));
    const double lonDec = SexagesimalToDecimal(lonDeg, lonMin, 0);
    // 1.002738 sidereal hours per solar hour; for lonDec 15, t00Local is t00 - 1.002738.
    const double t00Local = t00 - (lonDec / 15) * 1.002738;
    // A day is added to both times of a pair together, so their difference, the twelve-hour
    // motion, is kept.
    if (gstS0 < t00Local) gstS0 += 24, gstS12 += 24;
    if (gstR0 < t00Local) gstR0 += 24, gstR12 += 24;

    // Interpolation over the twelve solar hours (12.03 sidereal hours).
    double tr = Divide(12.03 * gstR0 - (gstR12 - gstR0) * t00Local, 12.03 + gstR0 - gstR12);
    // The event's GST is the T where the 0h value plus (12h value - 0h value) times (T - t00Local)
    // / 12.03 equals T; solving gives this quotient. With t00Local 0, gstR0 10 and gstR12 10.5, tr
    // is 120.3 / 11.53, about 10.434. A motion of exactly 12.03 hours makes the divisor zero and
    // throws.
    double ts = Divide(12.03 * gstS0 - (gstS12 - gstS0) * t00Local, 12.03 + gstS0 - gstS12);

    // Semi-diameter, parallax and refraction.
    const double deltaMean = (delta12 + p0.Declination) / 2;
    const double phi = SexagesimalToDecimal(latDeg, latMin, 0);
    // At the equator sin phi is 0 and psi is 90 degrees; a ratio at or beyond 1 in size throws in
    // ArcCosD.
    const double psi = ArcCosD(Divide(SinD(phi), CosD(deltaMean)));
    const MoonSize size = MoonSizeAndParallax(0, year, month, day);
    const double theta = SexagesimalToDecimal(size.AngularDiameter);
    const double parallax = SexagesimalToDecimal(size.HorizontalParallax);
    const double x = theta / 2 - parallax + 0.56667;
    const double yc = ArcSinD(Divide(SinD(x), SinD(psi)));
    // 240 seconds of time per degree: yc 0.5 at deltaMean 0 gives 120 s, 0.0333 h, taken off the
    // rise and added to the set.
    const double dt = Divide(240 * yc, CosD(deltaMean)) / 3600;
    tr = tr - dt;
    ts = dt + ts;

    // Each universal time is split into triples, then rounded to the minute; set and rise are
    // rounded independently.
    const Sexagesimal rise = GstToUt(year, month, day, DecimalToSexagesimal(tr));
    const Sexagesimal set = GstToUt(year, month, day, DecimalToSexagesimal(ts));
    MoonRiseSetTimes r{rise.Whole, rise.Minutes, rise.Seconds, set.Whole, set.Minutes, set.Seconds};
    RoundToMinute(r.SetHours, r.SetMinutes, r.SetSeconds);
    RoundToMinute(r.RiseHours, r.RiseMinutes, r.RiseSeconds);

    const ClockTime riseLocal = ShiftByTimeZone(r.RiseHours, r.RiseMinutes, zone);
    const ClockTime setLocal = ShiftByTimeZone(r.SetHours, r.SetMinutes, zone);
    r.RiseHours = riseLocal.Hours;
    r.RiseMinutes = riseLocal.Minutes;
    r.SetHours = setLocal.Hours;
    r.SetMinutes = setLocal.Minutes;
    return r;
}

}  // namespace

// 12:59:45 becomes 13:00:00 and 12:59:30 stays; only one carry is made and hours are not wrapped,
// so 23:59:50 gives 24:00.
void RoundToMinute(int16_t& hours, int16_t& minutes, double& seconds) {
    if (seconds < 30) {
        seconds = 0;
    } else if (seconds > 30) {
        ++minutes;
        seconds = 0;
    }
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
}

// At hour 0 the fraction is 0.83333333 / 60 / 24, about 0.000579 days.
double MoonDayNumber(double hour, int16_t year, int16_t month, int16_t day) {
    return R6(R6((hour + 0.83333333 / 60) / 24) + R6(DaysSince1990(day, month, year)));
}

MoonPositionResult MoonPosition(double hour, int16_t year, int16_t month, int16_t day) {
    const double d = MoonDayNumber(hour, year, month, day);

    // The sun.
    const double sunMotion = 360 / 365.242191;
    const double n = WrapAngle(sunMotion * d, 0, 360);
    const double ms = R6(n + 279.403303 - 282.768422);
    const double lambdaSun =
        R6(WrapAngle(sunMotion * d + (360 / 3.1415927) * 0.016713 * SinD(ms) + 279.403303, 0, 360));

    // The moon's mean elements and their corrections.
    const double l = R6(WrapAngle(13.1763966 * d + 318.351648, 0, 360));
    // Each correction below uses the ones before it: evection and the two ms terms give M'm, M'm
    // gives the centre and fourth terms for l', and l' gives the variation for l''.
    const double mm = R6(WrapAngle(l - 0.111404 * d - 36.34041, 0, 360));
    const double nn = R6(WrapAngle(318.510107 - 0.0529539 * d, 0, 360));
    const double evection = R6(1.2739 * SinD(2 * (l - lambdaSun) - mm));
    const double annual = R6(0.1858 * SinD(ms));
    const double third = R6(0.37 * SinD(ms));
    const double mmCorrected = R6(evection + mm - annual - third);
    const double centre = R6(6.2886 * SinD(mmCorrected));
    const double fourth = R6(0.214 * SinD(2 * mmCorrected));
    const double l1 = R6(evection + l + centre - annual + fourth);
    const double variation = R6(0.6583 * SinD(2 * (l1 - lambdaSun)));
    const double l2 = R6(variation + l1);
    const double node = R6(nn - 0.16 * SinD(ms));

    // Ecliptic coordinates, the longitude put in the quadrant of its point.
    const double y = R6(std::cos(kInclination) * SinD(l2 - node));
    // atan of y / x gives only -90..90; the quadrant numbers of t and of the point (x, y) move t
    // by whole multiples of 90 degrees.
    const double x = R6(CosD(l2 - node));
    double t = R6(ArcTanOfRatioD(y, x));
    t = t + 90 * (AngleQuadrant(t) - PointQuadrant(x, y));
    const double lambda = t + node;
    const double beta = R6(ArcSinD(SinD(l2 - node) * std::sin(kInclination)));

    const EquatorialTriples eq =
        EclipticToEquatorial(WithWholeSeconds(DecimalToSexagesimal(lambda)), WithWholeSeconds(DecimalToSexagesimal(beta)));
    MoonPositionResult r;
    r.Lambda = lambda;
    r.NodeLongitude = node;
    r.TrueOrbitalLongitude = l2;
    r.CorrectedMeanAnomaly = mmCorrected;
    r.Beta = beta;
    r.RightAscension = SexagesimalToDecimal(eq.RightAscension);
    r.Declination = SexagesimalToDecimal(eq.Declination);
    r.EquationOfCentre = centre;
    return r;
}

MoonSize MoonSizeAndParallax(double hour, int16_t year, int16_t month, int16_t day) {
    const MoonPositionResult p = MoonPosition(hour, year, month, day);
    // When M'm + Ec has cosine 1, rho is about 0.94510, the diameter 0.5482 and the parallax
    // 1.0059 degrees.
    const double rho = 0.99698599 / (1 + 0.0549 * CosD(p.CorrectedMeanAnomaly + p.EquationOfCentre));
    return {DecimalToSexagesimal(0.5181 / rho), DecimalToSexagesimal(0.9507 / rho)};
}

EquatorialTriples EclipticToEquatorial(const Sexagesimal& lambdaTriple, const Sexagesimal& betaTriple) {
    const double lambda = R6(SexagesimalToDecimal(lambdaTriple));
    const double beta = R6(SexagesimalToDecimal(betaTriple));
    const double s = R6(std::cos(kObliquity) * SinD(beta) + std::sin(kObliquity) * CosD(beta) * SinD(lambda));
    const double delta = R6(ArcSinD(s));
    const double y = R6(std::cos(kObliquity) * SinD(lambda) - std::sin(kObliquity) * TanD(beta));
    const double x = R6(CosD(lambda));
    const double a = R6(ArcTanOfRatioD(y, x));
    // atan gives only -90..90; the quadrant difference and the 4 move a by multiples of 90, then
    // WrapAngle with bounds -360 and 360 is applied before the division by 15 gives hours.
    double alpha = a + 90 * (4 - (AngleQuadrant(a) - PointQuadrant(x, y)));
    alpha = WrapAngle(alpha, -360, 360);
    alpha = R6(alpha / 15);
    return {TruncatedTriple(delta), TruncatedTriple(alpha)};
}

SiderealRiseSet RiseSetSiderealTimes(const Sexagesimal& declination, const Sexagesimal& rightAscension,
                                     int16_t latitudeDegrees) {
    const double delta = R6(SexagesimalToDecimal(declination));
    const double alpha = R6(SexagesimalToDecimal(rightAscension));
    // The azimuth of rising is not used, but a body that never crosses the horizon fails here.
    const double c1 = R6(Divide(SinD(delta), CosD(latitudeDegrees)));
    ArcCosD(c1);
    const double c2 = R6(-TanD(latitudeDegrees) * TanD(delta));
    // Hour angle at the horizon in hours: delta 0 gives c2 0 and h 6, so with alpha 10 the setting
    // is 16 and the rising 28 before WrapAngle.
    const double h = ArcCosD(c2) * (1.0 / 15);
    return {WrapAngle(alpha + 24 - h, 0, 24), WrapAngle(h + alpha, 0, 24)};
}

std::optional<MoonRiseSetTimes> CalcMoonRiseSet(int16_t year, int16_t month, int16_t day, int16_t latDeg,
                                                int16_t latMin, int16_t lonDeg, int16_t lonMin, double zone) {
    // Only MoonArithmeticError becomes an empty result; any other exception passes to the caller.
    try {
        return RiseAndSet(year, month, day, latDeg, latMin, lonDeg, lonMin, zone);
    } catch (const MoonArithmeticError&) {
        return std::nullopt;
    }
}

}  // namespace dunel
