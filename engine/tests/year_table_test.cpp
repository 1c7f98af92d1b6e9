#include "engine/year_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/angles.h"
#include "engine/qibla.h"

namespace dunel {
namespace {

// Records what the engine asks of the rest of the program.
struct HookRecorder {
    std::vector<double> progress;

    EngineHooks Hooks() {
        EngineHooks h;
        h.GetText = [](int id, int language) { return "T" + std::to_string(id) + "/" + std::to_string(language); };
        h.DrawProgress = [this](double percent) { progress.push_back(percent); };
        return h;
    }
};

YearInputs Place(int16_t lat100, int16_t lon100, double zone, double fajr, double isha, double asr) {
    YearInputs in;
    in.Latitude100 = lat100;
    in.Longitude100 = lon100;
    in.TimeZone = zone;
    in.FajrAngle = fajr;
    in.AsrShadowFactor = asr;
    in.QiblaMethod = 1;
    in.AppliedLanguage = 1;
    in.IshaAngle = isha;
    return in;
}

YearInputs Mecca() { return Place(2142, 3983, 3, 18, 18, 1); }

// What QiblaText holds before a computation, to tell whether the Qibla was computed.
constexpr const char* kQiblaNotComputed = "not computed";

// A computed year: its state and how the computation ended.
struct ComputedYear {
    std::unique_ptr<EngineState> state;
    YearResult result;
    EngineState* operator->() const { return state.get(); }
    EngineState& operator*() const { return *state; }
};

ComputedYear Compute(int16_t year, const YearInputs& in, HookRecorder& rec, double fill = 0) {
    auto s = std::make_unique<EngineState>();
    for (auto& row : s->YearTimes)
        for (double& t : row) t = fill;
    s->CalcYear = year;
    s->QiblaText = kQiblaNotComputed;
    const YearResult result = CalculateYear(*s, in, rec.Hooks());
    return {std::move(s), result};
}

TEST(LeapYear, GregorianRule) {
    const std::pair<int16_t, int16_t> cases[] = {{2000, 1}, {2024, 1}, {2028, 1}, {1900, 0},
                                                 {2100, 0}, {2026, 0}, {2400, 1}};
    for (const auto& [year, leap] : cases) {
        EngineState s;
        s.CalcYear = year;
        SetLeapFlag(s);
        EXPECT_EQ(s.LeapYear, leap) << year;
    }
}

TEST(EpochDayCount, CountsWholeDaysToTheStartOfTheYear) {
    // 2028 and 2031 are the years a rounded count would start a day late.
    const std::pair<int16_t, int32_t> cases[] = {{2026, 46021}, {2027, 46386}, {2028, 46751}, {2031, 47847},
                                                 {2029, 47117}, {1901, 365}};
    for (const auto& [year, days] : cases) EXPECT_EQ(EpochDayCount(year), days) << year;
}

TEST(YearChecks, Thresholds) {
    struct Case {
        const char* what;
        bool (*check)(double, double);
        double a, b;
        bool passes;
    };
    const Case cases[] = {
        {"A: Fajr 0.16", PassesCheckA, 0.16, 20, false},
        {"A: Fajr 0.17", PassesCheckA, 0.17, 20, true},
        {"A: Isha 23.83", PassesCheckA, 5, 23.83, true},
        {"A: Isha 23.84", PassesCheckA, 5, 23.84, false},
        {"A: Fajr missing", PassesCheckA, kNoTime, 20, false},
        {"A: Isha missing", PassesCheckA, 5, kNoTime, false},
        {"B: exactly a quarter hour", PassesCheckB, 5.5, 5.75, false},
        {"B: a little more", PassesCheckB, 5.49, 5.75, true},
        {"B: Fajr after sunrise", PassesCheckB, 6, 5.75, false},
        {"C: Fajr 0.1", PassesCheckC, 0.1, 23, true},
        {"C: Fajr 0.09", PassesCheckC, 0.09, 23, false},
        {"C: Isha 23.99", PassesCheckC, 5, 23.99, true},
        {"C: Isha 24.5", PassesCheckC, 5, 24.5, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.check(c.a, c.b), c.passes) << c.what;
}

// A failed check names the angle whose time fails (Isha as a phrase of its own, text 78); a year no angle
// can mend says why instead (texts 79, 94 to 96).
TEST(YearCheckMessage, ComposedFromTheTextTableInTheWorkingLanguage) {
    HookRecorder rec;
    const EngineHooks hooks = rec.Hooks();
    const auto failed = [](YearCheck check, bool fajr, bool isha, bool noAngle) {
        YearResult result = YearResult::FailedAt(check, 170);
        result.FajrFails = fajr;
        result.IshaFails = isha;
        result.NoAngleWorks = noAngle;
        return result;
    };
    const auto withBounds = [](YearResult result, double fajr, double isha) {
        result.FajrAngleThatWorks = fajr;
        result.IshaAngleThatWorks = isha;
        return result;
    };
    const auto noAngleBecause = [](YearResult result, NoAngleCause why) {
        result.WhyNoAngleWorks = why;
        return result;
    };
    const struct {
        YearResult result;
        int language;
        const char* message;
    } cases[] = {
        {failed(YearCheck::A, true, false, false), 2, "T62/2\r\n\r\nT63/2 T49/2\r\nT65/2 T42/2 T6/2"},
        {failed(YearCheck::A, false, true, false), 2, "T62/2\r\n\r\nT63/2 T49/2\r\nT65/2 T78/2"},
        {failed(YearCheck::A, true, true, false), 1, "T62/1\r\n\r\nT63/1 T49/1\r\nT65/1 T42/1 T6/1\r\nT65/1 T78/1"},
        {failed(YearCheck::A, false, false, false), 1, "T62/1\r\n\r\nT63/1 T49/1\r\nT65/1 T42/1 T6/1"},
        {failed(YearCheck::B, false, false, false), 2, "T62/2\r\n\r\nT63/2 T49/2\r\nT64/2 T42/2 T6/2"},
        {failed(YearCheck::C, false, false, false), 4, "T62/4\r\n\r\nT63/4 T49/4\r\nT63/4 T34/4 T47/4"},
        {failed(YearCheck::A, true, true, true), 3, "T62/3\r\n\r\nT79/3"},
        {failed(YearCheck::B, false, false, true), 3, "T62/3\r\n\r\nT79/3"},
        {withBounds(failed(YearCheck::A, false, true, false), 0, 13), 1,
         "T62/1\r\n\r\nT63/1 T49/1\r\nT65/1 T78/1 (13\u00b0 T80/1)"},
        {withBounds(failed(YearCheck::A, true, true, false), 7, 6), 4,
         "T62/4\r\n\r\nT63/4 T49/4\r\nT65/4 T42/4 T6/4 (7\u00b0 T80/4)\r\nT65/4 T78/4 (6\u00b0 T80/4)"},
        // After daylight saving and after check B the angle comes with the degree that mends the year.
        {withBounds(failed(YearCheck::C, false, true, false), 0, 9), 3,
         "T62/3\r\n\r\nT63/3 T49/3\r\nT63/3 T34/3 T47/3\r\nT65/3 T78/3 (9\u00b0 T80/3)"},
        {withBounds(failed(YearCheck::B, true, false, false), 7, 0), 5,
         "T62/5\r\n\r\nT63/5 T49/5\r\nT65/5 T42/5 T6/5 (7\u00b0 T80/5)"},
        {withBounds(failed(YearCheck::B, true, true, false), 0, 8), 1,
         "T62/1\r\n\r\nT63/1 T49/1\r\nT64/1 T42/1 T6/1\r\nT65/1 T78/1 (8\u00b0 T80/1)"},
        // Where no angle works, no angle is advised: why, and the time zone where a time is too near midnight.
        {noAngleBecause(failed(YearCheck::C, false, true, true), NoAngleCause::DaylightSaving), 4,
         "T62/4\r\n\r\nT94/4\r\nT95/4"},
        {noAngleBecause(failed(YearCheck::A, false, true, true), NoAngleCause::NearMidnight), 2,
         "T62/2\r\n\r\nT94/2\r\nT96/2\r\nT63/2 T49/2"},
        {noAngleBecause(failed(YearCheck::A, true, true, true), NoAngleCause::TwilightMissing), 1, "T62/1\r\n\r\nT79/1"},
    };
    for (const auto& c : cases) EXPECT_EQ(YearCheckMessage(c.result, c.language, hooks), c.message) << c.message;
}

// Which rows gain the daylight-saving hour.
TEST(DaylightSaving, PeriodsAndWrapOverNewYear) {
    struct Case {
        const char* what;
        int16_t on, begin, end;
        int days;
        std::vector<std::pair<int, int>> shifted;  // 1-based day ranges, inclusive
    };
    const Case cases[] = {
        {"summer period", 1, 121, 274, 365, {{121, 274}}},
        {"wraps, common year", 1, 300, 90, 365, {{1, 90}, {300, 365}}},
        {"wraps, leap year", 1, 300, 90, 366, {{1, 90}, {300, 366}}},
        {"one day", 1, 200, 200, 365, {{200, 200}}},
        {"switched off", 0, 121, 274, 365, {}},
        {"only 1 switches it on", 2, 121, 274, 365, {}},
        {"damaged days stay inside the table", 1, -40, 5000, 365, {{1, 366}}},
    };
    for (const auto& c : cases) {
        EngineState s;
        YearInputs in;
        in.DstOn = c.on;
        in.DstBeginDay = c.begin;
        in.DstEndDay = c.end;
        ApplyDaylightSaving(s, in, c.days);
        for (int day = 1; day <= kMaxDaysPerYear; ++day) {
            bool expected = false;
            for (const auto& [from, to] : c.shifted) expected = expected || (day >= from && day <= to);
            for (int p = 0; p < kEventsPerDay; ++p)
                ASSERT_EQ(s.YearTimes[day - 1][p], expected ? 1.0 : 0.0) << c.what << ", day " << day;
        }
    }
}

TEST(SunAltitudeTime, GuessBelowNoonPicksTheMorningBranch) {
    HookRecorder rec;
    auto s = Compute(2026, Mecca(), rec);
    const double z = DegToRad(90.83);
    const double morning = SunAltitudeTime(*s, 3, 100, z, 11.99);
    const double evening = SunAltitudeTime(*s, 3, 100, z, 12);
    EXPECT_NEAR(morning, 6.2, 0.3);
    EXPECT_NEAR(evening, 18.6, 0.3);
    // Whatever the event: an evening zenith with a morning guess gives the morning time.
    EXPECT_NEAR(SunAltitudeTime(*s, 3, 100, DegToRad(108), 0.5), 5.0, 0.3);
}

TEST(CalculateYear, MeccaPassesEveryDayInOrderAndAgreesWithAnIndependentFormula) {
    HookRecorder rec;
    auto s = Compute(2026, Mecca(), rec);
    EXPECT_FALSE(s.result.Failed);
    EXPECT_EQ(s->LeapYear, 0);
    EXPECT_EQ(s->CalcFailed, 0) << "the engine leaves the flag to the program";
    EXPECT_NE(s->QiblaText, kQiblaNotComputed);
    ASSERT_EQ(rec.progress.size(), 365u);
    EXPECT_EQ(rec.progress.front(), 0);
    EXPECT_EQ(rec.progress.back(), 100);
    for (int d = 0; d < 365; ++d) {
        const double* t = s->YearTimes[d];
        for (int p = 0; p + 1 < kEventsPerDay; ++p) ASSERT_LT(t[p], t[p + 1]) << "day " << d + 1 << " event " << p;
    }
    // Reference times from the NOAA solar formulas (decimal hours); the low-precision theory of the
    // engine must stay within a minute of them.
    const struct {
        int day;
        double times[6];
    } reference[] = {
        {1, {5.655, 6.975, 12.403, 15.482, 17.833, 19.152}},
        {80, {5.168, 6.400, 12.464, 15.878, 18.533, 19.767}},
        {172, {4.231, 5.655, 12.375, 15.706, 19.095, 20.518}},
        {264, {4.919, 6.153, 12.230, 15.645, 18.302, 19.535}},
        {355, {5.572, 6.897, 12.312, 15.379, 17.727, 19.051}},
    };
    for (const auto& r : reference)
        for (int p = 0; p < kEventsPerDay; ++p)
            EXPECT_NEAR(s->YearTimes[r.day - 1][p], r.times[p], 1.0 / 60) << "day " << r.day << " event " << p;
}

// One day seeded from the day before, as the wizard's preview computes it, is the table's day computed
// on its own: the same as a table built for that day only, and within a second of the whole year's row.
TEST(DayEventTimes, IsTheTablesDayComputedOnItsOwn) {
    HookRecorder rec;
    const YearInputs in = Place(-3387, 1842, 2, 18, 17, 2);
    auto year = Compute(2026, in, rec);
    for (const int day : {1, 2, 59, 180, 365}) {
        EngineState single = *year;
        ASSERT_TRUE(BuildYearTable(single, in, rec.Hooks(), day - 1, day));
        std::array<double, kEventsPerDay> times{};
        DayEventTimes(*year, in, day, times);
        for (int p = 0; p < kEventsPerDay; ++p) {
            EXPECT_EQ(times[p], single.YearTimes[day - 1][p]) << "day " << day << " event " << p;
            EXPECT_NEAR(times[p], year->YearTimes[day - 1][p], 1.0 / 3600) << "day " << day << " event " << p;
        }
    }
}

TEST(CalculateYear, SouthernHemisphereWithHanafiAsr) {
    HookRecorder rec;
    auto s = Compute(2026, Place(-3387, 1842, 2, 18, 17, 2), rec);  // Cape Town
    ASSERT_FALSE(s.result.Failed);
    const struct {
        int day;
        double times[6];
    } reference[] = {
        {15, {4.180, 5.850, 12.928, 17.884, 20.001, 21.558}},
        {180, {6.382, 7.870, 12.830, 16.160, 17.792, 19.196}},
        {300, {4.354, 5.850, 12.503, 17.241, 19.164, 20.573}},
    };
    for (const auto& r : reference)
        for (int p = 0; p < kEventsPerDay; ++p)
            EXPECT_NEAR(s->YearTimes[r.day - 1][p], r.times[p], 1.0 / 60) << "day " << r.day << " event " << p;
}

TEST(CalculateYear, ComputesTheQiblaOfThePlaceInTheAppliedLanguageAfterAGoodYear) {
    HookRecorder rec;
    YearInputs in = Place(-3387, 1842, 2, 18, 17, 1);  // Cape Town
    in.AppliedLanguage = 4;  // the caption follows the applied record
    auto s = Compute(2026, in, rec);
    ASSERT_FALSE(s.result.Failed);
    EXPECT_DOUBLE_EQ(s->QiblaBearing, QiblaBearingOf(DegToRad(-33.87), -DegToRad(18.42)));
    EXPECT_NEAR(s->QiblaBearingDegrees, 23.4, 0.1);  // north-north-east
    EXPECT_EQ(s->QiblaText, QiblaCaption(s->QiblaBearingDegrees, 4, rec.Hooks()));
    EXPECT_EQ(s->QiblaText.rfind("T68/4: 23 T16/4, ", 0), 0u) << s->QiblaText;
}

TEST(CalculateYear, LeapYearFillsDay366) {
    HookRecorder rec;
    auto s = Compute(2028, Mecca(), rec, -7);
    EXPECT_EQ(s->LeapYear, 1);
    EXPECT_EQ(rec.progress.size(), 366u);
    EXPECT_NEAR(s->YearTimes[365][kZuhr], 12.4, 0.1);
}

TEST(CalculateYear, DaylightSavingAddsTheHourToThePeriodOnly) {
    HookRecorder plainRec, dstRec;
    YearInputs in = Mecca();
    auto plain = Compute(2026, in, plainRec);
    in.DstOn = 1;
    in.DstBeginDay = 300;
    in.DstEndDay = 90;
    auto dst = Compute(2026, in, dstRec);
    ASSERT_FALSE(dst.result.Failed);
    for (int d = 0; d < 365; ++d) {
        const double shift = (d < 90 || d >= 299) ? 1 : 0;
        for (int p = 0; p < kEventsPerDay; ++p)
            ASSERT_DOUBLE_EQ(dst->YearTimes[d][p], plain->YearTimes[d][p] + shift) << "day " << d + 1;
    }
}

TEST(CalculateYear, HighLatitudeSummerFailsCheckAOnceAndKeepsTheRestOfTheTable) {
    HookRecorder rec;
    YearInputs london = Place(5151, -13, 0, 18, 18, 1);
    london.DstOn = 1;  // no hour may be added when a day fails
    london.DstBeginDay = 1;
    london.DstEndDay = 366;
    constexpr double kUntouched = -7;
    auto s = Compute(2026, london, rec, kUntouched);

    EXPECT_TRUE(s.result.Failed);
    EXPECT_EQ(s.result.Check, YearCheck::A);
    EXPECT_EQ(s->QiblaText, kQiblaNotComputed);

    int failedDay = -1;
    for (int d = 0; d < kMaxDaysPerYear; ++d)
        if (s->YearTimes[d][kZuhr] != kUntouched) failedDay = d;
    ASSERT_GT(failedDay, 90);
    ASSERT_LT(failedDay, 200);
    EXPECT_EQ(s.result.Day, failedDay + 1);
    for (int d = failedDay + 1; d < kMaxDaysPerYear; ++d)
        for (int p = 0; p < kEventsPerDay; ++p) ASSERT_EQ(s->YearTimes[d][p], kUntouched) << d;
    EXPECT_FALSE(PassesCheckA(s->YearTimes[failedDay][kFajr], s->YearTimes[failedDay][kIsha]));
    HookRecorder plainRec;
    YearInputs plainLondon = london;
    plainLondon.DstOn = 0;
    auto plain = Compute(2026, plainLondon, plainRec);
    for (int d = 0; d < failedDay; ++d) {
        EXPECT_TRUE(PassesCheckA(s->YearTimes[d][kFajr], s->YearTimes[d][kIsha])) << d;
        EXPECT_TRUE(PassesCheckB(s->YearTimes[d][kFajr], s->YearTimes[d][kSunrise])) << d;
        EXPECT_EQ(s->YearTimes[d][kFajr], plain->YearTimes[d][kFajr]) << "no hour added, day " << d + 1;
    }
}

// Which twilight fails over the year, whatever the day that stopped the table.
TEST(CalculateYear, CheckANamesEveryTwilightThatFailsOverTheYear) {
    const struct {
        double fajr, isha;
        bool fajrFails, ishaFails;
    } cases[] = {{12, 18, false, true}, {18, 12, true, false}, {18, 18, true, true}, {17, 17.5, true, true}};
    for (const auto& c : cases) {
        HookRecorder rec;
        YearInputs london = Place(5151, -13, 0, c.fajr, c.isha, 1);
        london.SmallestAngle = 6;
        auto s = Compute(2026, london, rec);
        ASSERT_TRUE(s.result.Failed) << c.fajr << "/" << c.isha;
        EXPECT_EQ(s.result.Check, YearCheck::A);
        EXPECT_EQ(s.result.FajrFails, c.fajrFails) << c.fajr << "/" << c.isha;
        EXPECT_EQ(s.result.IshaFails, c.ishaFails) << c.fajr << "/" << c.isha;
        EXPECT_FALSE(s.result.NoAngleWorks);
    }
}

// In June the sun goes 90 - 23.44 - latitude degrees down at most: 6 degrees reach every night up to
// about 60.5 degrees, not beyond. The test asks the table, not that formula; the band's smallest angle
// decides, and without one (0) nothing is claimed.
TEST(CalculateYear, NoAngleWorksWhereEvenTheSmallestLeavesANightWithoutTwilight) {
    const struct {
        int16_t latitude100;
        double smallest;
        bool noAngle;
    } cases[] = {{5951, 6, false}, {6040, 6, false}, {6070, 6, true},   {6239, 6, true},
                 {-6239, 6, true}, {6239, 3, false}, {6239, 0, false}};
    for (const auto& c : cases) {
        HookRecorder rec;
        YearInputs in = Place(c.latitude100, 1731, 1, 12, 12, 1);
        in.SmallestAngle = c.smallest;
        auto s = Compute(2026, in, rec);
        ASSERT_TRUE(s.result.Failed) << c.latitude100;
        EXPECT_EQ(s.result.NoAngleWorks, c.noAngle) << c.latitude100 << " smallest " << c.smallest;
    }
    // A year that computes asks nothing more.
    HookRecorder rec;
    YearInputs mecca = Mecca();
    mecca.SmallestAngle = 10;
    EXPECT_FALSE(Compute(2026, mecca, rec).result.NoAngleWorks);
}

// A failing twilight comes with the largest whole degree of the band that gives a full year with the other
// values as they are: that degree computes, one more does not. With both failing, the two go together.
TEST(CalculateYear, CheckAGivesTheLargestAngleOfTheBandThatComputes) {
    const struct {
        const char* place;
        int16_t latitude100, longitude100;
        double zone, fajr, isha;
        bool daylightSaving, fajrBound, ishaBound;
    } cases[] = {
        {"London, Isha 18", 5151, -13, 0, 12, 18, true, false, true},
        {"London, Fajr 17.5", 5151, -13, 0, 17.5, 12, true, true, false},
        {"London, both 18", 5151, -13, 0, 18, 18, true, true, true},
        {"Copenhagen, both 12", 5568, 1257, 1, 12, 12, true, true, true},
        {"Oslo, Fajr 7", 5991, 1075, 1, 7, 12, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        HookRecorder rec;
        YearInputs in = Place(c.latitude100, c.longitude100, c.zone, c.fajr, c.isha, 1);
        in.SmallestAngle = 6;
        in.DstOn = c.daylightSaving ? 1 : 0;
        in.DstBeginDay = 88;
        in.DstEndDay = 298;
        const YearResult failed = Compute(2026, in, rec).result;
        ASSERT_TRUE(failed.Failed);
        ASSERT_EQ(failed.Check, YearCheck::A);
        EXPECT_EQ(failed.FajrAngleThatWorks > 0, c.fajrBound) << failed.FajrAngleThatWorks;
        EXPECT_EQ(failed.IshaAngleThatWorks > 0, c.ishaBound) << failed.IshaAngleThatWorks;

        YearInputs mended = in;
        if (c.fajrBound) mended.FajrAngle = failed.FajrAngleThatWorks;
        if (c.ishaBound) mended.IshaAngle = failed.IshaAngleThatWorks;
        for (const double bound : {failed.FajrAngleThatWorks, failed.IshaAngleThatWorks})
            if (bound > 0) {
                EXPECT_EQ(bound, std::floor(bound));
                EXPECT_GE(bound, 6);
            }
        EXPECT_LT(mended.FajrAngle, c.fajrBound ? c.fajr : c.fajr + 1);
        EXPECT_LT(mended.IshaAngle, c.ishaBound ? c.isha : c.isha + 1);
        EXPECT_FALSE(Compute(2026, mended, rec).result.Failed) << mended.FajrAngle << "/" << mended.IshaAngle;
        // One degree more of either bound fails again.
        if (c.fajrBound) {
            YearInputs above = mended;
            above.FajrAngle += 1;
            EXPECT_TRUE(Compute(2026, above, rec).result.Failed) << "Fajr " << above.FajrAngle;
        }
        if (c.ishaBound) {
            YearInputs above = mended;
            above.IshaAngle += 1;
            EXPECT_TRUE(Compute(2026, above, rec).result.Failed) << "Isha " << above.IshaAngle;
        }
    }
    // Where no angle works, and without a band, no degree is named.
    HookRecorder rec;
    YearInputs tromso = Place(6965, 1896, 1, 12, 12, 1);
    tromso.SmallestAngle = 6;
    const YearResult none = Compute(2026, tromso, rec).result;
    EXPECT_TRUE(none.NoAngleWorks);
    EXPECT_EQ(none.FajrAngleThatWorks, 0);
    EXPECT_EQ(none.IshaAngleThatWorks, 0);
    YearInputs noBand = Place(5151, -13, 0, 12, 18, 1);
    const YearResult unbounded = Compute(2026, noBand, rec).result;
    ASSERT_TRUE(unbounded.Failed);
    EXPECT_EQ(unbounded.IshaAngleThatWorks, 0);
}

// The angle a place chosen takes for Fajr and Isha alike: the default where it computes, the largest whole
// degree below it that does farther north, none beyond about 60.5 degrees. A first run has no daylight
// saving; with it, the hour pushes Oslo's Isha past midnight at any angle.
TEST(LargestCommonAngle, TheDefaultOrTheLargestDegreeOfTheBandThatGivesAFullYear) {
    const struct {
        const char* place;
        int16_t latitude100, longitude100;
        double zone;
        bool daylightSaving;
        std::optional<int> angle;
    } cases[] = {
        {"London", 5151, -13, 0, true, 12},
        {"Berlin", 5252, 1340, 1, false, 12},
        {"Copenhagen", 5568, 1257, 1, false, 10},
        {"Copenhagen with daylight saving", 5568, 1257, 1, true, 9},
        {"Stockholm", 5933, 1807, 1, false, 7},
        {"Oslo", 5991, 1075, 1, false, 6},
        {"Oslo with daylight saving", 5991, 1075, 1, true, std::nullopt},
        {"Helsinki", 6017, 2494, 2, false, 6},
        {"Tromso", 6965, 1896, 1, false, std::nullopt},
        {"Sundsvall", 6239, 1731, 1, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        YearInputs in = Place(c.latitude100, c.longitude100, c.zone, 18, 18, 1);
        in.SmallestAngle = 6;
        in.DstOn = c.daylightSaving ? 1 : 0;
        in.DstBeginDay = 88;
        in.DstEndDay = 298;
        const std::optional<int> angle = LargestCommonAngle(in, 2026, 12);
        EXPECT_EQ(angle, c.angle);
        if (!angle) continue;
        HookRecorder rec;
        in.FajrAngle = in.IshaAngle = *angle;
        EXPECT_FALSE(Compute(2026, in, rec).result.Failed);
        if (*angle == 12) continue;
        in.FajrAngle = in.IshaAngle = *angle + 1;
        EXPECT_TRUE(Compute(2026, in, rec).result.Failed);
    }
    // Without a band's smallest angle nothing is tried.
    EXPECT_EQ(LargestCommonAngle(Place(5151, -13, 0, 12, 12, 1), 2026, 12), std::nullopt);
}

TEST(CalculateYear, FajrTooCloseToSunriseFailsCheckB) {
    HookRecorder rec;
    auto s = Compute(2026, Place(2142, 3983, 3, 2, 18, 1), rec);  // a 2-degree Fajr is minutes before sunrise
    EXPECT_TRUE(s.result.Failed);
    EXPECT_EQ(s.result.Check, YearCheck::B);
    EXPECT_EQ(s.result.Day, 1);
    EXPECT_EQ(rec.progress.size(), 1u);  // it stops on the first day
}

TEST(CalculateYear, IshaPushedPastMidnightByDaylightSavingFailsCheckC) {
    HookRecorder rec;
    YearInputs in = Place(2142, 3983, 5.5, 18, 18, 1);  // Isha between 21.6 and 23.1 without the hour
    in.DstOn = 1;
    in.DstBeginDay = 150;
    in.DstEndDay = 200;
    auto s = Compute(2026, in, rec);
    EXPECT_TRUE(s.result.Failed);
    EXPECT_EQ(s.result.Check, YearCheck::C);
    EXPECT_GE(s.result.Day, 150);  // the first day of the period whose Isha the hour pushes too late
    EXPECT_LE(s.result.Day, 200);
    EXPECT_EQ(s->QiblaText, kQiblaNotComputed);
    EXPECT_EQ(rec.progress.size(), 365u);
}

}  // namespace
}  // namespace dunel
