// The largest whole degree that gives a full year, against a sun of the test's own: the almanac's
// low-precision formulas (not the engine's solar theory), with the same checks a day must pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/year_table.h"

namespace dunel {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr int kYear = 2026;
constexpr int kDaylightSavingBegin = 88;  // the last Sundays of March and October in 2026
constexpr int kDaylightSavingEnd = 298;
constexpr int kBandLargest = 12;  // the band's default north of 48 degrees
constexpr int kBandSmallest = 6;

struct SunOfDay {
    double declination;    // radians
    double equationHours;  // apparent minus mean solar time
};

// The sun at Julian day `jd`, to about 0.01 degree (the Astronomical Almanac's low-precision formulas).
SunOfDay SunAt(double jd) {
    const double n = jd - 2451545.0;
    const double meanLongitude = std::fmod(280.460 + 0.9856474 * n, 360);
    const double anomaly = (357.528 + 0.9856003 * n) * kRadiansPerDegree;
    const double longitude =
        (meanLongitude + 1.915 * std::sin(anomaly) + 0.020 * std::sin(2 * anomaly)) * kRadiansPerDegree;
    const double obliquity = (23.439 - 0.0000004 * n) * kRadiansPerDegree;
    const double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) / kRadiansPerDegree;
    return {std::asin(std::sin(obliquity) * std::sin(longitude)),
            std::remainder(meanLongitude - rightAscension, 360.0) / 15};
}

struct Town {
    const char* name;
    double latitude, longitude, zone;
};

// The clock time (hours, not wrapped) at which the sun's centre is `depression` degrees below the
// horizon, in the evening or the morning of 1-based day `day`; none when it never gets there.
std::optional<double> ClockTimeAt(const Town& town, int day, double depression, bool evening) {
    const double januaryFirst = 2461041.5;  // 1 January 2026, 0h UT
    const double latitude = town.latitude * kRadiansPerDegree;
    double time = evening ? 21 : 3;
    for (int pass = 0; pass < 4; ++pass) {
        const SunOfDay sun = SunAt(januaryFirst + day - 1 + (time - town.zone) / 24);
        const double cosHour = (std::sin(-depression * kRadiansPerDegree) - std::sin(latitude) * std::sin(sun.declination)) /
                               (std::cos(latitude) * std::cos(sun.declination));
        if (std::fabs(cosHour) > 1) return std::nullopt;
        const double hours = std::acos(cosHour) / kRadiansPerDegree / 15;
        const double noon = 12 + town.zone - town.longitude / 15 - sun.equationHours;
        time = evening ? noon + hours : noon - hours;
    }
    return time;
}

// Every day of the year at `degrees` for Fajr and Isha: both reached, Fajr not just after midnight nor a
// quarter hour short of sunrise, Isha not near midnight, nor past it once the summer hour is added.
bool FullYearAt(const Town& town, int degrees, bool daylightSaving) {
    for (int day = 1; day <= 365; ++day) {
        const std::optional<double> fajr = ClockTimeAt(town, day, degrees, false);
        const std::optional<double> isha = ClockTimeAt(town, day, degrees, true);
        const std::optional<double> sunrise = ClockTimeAt(town, day, 0.83, false);
        if (!fajr || !isha || !sunrise) return false;
        if (*fajr < 0.17 || *isha > 23.83 || *fajr + 0.25 >= *sunrise) return false;
        const bool summer = daylightSaving && day >= kDaylightSavingBegin && day <= kDaylightSavingEnd;
        if (summer && *isha + 1 > 23.99) return false;
    }
    return true;
}

std::optional<int> IndependentLargestAngle(const Town& town, bool daylightSaving) {
    for (int degrees = kBandLargest; degrees >= kBandSmallest; --degrees)
        if (FullYearAt(town, degrees, daylightSaving)) return degrees;
    return std::nullopt;
}

YearInputs InputsOf(const Town& town, double angle, bool daylightSaving) {
    YearInputs in;
    in.Latitude100 = static_cast<int16_t>(std::lround(town.latitude * 100));
    in.Longitude100 = static_cast<int16_t>(std::lround(town.longitude * 100));
    in.TimeZone = town.zone;
    in.FajrAngle = in.IshaAngle = angle;
    in.AsrShadowFactor = 1;
    in.DstOn = daylightSaving ? 1 : 0;
    in.DstBeginDay = kDaylightSavingBegin;
    in.DstEndDay = kDaylightSavingEnd;
    in.SmallestAngle = kBandSmallest;
    return in;
}

YearResult ComputedYear(const YearInputs& in) {
    auto table = std::make_unique<YearTable>();
    table->CalcYear = kYear;
    return ComputeYearTable(*table, in, EngineHooks{});
}

