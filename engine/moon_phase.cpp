/*
 * Turns a year, a month index and a phase into that phase's JDE. MoonPhaseJde takes k and T from
 * LunationAt, then the mean phase, E and four fundamental arguments. It adds the periodic sum
 * picked by the phase and the fourteen planetary terms, plus W with a phase-set sign for the
 * quarters only. Degrees pass through ReduceAngle360, which finds its turn count by bisection in
 * FirstTurn, before the series' pi makes radians. Nothing keeps state; the two constant term
 * tables are all that is shared.
 */
#include "engine/moon_phase.h"

#include <cmath>

namespace dunel {

namespace {

// Cap on the whole turns ReduceAngle360 may take off; 1000 turns are 360000 degrees.
constexpr int kMaxTurns = 1000;

// The smallest n in 1..kMaxTurns for which `holds` is true, or 0. `holds` must turn true once and stay
// so as n grows, which lets a bisection find what a loop over every n would find.
template <typename Predicate>
int FirstTurn(Predicate holds) {
    // Since holds turns true only once, a false at the cap means no n in range qualifies, and the
    // search is skipped.
    if (!holds(kMaxTurns)) return 0;
    int lo = 1, hi = kMaxTurns;  // the answer lies in [lo, hi]
    while (lo < hi) {
        // Both ends stay at most 1000, so the sum cannot overflow; rounding down keeps mid below
        // hi, so each step shrinks the range, about ten calls in all.
        const int mid = (lo + hi) / 2;
        if (holds(mid)) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

double Cube(double x) { return x * x * x; }
double Fourth(double x) { return x * x * x * x; }

// One periodic term: coefficients of M', M, F and Omega in the argument, the power of E in the factor,
// and the coefficients of the sums (new moon, full moon, quarters).
struct PeriodicTerm {
    int mp, m, f, omega;
    // PeriodicCorrection reads 0 as a factor of 1, 1 as E and any other value as E squared. The
    // two columns can differ: the row with M' once and M twice takes no E in the new and full sums
    // but E squared in the quarter sum.
    int ePowerNewFull, ePowerQuarter;
    // Days; a 0 means the term is absent from that sum, so the row with M' minus 2M counts only
    // for the quarters and the row with 4M' only for new and full moon.
    double newMoon, fullMoon, quarter;
};

// Meeus, first edition, chapter on the phases of the moon; an empty cell of the book is a 0 here.
constexpr PeriodicTerm kPeriodicTerms[] = {
    {1, 0, 0, 0, 0, 0, -0.40720, -0.40614, -0.62801},
    {0, 1, 0, 0, 1, 1, +0.17241, +0.17302, +0.17172},
    {1, 1, 0, 0, 1, 1, -0.00514, -0.00515, -0.01183},
    {2, 0, 0, 0, 0, 0, +0.01608, +0.01614, +0.00862},
    {0, 0, 2, 0, 0, 0, +0.01039, +0.01043, +0.00804},
    {1, -1, 0, 0, 1, 1, +0.00739, +0.00734, +0.00454},
    {0, 2, 0, 0, 2, 2, +0.00208, +0.00209, +0.00204},
    {1, 0, -2, 0, 0, 0, -0.00111, -0.00111, -0.00180},
    {1, 0, 2, 0, 0, 0, -0.00057, -0.00057, -0.00070},
    {3, 0, 0, 0, 0, 0, -0.00042, -0.00042, -0.00040},
    {2, -1, 0, 0, 1, 1, -0.00024, -0.00024, -0.00034},
    {0, 1, 2, 0, 1, 1, +0.00042, +0.00042, +0.00032},
    {0, 1, -2, 0, 1, 1, +0.00038, +0.00038, +0.00032},
    {2, 1, 0, 0, 1, 1, +0.00056, +0.00056, +0.00027},
    {1, 2, 0, 0, 0, 2, -0.00007, -0.00007, -0.00028},
    {0, 0, 0, 1, 0, 0, -0.00017, -0.00017, -0.00017},
    {1, -1, -2, 0, 0, 0, -0.00002, -0.00002, -0.00005},
    {2, 0, 2, 0, 0, 0, +0.00003, +0.00003, +0.00004},
    {1, 1, 2, 0, 0, 0, -0.00003, -0.00003, -0.00004},
    {1, -2, 0, 0, 0, 0, 0, 0, +0.00004},
    {1, 1, -2, 0, 0, 0, +0.00003, +0.00003, +0.00003},
    {0, 3, 0, 0, 0, 0, +0.00004, +0.00004, +0.00003},
    {2, 0, -2, 0, 0, 0, +0.00004, +0.00004, +0.00002},
    {1, -1, 2, 0, 0, 0, +0.00003, +0.00003, +0.00002},
    {3, 1, 0, 0, 0, 0, -0.00002, -0.00002, -0.00002},
    {4, 0, 0, 0, 0, 0, +0.00002, +0.00002, 0},
};

enum class PhaseSum { New, Full, Quarter };

double PeriodicCorrection(PhaseSum sum, double E, double Mp, double M, double F, double Omega) {
    double total = 0;
    for (const PeriodicTerm& t : kPeriodicTerms) {
        const double coefficient = sum == PhaseSum::New ? t.newMoon : sum == PhaseSum::Full ? t.fullMoon : t.quarter;
        if (coefficient == 0) continue;
        const int ePower = sum == PhaseSum::Quarter ? t.ePowerQuarter : t.ePowerNewFull;
        const double factor = ePower == 0 ? 1 : ePower == 1 ? E : E * E;
        const double argument = t.mp * Mp + t.m * M + t.f * F + t.omega * Omega;
        total += coefficient * factor * std::sin(argument);
    }
    return total;
}

// Ai = c + r k degrees; A1 alone also has -0.009173 T^2.
struct PlanetaryTerm {
    double c, r, amplitude;
};
constexpr PlanetaryTerm kPlanetaryTerms[kPlanetaryArgumentCount] = {
    {299.77, 0.107408, 0.000325}, {251.88, 0.016321, 0.000165},  {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110},  {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056},  {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040},  {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

}  // namespace

double PhaseOffset(MoonPhase phase) {
    switch (phase) {
        case MoonPhase::New: return 0;
        case MoonPhase::FirstQuarter: return 0.25;
        case MoonPhase::Full: return 0.5;
        case MoonPhase::LastQuarter: return 0.75;
    }
    return 0;
}

double ReduceAngle360(double x) {
    if (x <= -360) {
        // Turns are added until the value first lies in (0, 360].
        const int n = FirstTurn([x](int turns) { return x + 360.0 * turns > 0; });
        // 0 means more than 1000 turns would be needed (x at or below -360000), and x comes back
        // unreduced; otherwise -725 gives n = 3 and 355.
        if (n == 0) return x;
        const double r = x + 360.0 * n;
        return r <= 360 ? r : x;
    }
    // Values in (-360, 360] stay: -300 stays -300, 360 stays 360.
    if (x <= 360) return x;
    // Turns are taken off until the value first lies in (0, 360); an exact multiple of 360 reaches 0
    // and then goes negative, so no value qualifies.
    const int n = FirstTurn([x](int turns) { return x - 360.0 * turns < 360; });
    // At or above 360360 the cap is hit: an exact multiple of 360 gives 0, anything else loses
    // exactly 1000 turns, so 400000 gives 40000, still above 360.
    if (n == 0) return std::fmod(x, 360.0) == 0 ? 0 : x - 360.0 * kMaxTurns;
    const double r = x - 360.0 * n;
    // 725 gives n = 2 and 5; 720 gives n = 2 and 0.
    return r > 0 ? r : 0;
}

// The series' pi, so radians here differ in the last digits from a conversion with a more exact
// pi.
double SeriesRadians(double degrees) { return ReduceAngle360(degrees) * kSeriesPi / 180; }

double DecimalYear(int16_t year, int16_t monthIndex) { return year + monthIndex / 12.0; }

// 12.3685 lunations per year, counted from 2000.0: year 2024 with month index 3 gives 2024.25 and
// kRaw 299.936125.
double LunationNumber(double decimalYear) { return (decimalYear - 2000) * 12.3685; }

// 1236.85 is 100 times 12.3685, so T equals (decimal year - 2000) / 100, 0.2425 for 2024.25.
double CenturiesFromLunation(double k) { return k / 1236.85; }

// floor rounds down also for a negative kRaw, so -0.3 gives -1 before the offset; a full moon of
// 2024.25 gets k 299.5 while T stays 0.2425.
Lunation LunationAt(int16_t year, int16_t monthIndex, double phaseOffset) {
    const double kRaw = LunationNumber(DecimalYear(year, monthIndex));
    return {kRaw, std::floor(kRaw) + phaseOffset, CenturiesFromLunation(kRaw)};
}

// With k 299.5 and T 0.2425 the mean full moon is about JDE 2460394.509.
double MoonMeanPhaseJde(double k, double T) {
    return 2451550.09765 + 29.530588853 * k + 0.0001337 * T * T - 0.00000015 * Cube(T) + 0.00000000073 * Fourth(T);
}

double EarthEccentricityFactor(double T) { return 1 - 0.002516 * T - 0.0000074 * T * T; }

double SunMeanAnomaly(double k, double T) {
    return SeriesRadians(2.5534 + 29.10535669 * k - 0.0000218 * T * T - 0.00000011 * Cube(T));
}

double MoonMeanAnomaly(double k, double T) {
    // Degrees change by about 386 per lunation, so beyond about 934 lunations either side of 2000
    // the cap of ReduceAngle360 leaves values outside its ranges; sin and cos later take them as
    // they are.
    return SeriesRadians(201.5643 + 385.81693528 * k + 0.0107438 * T * T + 0.00001239 * Cube(T) -
                         0.000000058 * Fourth(T));
}

double MoonArgLatitude(double k, double T) {
    return SeriesRadians(160.7108 + 390.67050274 * k - 0.0016341 * T * T - 0.00000227 * Cube(T) +
                         0.000000011 * Fourth(T));
}

double MoonAscNodeLongitude(double k, double T) {
    return SeriesRadians(124.7746 - 1.5637558 * k + 0.0020691 * T * T + 0.00000215 * Cube(T));
}

double PlanetaryArgument(int number, double k, double T) {
    const PlanetaryTerm& term = kPlanetaryTerms[number - 1];
    double degrees = term.c + term.r * k;
    if (number == 1) degrees -= 0.009173 * T * T;
    return SeriesRadians(degrees);
}

PlanetaryArguments PlanetaryArgumentsAt(double k, double T) {
    PlanetaryArguments a{};
    for (int i = 0; i < kPlanetaryArgumentCount; ++i) a[i] = PlanetaryArgument(i + 1, k, T);
    return a;
}

// The three wrappers differ only in the coefficient column; the quarter sum also reads its own E
// powers.
double NewMoonCorrection(double E, double Mp, double M, double F, double Omega) {
    return PeriodicCorrection(PhaseSum::New, E, Mp, M, F, Omega);
}

double FullMoonCorrection(double E, double Mp, double M, double F, double Omega) {
    return PeriodicCorrection(PhaseSum::Full, E, Mp, M, F, Omega);
}

double QuarterCorrection(double E, double Mp, double M, double F, double Omega) {
    return PeriodicCorrection(PhaseSum::Quarter, E, Mp, M, F, Omega);
}

// Arguments come as E, M, M', F, unlike the E, M', M, F order of the periodic corrections;
// swapping M and M' at a call gives a wrong W without any error.
double QuarterWCorrection(double E, double M, double Mp, double F) {
    return 0.00306 - 0.00038 * E * std::cos(M) + 0.00026 * std::cos(Mp) - 0.00002 * std::cos(Mp - M) +
           0.00002 * std::cos(Mp + M) + 0.00002 * std::cos(2 * F);
}

double PlanetaryCorrection(const PlanetaryArguments& a) {
    double total = 0;
    for (int i = 0; i < kPlanetaryArgumentCount; ++i) total += kPlanetaryTerms[i].amplitude * std::sin(a[i]);
    return total;
}

double MoonPhaseJde(int16_t year, int16_t monthIndex, MoonPhase phase) {
    const Lunation lunation = LunationAt(year, monthIndex, PhaseOffset(phase));
    const double k = lunation.k, T = lunation.T;
    const double jde0 = MoonMeanPhaseJde(k, T);
    const double E = EarthEccentricityFactor(T);
    const double M = SunMeanAnomaly(k, T);
    const double Mp = MoonMeanAnomaly(k, T);
    const double F = MoonArgLatitude(k, T);
    const double Omega = MoonAscNodeLongitude(k, T);

    double correction = 0;
    // Both quarters share one periodic sum; only the sign of W, below, tells them apart.
    switch (phase) {
        case MoonPhase::New: correction = NewMoonCorrection(E, Mp, M, F, Omega); break;
        case MoonPhase::Full: correction = FullMoonCorrection(E, Mp, M, F, Omega); break;
        case MoonPhase::FirstQuarter:
        case MoonPhase::LastQuarter: correction = QuarterCorrection(E, Mp, M, F, Omega); break;
    }
    double jde = correction + jde0 + PlanetaryCorrection(PlanetaryArgumentsAt(k, T));
    if (phase == MoonPhase::FirstQuarter) jde += QuarterWCorrection(E, M, Mp, F);
    if (phase == MoonPhase::LastQuarter) jde -= QuarterWCorrection(E, M, Mp, F);
    return jde;
}

}  // namespace dunel
