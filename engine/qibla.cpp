/*
 * Computes the great-circle initial bearing from a place to Mecca and builds a caption for it from
 * localized text fetched through the hooks. CalculateQibla fills the bearing fields only for
 * methods 1 and 2; for any method it then writes the caption, which shows 0 degrees when no
 * bearing was computed.
 */
#include "engine/qibla.h"

#include <cmath>
#include <cstdlib>

#include "engine/angles.h"

namespace dunel {

double QiblaBearingOf(double latitudeRad, double westLongitudeRad) {
    // Both longitudes are west-positive, so a place west of Mecca gives a positive dL and hence an
    // eastward (positive) bearing.
    const double dL = westLongitudeRad - kMeccaWestLongitudeRad;
    const double y = std::sin(dL);
    const double x = std::tan(kMeccaLatitudeRad) * std::cos(latitudeRad) - std::sin(latitudeRad) * std::cos(dL);
    return ArcTan2(y, x);
}

std::string QiblaCaption(double degrees, int language, const EngineHooks& hooks) {
    // Without a GetText hook every text piece is empty, but the caption still gets its numbers and
    // punctuation.
    const auto text = [&](int id) { return hooks.GetText ? hooks.GetText(id, language) : std::string{}; };
    int16_t whole = 0, minutes = 0;
    SplitDegMin(degrees, whole, minutes);
    const int side = degrees >= 0 ? 13 : 15;  // east of north, else west of north
    return text(68) + ": " + std::to_string(std::abs(whole)) + " " + text(16) + ", " + std::to_string(minutes) + " " +
           text(17) + " " + text(side) + " " + text(18) + " " + text(12);
}

void CalculateQibla(QiblaResult& s, double latitudeRad, double westLongitudeRad, int16_t qiblaMethod,
                    int language, const EngineHooks& hooks) {
    double q = 0;
    // Other methods leave QiblaBearing and QiblaBearingDegrees as they were, and q stays 0 for the
    // caption.
    if (qiblaMethod == 1 || qiblaMethod == 2) {
        s.QiblaBearing = QiblaBearingOf(latitudeRad, westLongitudeRad);
        s.QiblaBearingDegrees = RadToDeg(s.QiblaBearing);
        q = s.QiblaBearingDegrees;
    }
    s.QiblaText = QiblaCaption(q, language, hooks);
}

}  // namespace dunel