// North of about 55 degrees the summer hour pushes Isha past midnight at the angle that works without it.
// The year that fails after daylight saving names the degree that mends it, the same that the wizard gives
// both angles; where none does, nothing is named and the year says that no angle works. The zone of the
// city's summer clock all year (Helsinki, Saint Petersburg at +3) fails every angle without the hour.
TEST(AnglesThatWork, TheLargestDegreeWithAndWithoutDaylightSavingAgreesWithAnIndependentSun) {
    const struct {
        Town town;
        std::optional<int> plain;   // without daylight saving
        std::optional<int> summer;  // with it
        NoAngleCause whyNoneInSummer;
    } cases[] = {
        {{"Edinburgh", 55.95, -3.20, 0}, 10, 9, NoAngleCause::None},
        {{"Copenhagen", 55.68, 12.57, 1}, 10, 9, NoAngleCause::None},
        {{"Stockholm", 59.33, 18.07, 1}, 7, 6, NoAngleCause::None},
        {{"Oslo", 59.91, 10.75, 1}, 6, std::nullopt, NoAngleCause::DaylightSaving},
        {{"Helsinki", 60.17, 24.94, 2}, 6, std::nullopt, NoAngleCause::DaylightSaving},
        {{"Helsinki at +3", 60.17, 24.94, 3}, std::nullopt, std::nullopt, NoAngleCause::NearMidnight},
        {{"Saint Petersburg", 59.94, 30.31, 3}, std::nullopt, std::nullopt, NoAngleCause::NearMidnight},
        {{"London", 51.51, -0.13, 0}, 12, 12, NoAngleCause::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.town.name);
        EXPECT_EQ(IndependentLargestAngle(c.town, false), c.plain);
        EXPECT_EQ(IndependentLargestAngle(c.town, true), c.summer);
        for (const bool daylightSaving : {false, true}) {
            const std::optional<int> expected = daylightSaving ? c.summer : c.plain;
            EXPECT_EQ(LargestCommonAngle(InputsOf(c.town, 0, daylightSaving), kYear, kBandLargest), expected)
                << "daylight saving " << daylightSaving;
        }

        // The year set up without the hour, then with it: the failure names the degree for Isha, whose
        // time it pushed too late, and Fajr computes as it is.
        if (!c.plain) continue;
        const YearResult summer = ComputedYear(InputsOf(c.town, *c.plain, true));
        EXPECT_EQ(summer.Failed, c.summer != c.plain);
        if (!summer.Failed) continue;
        EXPECT_EQ(summer.Check, YearCheck::C);
        EXPECT_TRUE(summer.IshaFails);
        EXPECT_FALSE(summer.FajrFails);
        EXPECT_EQ(summer.FajrAngleThatWorks, 0);
        EXPECT_EQ(summer.IshaAngleThatWorks, c.summer.value_or(0));
        EXPECT_EQ(summer.NoAngleWorks, !c.summer);
        EXPECT_EQ(summer.WhyNoAngleWorks, c.whyNoneInSummer);
    }
}

// Where no angle works, whatever the angles chosen: the band's default, the smallest, one between.
TEST(AnglesThatWork, NoAngleWorksWhateverTheAnglesTheYearFailsWith) {
    const struct {
        Town town;
        bool daylightSaving;
        NoAngleCause why;
    } cases[] = {
        {{"Oslo", 59.91, 10.75, 1}, true, NoAngleCause::DaylightSaving},
        {{"Helsinki at +3", 60.17, 24.94, 3}, false, NoAngleCause::NearMidnight},
        {{"Helsinki at +3", 60.17, 24.94, 3}, true, NoAngleCause::NearMidnight},
        {{"Sundsvall", 62.39, 17.31, 1}, true, NoAngleCause::TwilightMissing},
    };
    for (const auto& c : cases)
        for (const double angle : {12.0, 8.5, 6.0}) {
            SCOPED_TRACE(std::string(c.town.name) + " at " + std::to_string(angle));
            const YearResult year = ComputedYear(InputsOf(c.town, angle, c.daylightSaving));
            ASSERT_TRUE(year.Failed);
            EXPECT_TRUE(year.NoAngleWorks);
            EXPECT_EQ(year.WhyNoAngleWorks, c.why);
            EXPECT_EQ(year.FajrAngleThatWorks, 0);
            EXPECT_EQ(year.IshaAngleThatWorks, 0);
        }
}

// Check B: a large Fajr angle that the sun reaches only just before midnight falls more than a day
// before sunrise in spring. A smaller angle mends it: the year names that one, not a larger angle.
TEST(AnglesThatWork, FajrBeforeMidnightNamesTheSmallerAngleThatMendsIt) {
    const struct {
        double latitude;
        int fajrThatWorks;
    } cases[] = {{56.6, 9}, {58.0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        YearInputs in = InputsOf({"", c.latitude, 10.75, 0}, 20, false);
        in.IshaAngle = kBandSmallest;
        const YearResult year = ComputedYear(in);
        ASSERT_TRUE(year.Failed);
        EXPECT_EQ(year.Check, YearCheck::B);
        EXPECT_TRUE(year.FajrFails);
        EXPECT_FALSE(year.NoAngleWorks);
        EXPECT_EQ(year.FajrAngleThatWorks, c.fajrThatWorks);
        in.FajrAngle = c.fajrThatWorks;
        EXPECT_FALSE(ComputedYear(in).Failed);
        in.FajrAngle = c.fajrThatWorks + 1;
        EXPECT_TRUE(ComputedYear(in).Failed);
    }
}

}  // namespace
}  // namespace dunel
