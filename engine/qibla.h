// The direction of Mecca from the working place: the great-circle initial bearing, in radians and in
// degrees, and its one-line caption in the user's language.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/engine_state.h"

namespace dunel {

// Mecca's latitude, and its longitude counted west-positive like WestLongitudeRad.
inline constexpr double kMeccaLatitudeRad = 0.3739077;        // 21.4233 degrees north
inline constexpr double kMeccaWestLongitudeRad = -0.69504828;  // 39.8233 degrees east

// Radians clockwise from north, -pi < q <= pi. Mecca itself has no direction and gives 0.
double QiblaBearingOf(double latitudeRad, double westLongitudeRad);

// "<Qibla>: 58 <degrees>, 29 <minutes> <east> <of> <north>" in `language`: the bearing as an angle
// east (degrees >= 0) or west of north, whole degrees without sign and rounded minutes.
std::string QiblaCaption(double degrees, int language, const EngineHooks& hooks);

// Bearing and caption of the place at latitudeRad, westLongitudeRad. Methods 1 and 2 give the same
// bearing; any other method keeps the bearing and writes a caption of 0 degrees.
void CalculateQibla(QiblaResult& result, double latitudeRad, double westLongitudeRad, int16_t qiblaMethod,
                    int language, const EngineHooks& hooks);

}  // namespace dunel
