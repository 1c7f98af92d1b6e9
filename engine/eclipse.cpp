/*
 * Finds the instant of greatest eclipse for a lunation by taking the mean new or full moon and
 * adding a short periodic series. EclipseLunationAt picks the phase and F, MaximumJde builds the
 * arguments and applies the series, and EclipseCandidates screens the month indexes of a year by F
 * before computing their maxima.
 */
#include "engine/eclipse.h"

#include <cmath>

#include "engine/moon_phase.h"

namespace dunel {

namespace {

// The two corrections share every term but the first two coefficients.
double EclipseTimeCorrection(double mpCoefficient, double mCoefficient, double Mp, double E, double M, double F1,
                             double A1, double Omega) {
    // Terms scaled by E carry the Sun's anomaly M and so shrink with the Earth's orbital
    // eccentricity.
    return mpCoefficient * std::sin(Mp) + mCoefficient * E * std::sin(M) + 0.0161 * std::sin(2 * Mp) -
           0.0097 * std::sin(2 * F1) + 0.0073 * E * std::sin(Mp - M) - 0.0050 * E * std::sin(Mp + M) -
           0.0023 * std::sin(Mp - 2 * F1) + 0.0021 * E * std::sin(2 * M) + 0.0012 * std::sin(Mp + 2 * F1) +
           0.0006 * E * std::sin(2 * Mp + M) - 0.0004 * std::sin(3 * Mp) - 0.0003 * E * std::sin(M + 2 * F1) +
           0.0003 * std::sin(A1) - 0.0002 * E * std::sin(M - 2 * F1) - 0.0002 * E * std::sin(2 * Mp - M) -
           0.0002 * std::sin(Omega);
}

// The lunation and its arguments, F reduced and in radians.
struct EclipseLunation {
    double k, T, F;
};

EclipseLunation EclipseLunationAt(int16_t year, int16_t monthIndex, EclipseKind kind) {
    // Phase 0 selects the new moon for solar eclipses, and 0.5 the full moon for lunar ones.
    const Lunation l = LunationAt(year, monthIndex, kind == EclipseKind::Solar ? 0 : 0.5);
    return {l.k, l.T, MoonArgLatitude(l.k, l.T)};
}

double MaximumJde(const EclipseLunation& l, EclipseKind kind) {
    const double jde0 = MoonMeanPhaseJde(l.k, l.T);
    const double E = EarthEccentricityFactor(l.T);
    const double M = SunMeanAnomaly(l.k, l.T);
    const double Mp = MoonMeanAnomaly(l.k, l.T);
    const double Omega = MoonAscNodeLongitude(l.k, l.T);
    const double F1 = EclipseF1(l.F, Omega);
    const double A1 = EclipseA1(l.k, l.T);
    const double correction = kind == EclipseKind::Solar ? SolarEclipseTimeCorrection(Mp, E, M, F1, A1, Omega)
                                                         : LunarEclipseTimeCorrection(Mp, E, M, F1, A1, Omega);
    // The correction is in days, added to the mean phase JDE.
    return correction + jde0;
}

}  // namespace

// The 0.02665 degrees are converted to radians with kSeriesPi before scaling sin Omega.
double EclipseF1(double F, double Omega) { return F - 0.02665 * kSeriesPi / 180 * std::sin(Omega); }

// Left unreduced because it is only used inside a sine.
double EclipseA1(double k, double T) { return (299.77 + 0.107408 * k - 0.009173 * T * T) * kSeriesPi / 180; }

double SolarEclipseTimeCorrection(double Mp, double E, double M, double F1, double A1, double Omega) {
    // Solar coefficients for sin Mp and E sin M; the remaining terms are shared with the lunar
    // series.
    return EclipseTimeCorrection(-0.4075, 0.1721, Mp, E, M, F1, A1, Omega);
}

double LunarEclipseTimeCorrection(double Mp, double E, double M, double F1, double A1, double Omega) {
    return EclipseTimeCorrection(-0.4065, 0.1727, Mp, E, M, F1, A1, Omega);
}

double EclipseMaximumJde(int16_t year, int16_t monthIndex, EclipseKind kind) {
    return MaximumJde(EclipseLunationAt(year, monthIndex, kind), kind);
}

std::vector<EclipseCandidate> EclipseCandidates(int16_t year, EclipseKind kind) {
    std::vector<EclipseCandidate> candidates;
    // Indexes 0 through 12 are thirteen lunations, enough to cover a calendar year whatever phase
    // it starts in.
    for (int i = 0; i <= 12; ++i) {
        const EclipseLunation l = EclipseLunationAt(year, static_cast<int16_t>(i), kind);
        // |sin F| above 0.36 puts the moon more than about 21 degrees from a node.
        if (std::fabs(std::sin(l.F)) > 0.36) continue;  // too far from a node
        const double x = 180 - l.F * 180 / kSeriesPi;
        // F of 162 degrees gives x = 18, which is skipped; F of 170 degrees gives x = 10, which is
        // kept.
        if (x > 13.9 && x < 21.0) continue;
        // The screened lunation's F is reused, so its arguments are not rebuilt.
        candidates.push_back({i, MaximumJde(l, kind)});
    }
    return candidates;
}

}  // namespace dunel
