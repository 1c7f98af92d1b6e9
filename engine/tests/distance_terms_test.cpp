/*
 * Tests the terms F, G, Lambda, S and C that are computed from two places, and the ellipsoidal
 * distance. Fixed cases cover equal places, points on the equator and pole to pole. Seeded random
 * pairs check that swapping the places flips only the signs of G and Lambda, and that S matches
 * the haversine of the central angle. Known distances check GeodesicDistanceKm against given
 * kilometre values.
 */
#include "engine/distance_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace dunel {
namespace {

// Pi to 15 significant digits, used to turn the degree inputs into the radians the expected values
// are written in.
constexpr double kRadian = 3.14159265358979 / 180;

DistanceInputs Places(double latA, double lonA, double latB, double lonB) {
    DistanceInputs s;
    s.DistanceLatA = latA;
    s.DistanceLonA = lonA;
    s.DistanceLatB = latB;
    s.DistanceLonB = lonB;
    return s;
}

TEST(DistanceTerms, EqualPlaces) {
    const DistanceInputs s = Places(21.4, 39.8, 21.4, 39.8);
    // For equal places F is the shared latitude in radians, and the other terms collapse to 0 or
    // 1.
    EXPECT_DOUBLE_EQ(FTerm(s), 21.4 * kRadian);
    EXPECT_EQ(GTerm(s), 0);
    EXPECT_EQ(LambdaTerm(s), 0);
    EXPECT_EQ(STerm(s), 0);
    EXPECT_DOUBLE_EQ(CTerm(s), 1);
}

TEST(DistanceTerms, EquatorNinetyDegreesApart) {
    for (const DistanceInputs& s : {Places(0, 0, 0, -90), Places(0, 90, 0, 0)}) {
        // Both pairs are 90 degrees of longitude apart, in opposite orders, so Lambda is 45
        // degrees and S and C share the total of 1 equally.
        EXPECT_DOUBLE_EQ(LambdaTerm(s), 45 * kRadian);
        EXPECT_NEAR(STerm(s), 0.5, 1e-15);
        EXPECT_NEAR(CTerm(s), 0.5, 1e-15);
    }
}

TEST(DistanceTerms, PoleToPole) {
    const DistanceInputs s = Places(90, 10, -90, -130);
    EXPECT_DOUBLE_EQ(GTerm(s), 90 * kRadian);
    // C is expected to be vanishingly small from pole to pole, with S taking the whole of 1.
    EXPECT_NEAR(CTerm(s), 0, 1e-28);
    EXPECT_NEAR(STerm(s), 1, 1e-15);
}

TEST(DistanceTerms, ExchangingThePlacesChangesOnlyTheSignsOfGAndLambda) {
    // Fixed seeds keep the random pairs the same on every run.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    for (int i = 0; i < 2000; ++i) {
        const DistanceInputs ab = Places(lat(random), lon(random), lat(random), lon(random));
        const DistanceInputs ba = Places(ab.DistanceLatB, ab.DistanceLonB, ab.DistanceLatA, ab.DistanceLonA);
        // Exact equality: swapping the places must leave F, S and C bit for bit unchanged. ASSERT
        // stops at the first pair that fails.
        ASSERT_EQ(FTerm(ab), FTerm(ba));
        ASSERT_EQ(GTerm(ab), -GTerm(ba));
        ASSERT_EQ(LambdaTerm(ab), -LambdaTerm(ba));
        ASSERT_EQ(STerm(ab), STerm(ba));
        ASSERT_EQ(CTerm(ab), CTerm(ba));
    }
}

// S is the haversine of the central angle of the two places on the sphere, and S + C = 1.
TEST(DistanceTerms, SIsTheHaversineOfTheCentralAngle) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    for (int i = 0; i < 5000; ++i) {
        const DistanceInputs s = Places(lat(random), lon(random), lat(random), lon(random));
        const double p1 = s.DistanceLatA * kRadian, p2 = s.DistanceLatB * kRadian;
        const double dl = (s.DistanceLonB - s.DistanceLonA) * kRadian;
        // The clamp keeps rounding just past ±1 from making acos return NaN.
        const double central = std::acos(std::clamp(
            std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl), -1.0, 1.0));
        ASSERT_NEAR(STerm(s) + CTerm(s), 1, 1e-14);
        // Looser than the S + C check, since acos loses precision for central angles near 0 or 180
        // degrees.
        ASSERT_NEAR(STerm(s), std::pow(std::sin(central / 2), 2), 1e-7);
    }
}

TEST(GeodesicDistanceKm, KnownDistancesOnTheEllipsoid) {
    // Adds the components without signs, so the western longitude is negated outside the call.
    const auto dms = [](double d, double m, double s) { return d + m / 60 + s / 3600; };
    const struct {
        const char* what;
        DistanceInputs places;
        double km, tolerance;
    } cases[] = {
        {"Paris to Washington", Places(dms(48, 50, 11), dms(2, 20, 14), dms(38, 55, 17), -dms(77, 3, 56)), 6181.63,
         0.005},
        {"one degree along the equator", Places(0, 0, 0, 1), 111.3195, 0.00005},
        {"one degree along the meridian", Places(0, 0, 1, 0), 110.5732, 0.00005},
        {"antipodes on the equator", Places(0, 0, 0, -180), 20037.52, 0.005},
        {"pole to pole", Places(90, 0, -90, 0), 20003.93, 0.005},
        {"equal places", Places(48, 2, 48, 2), 0, 0},
    };
    // Tolerances are 0.005 km for long distances, 0.00005 km for the one-degree arcs and exactly 0
    // for equal places.
    for (const auto& c : cases) EXPECT_NEAR(GeodesicDistanceKm(c.places), c.km, c.tolerance) << c.what;
}

}  // namespace
}  // namespace dunel
