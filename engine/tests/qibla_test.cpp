/*
 * Checks the Qibla routines: the caption built from a bearing in degrees, the bearing itself
 * against a great-circle formula and known cities, and CalculateQibla, which writes the bearing,
 * its degrees and the caption into an EngineState. Captions are compared as strings of text ids,
 * since the hooks from TextIds turn each lookup into "T<id>/<language>". Longitudes reach the
 * engine as west-positive radians, so east longitudes are negated before each call.
 */
#include "engine/qibla.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/angles.h"

namespace dunel {
namespace {

// Stands in for the text table: each lookup yields its id and language, so a caption such as
// "T68/2: 58 T16/2, ..." shows which texts were joined, in which order and in which language.
EngineHooks TextIds() {
    EngineHooks h;
    h.GetText = [](int id, int language) { return "T" + std::to_string(id) + "/" + std::to_string(language); };
    return h;
}

// The state holds longitude west-positive, so an east longitude such as 67.01 for Karachi is
// stored as -67.01 degrees in radians.
EngineState At(double latitudeDeg, double eastLongitudeDeg) {
    EngineState s;
    s.LatitudeRad = DegToRad(latitudeDeg);
    s.WestLongitudeRad = -DegToRad(eastLongitudeDeg);
    return s;
}

// Whole degrees drop the sign and the minutes come from the rounded fraction: 58.49 gives 0.49 ×
// 60 = 29.4, so 29, and -58.51 gives 30.6, so 31. Text 13 follows a value of 0 or more and text 15
// a negative one, so 180 and 0 take 13 while -0.5 takes 15.
TEST(QiblaCaption, WholeDegreesWithoutSignRoundedMinutesAndTheSideOfNorth) {
    const struct {
        double degrees;
        const char* caption;
    } cases[] = {
        {58.49, "T68/2: 58 T16/2, 29 T17/2 T13/2 T18/2 T12/2"},
        {-58.51, "T68/2: 58 T16/2, 31 T17/2 T15/2 T18/2 T12/2"},
        {180, "T68/2: 180 T16/2, 0 T17/2 T13/2 T18/2 T12/2"},
        {0, "T68/2: 0 T16/2, 0 T17/2 T13/2 T18/2 T12/2"},
        {-0.5, "T68/2: 0 T16/2, 30 T17/2 T15/2 T18/2 T12/2"},  // west though the degrees are 0
    };
    for (const auto& c : cases) EXPECT_EQ(QiblaCaption(c.degrees, 2, TextIds()), c.caption) << c.degrees;
}

// The engine's formula against the usual great-circle initial bearing, and a few well-known directions.
TEST(QiblaBearingOf, AgreesWithTheGreatCircleInitialBearing) {
    // The reference takes east-positive longitudes and measures the bearing from north, positive
    // toward the east.
    const double meccaLat = kMeccaLatitudeRad, meccaLon = -kMeccaWestLongitudeRad;
    const auto reference = [&](double lat, double lon) {
        const double dL = meccaLon - lon;
        return std::atan2(std::sin(dL) * std::cos(meccaLat),
                          std::cos(lat) * std::sin(meccaLat) - std::sin(lat) * std::cos(meccaLat) * std::cos(dL));
    };
    std::mt19937 random(4);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180);
    for (int i = 0; i < 2000; ++i) {
        const double la = DegToRad(lat(random)), lo = DegToRad(lon(random));
        // The engine takes west longitude, hence -lo; its result must lie in (-π, π], the range of
        // atan2.
        const double q = QiblaBearingOf(la, -lo);
        ASSERT_NEAR(q, reference(la, lo), 1e-9) << RadToDeg(la) << ", " << RadToDeg(lo);
        ASSERT_GT(q, -Pi);
        ASSERT_LE(q, Pi);
    }
    const struct {
        const char* place;
        double lat, lon, degrees;
    } known[] = {
        {"New York", 40.7128, -74.0060, 58.48},  {"London", 51.5074, -0.1278, 118.99},
        {"Jakarta", -6.2088, 106.8456, -64.85},  {"Sydney", -33.8688, 151.2093, -82.50},
    };
    // Positive degrees lie east of north (New York, London), negative ones west of north (Jakarta,
    // Sydney).
    for (const auto& k : known)
        EXPECT_NEAR(RadToDeg(QiblaBearingOf(DegToRad(k.lat), -DegToRad(k.lon))), k.degrees, 0.01) << k.place;
}

// On Mecca's meridian the longitude difference is 0, so the east term of the formula vanishes and
// only the sign of the north term decides: negative north of Mecca gives exactly π, positive south
// of it gives exactly 0, hence exact comparisons.
TEST(CalculateQibla, OnMeccasMeridianNorthIsDueSouthAndSouthIsDueNorth) {
    EngineState north;
    north.LatitudeRad = DegToRad(40);
    north.WestLongitudeRad = kMeccaWestLongitudeRad;
    CalculateQibla(north, north.LatitudeRad, north.WestLongitudeRad, 1, 1, TextIds());
    EXPECT_EQ(north.QiblaBearing, Pi);
    EXPECT_EQ(north.QiblaBearingDegrees, 180);
    EXPECT_EQ(north.QiblaText, "T68/1: 180 T16/1, 0 T17/1 T13/1 T18/1 T12/1");

    EngineState south = north;
    south.LatitudeRad = DegToRad(-10);
    // Method 2 computes a bearing as method 1 does.
    CalculateQibla(south, south.LatitudeRad, south.WestLongitudeRad, 2, 1, TextIds());
    EXPECT_EQ(south.QiblaBearing, 0);
    EXPECT_EQ(south.QiblaText, "T68/1: 0 T16/1, 0 T17/1 T13/1 T18/1 T12/1");
}

TEST(CalculateQibla, WestOfMeccaIsEastOfNorthAndEastOfMeccaWestOfNorth) {
    EngineState dakar = At(14.69, -17.44);
    CalculateQibla(dakar, dakar.LatitudeRad, dakar.WestLongitudeRad, 1, 5, TextIds());
    EXPECT_GT(dakar.QiblaBearingDegrees, 0);
    EXPECT_NE(dakar.QiblaText.find("T13/5"), std::string::npos) << dakar.QiblaText;

    EngineState karachi = At(24.86, 67.01);
    CalculateQibla(karachi, karachi.LatitudeRad, karachi.WestLongitudeRad, 1, 5, TextIds());
    // Karachi's bearing is negative, yet the caption has no minus sign; text 15 tells the west
    // side instead.
    EXPECT_LT(karachi.QiblaBearingDegrees, 0);
    EXPECT_NE(karachi.QiblaText.find("T15/5"), std::string::npos);
    EXPECT_EQ(karachi.QiblaText.find('-'), std::string::npos) << "degrees are shown without sign";
}

// For methods 0, 3 and -1 the two bearing fields keep whatever they held, yet QiblaText is still
// rewritten, as a caption of zero degrees.
TEST(CalculateQibla, AnUnknownMethodKeepsTheBearingAndCaptionsZero) {
    for (int16_t method : {0, 3, -1}) {
        EngineState s = At(51.5, 0);
        s.QiblaBearing = 1.25;
        s.QiblaBearingDegrees = 71.6;
        CalculateQibla(s, s.LatitudeRad, s.WestLongitudeRad, method, 1, TextIds());
        EXPECT_EQ(s.QiblaBearing, 1.25) << method;
        EXPECT_EQ(s.QiblaBearingDegrees, 71.6) << method;
        EXPECT_EQ(s.QiblaText, "T68/1: 0 T16/1, 0 T17/1 T13/1 T18/1 T12/1") << method;
    }
}

// At Mecca both arguments of the great-circle atan2 are 0; the expected result is a bearing of 0
// and a zero caption rather than an error.
TEST(CalculateQibla, MeccaItselfGivesZeroInsteadOfStopping) {
    EngineState s;
    s.LatitudeRad = kMeccaLatitudeRad;
    s.WestLongitudeRad = kMeccaWestLongitudeRad;
    CalculateQibla(s, s.LatitudeRad, s.WestLongitudeRad, 1, 1, TextIds());
    EXPECT_EQ(s.QiblaBearing, 0);
    EXPECT_EQ(s.QiblaText, "T68/1: 0 T16/1, 0 T17/1 T13/1 T18/1 T12/1");
}

}  // namespace
}  // namespace dunel
