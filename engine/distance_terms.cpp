/*
 * Computes Andoyer's ellipsoid distance from two places held in DistanceInputs. The half-sum and
 * half-difference terms feed S and C, which are squared combinations of sines and cosines.
 * GeodesicDistanceKm then turns them into a spherical arc and corrects it for flattening. Each
 * term recomputes its inputs.
 */
#include "engine/distance_terms.h"

#include <cmath>

namespace dunel {

namespace {

// Truncated literals are kept so results match the formula's own constants.
constexpr double kPi = 3.14159265358979;  // the literal of the formula, not the program-wide Pi
constexpr double kEquatorialRadiusKm = 6378.14;
constexpr double kFlattening = 0.0033528131778969143;  // 1 / 298.257

double Squared(double x) { return std::pow(x, 2); }

}  // namespace

double FTerm(const DistanceInputs& s) { return (s.DistanceLatB + s.DistanceLatA) / 2 * (kPi / 180); }

double GTerm(const DistanceInputs& s) { return (s.DistanceLatA - s.DistanceLatB) / 2 * (kPi / 180); }

double LambdaTerm(const DistanceInputs& s) { return (s.DistanceLonA - s.DistanceLonB) / 2 * kPi / 180; }

double STerm(const DistanceInputs& s) {
    return Squared(std::sin(GTerm(s))) * Squared(std::cos(LambdaTerm(s))) +
           Squared(std::cos(FTerm(s))) * Squared(std::sin(LambdaTerm(s)));
}

double CTerm(const DistanceInputs& s) {
    return Squared(std::cos(GTerm(s))) * Squared(std::cos(LambdaTerm(s))) +
           Squared(std::sin(FTerm(s))) * Squared(std::sin(LambdaTerm(s)));
}

double GeodesicDistanceKm(const DistanceInputs& s) {
    const double S = STerm(s), C = CTerm(s);
    // S / C is tan^2 omega, so omega is the half-angle of the great-circle arc.
    const double omega = std::atan(std::sqrt(S / C));  // half the angular distance
    // For equal places S is 0, and returning early avoids dividing by omega in R.
    if (omega == 0) return 0;
    const double R = std::sqrt(S * C) / omega;
    // D is the spherical distance on the equatorial radius: twice the half-angle times a.
    const double D = 2 * omega * kEquatorialRadiusKm;
    const double H1 = (3 * R - 1) / (2 * C);
    const double H2 = (3 * R + 1) / (2 * S);
    const double F = FTerm(s), G = GTerm(s);
    // The two flattening terms lengthen arcs along the equator and shorten them along meridians.
    return D * (1 + kFlattening * H1 * Squared(std::sin(F)) * Squared(std::cos(G)) -
                kFlattening * H2 * Squared(std::cos(F)) * Squared(std::sin(G)));
}

}  // namespace dunel
