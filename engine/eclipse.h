// The instant of greatest eclipse of a lunation that may bring a solar eclipse (new moon) or a lunar
// eclipse (full moon), after the eclipse chapter of Meeus, Astronomical Algorithms, first edition: the
// mean phase corrected by a short series in which F is replaced by F1. Pure functions; callers take
// the JDE as universal time.
#pragma once

#include <cstdint>
#include <vector>

namespace dunel {

enum class EclipseKind { Solar, Lunar };

// F1 = F - 0.02665 degrees * sin Omega, radians.
double EclipseF1(double F, double Omega);
// (299.77 + 0.107408 k - 0.009173 T^2) degrees in radians, not reduced.
double EclipseA1(double k, double T);

// Days to add to the mean new moon (solar) or the mean full moon (lunar).
double SolarEclipseTimeCorrection(double Mp, double E, double M, double F1, double A1, double Omega);
double LunarEclipseTimeCorrection(double Mp, double E, double M, double F1, double A1, double Omega);

// Greatest eclipse in the lunation of month index `monthIndex` of `year`, whether or not an eclipse
// happens.
double EclipseMaximumJde(int16_t year, int16_t monthIndex, EclipseKind kind);

// The lunations of month indexes 0..12 of `year` near enough to a node of the moon's orbit to be
// listed: |sin F| <= 0.36, and not with F between 159.0 and 166.1 degrees (180 - F in degrees outside
// 13.9 .. 21.0). Nothing further decides whether the eclipse really happens.
struct EclipseCandidate {
    int monthIndex;
    double jde;  // greatest eclipse
};
std::vector<EclipseCandidate> EclipseCandidates(int16_t year, EclipseKind kind);

}  // namespace dunel
