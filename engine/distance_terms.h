// Terms of Andoyer's formula for the distance between two points on the Earth's ellipsoid, in the
// form of Meeus, Astronomical Algorithms (chapter on the Earth's globe). The places are
// DistanceLatA/LatB/LonA/LonB in decimal degrees; each term is computed afresh from them.
#pragma once

#include "engine/engine_state.h"

namespace dunel {

double FTerm(const DistanceInputs& places);       // (latB + latA) / 2, radians
double GTerm(const DistanceInputs& places);       // (latA - latB) / 2, radians
double LambdaTerm(const DistanceInputs& places);  // (lonA - lonB) / 2, radians
double STerm(const DistanceInputs& places);       // sin^2 G cos^2 lambda + cos^2 F sin^2 lambda
double CTerm(const DistanceInputs& places);       // cos^2 G cos^2 lambda + sin^2 F sin^2 lambda; S + C = 1

// The distance in kilometres that the terms lead to, on the ellipsoid a = 6378.14 km, f = 1/298.257;
// 0 for equal places.
double GeodesicDistanceKm(const DistanceInputs& places);

}  // namespace dunel
