// The year table of the six daily times for one place: sun elements fixed at the start of the year,
// an event time from the hour angle at the event's zenith distance, refined with the previous day's
// result, then daylight saving and the validity checks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/engine_state.h"

namespace dunel {

// What the year computation reads: the place and the chosen angles, zone and daylight saving. The
// program fills it from its working settings (WorkingYearInputs).
struct YearInputs {
    int16_t Latitude100 = 0;      // of the working place, hundredths of a degree, north positive
    int16_t Longitude100 = 0;     // east positive
    double TimeZone = 0;          // hours east of GMT
    double FajrAngle = 0;         // degrees of sun depression
    double IshaAngle = 0;         // degrees
    double AsrShadowFactor = 0;   // 1 standard, 2 Hanafi
    int16_t DstOn = 0;            // only 1 adds the daylight-saving hour
    int16_t DstBeginDay = 0;      // 1-based days of the year, inclusive; begin > end wraps over New Year
    int16_t DstEndDay = 0;
    int16_t QiblaMethod = 0;      // 1 or 2 compute the bearing
    int16_t AppliedLanguage = 0;  // the Qibla caption's language
    // The smallest angle the user may choose (of the place's band); 0 when there is none. A year that
    // fails is tried with both angles at it to tell whether any choice of angles could give a full year.
    double SmallestAngle = 0;
};

enum class YearCheck { A, B, C };

// Why no choice of angles gives a full year: on some night the sun stays above the smallest angle's
// depression; at every angle a time falls too near midnight (the zone's clock runs ahead of the sun);
// only the daylight-saving hour pushes Isha past midnight on summer days.
enum class NoAngleCause { None, TwilightMissing, NearMidnight, DaylightSaving };

// How a computation ended: the first check that failed and the 1-based day that failed it. The engine
// shows nothing and sets no flag; the program reports a failure (ReportYearFailure).
struct YearResult {
    bool Failed = false;
    YearCheck Check = YearCheck::A;
    int Day = 0;
    // The Fajr time, the Isha time, fails one of the checks on some day of the year (the angle to lower).
    bool FajrFails = false;
    bool IshaFails = false;
    // Even with both angles at the smallest the user may choose, some day fails a check that a larger
    // angle only makes worse: no choice of angles gives a full year with these settings.
    bool NoAngleWorks = false;
    NoAngleCause WhyNoAngleWorks = NoAngleCause::None;
    // After any check: the largest whole degree of the band, below the angle chosen, at which the year
    // computes with the other values as they are (zone, daylight saving, the other angle); 0 where that
    // angle does not fail or no degree mends it. When both fail, each is taken with the other at its own
    // largest that works.
    double FajrAngleThatWorks = 0;
    double IshaAngleThatWorks = 0;

    static YearResult FailedAt(YearCheck check, int day) { return {true, check, day}; }
    explicit operator bool() const { return !Failed; }
};

// Computes everything for state.CalcYear: place, leap flag, sun elements, the table, and the Qibla
// bearing and caption when no day failed.
YearResult CalculateYear(EngineState& state, const YearInputs& inputs, const EngineHooks& hooks);
// The same without the Qibla: the year table of table.CalcYear, and for a year that failed, which
// twilight fails and whether any angles could mend it. Used to try settings before they are committed.
YearResult ComputeYearTable(YearTable& table, const YearInputs& inputs, const EngineHooks& hooks);

// The largest whole degree from `largest` down to inputs.SmallestAngle that, given to both Fajr and Isha,
// gives a full year `year` with the other inputs as they are; nullopt when none does (or no smallest angle
// is known). Each angle keeps the quarters of its value in `inputs`, as the angle bars' quarter sliders
// keep theirs. A failing try stops at its first failing day: the search costs a few year tables at most.
std::optional<int> LargestCommonAngle(const YearInputs& inputs, int16_t year, int largest);

// The place of `inputs`, the leap flag and the sun elements of table.CalcYear: what every day of the
// table is computed on. Returns the number of days of the year.
int PrepareYearTable(YearTable& table, const YearInputs& inputs);

void SetLeapFlag(YearTable& table);
void ComputeSunElements(YearTable& table, int16_t year);

// The epoch day count of a year: (year - 1900) * 365 + (year - 1901) / 4, rounded down (the whole days
// to 1 January for years from 1901 on; the program's years come from the clock).
int32_t EpochDayCount(int16_t year);

// Fills YearTimes for days first .. last - 1 (0-based), applies daylight saving and the checks, and
// stops at the first day that fails one.
YearResult BuildYearTable(YearTable& table, const YearInputs& inputs, const EngineHooks& hooks, int first, int last);

// The six times of 1-based day `day` as the table computes a day whose guesses were seeded from the day
// before, on the sun elements and place that `table` holds (the place in `inputs` is not read); no
// daylight saving, no checks.
void DayEventTimes(const YearTable& table, const YearInputs& inputs, int day, std::array<double, kEventsPerDay>& times);

// Clock time (hours) of the sun's transit on 1-based day n; absDiff receives |latitude - declination|.
double SolarTransit(const YearTable& table, double timeZone, int day, double& absDiff);
// Clock time (hours) at which the sun's centre is at `zenith` radians, or kNoTime. A guess below 12
// hours picks the morning branch.
double SunAltitudeTime(const YearTable& table, double timeZone, int day, double zenith, double guess);

// The checks of a day.
bool PassesCheckA(double fajr, double isha);     // both exist and are not too near midnight
bool FajrPassesCheckA(double fajr);              // exists and is not too soon after midnight
bool IshaPassesCheckA(double isha);              // exists and is not too near midnight
bool PassesCheckB(double fajr, double sunrise);  // Fajr a quarter hour before sunrise, strictly
bool PassesCheckC(double fajr, double isha);     // after the daylight-saving hour
// Check A, then check B, of a day's six times: the first that fails, or none.
std::optional<YearCheck> FailedDayCheck(const double* times);

// True when 1-based day `day` lies in the daylight-saving period from `begin` to `end`, both included;
// a period with begin > end runs over New Year.
bool IsDaylightSavingDay(int day, int begin, int end);

// Adds the daylight-saving hour to the days of the period (wrapping over New Year when begin > end)
// among the year's `days` days. Does nothing unless DstOn is 1.
void ApplyDaylightSaving(YearTable& table, const YearInputs& inputs, int days);

// The message of a failed year, built from the text table in `language`: it names the angle or angles to
// lower, each with the largest degree that works when one does ("(6° or less)"), and when no angle works
// it says why instead, advising no angle.
std::string YearCheckMessage(const YearResult& result, int language, const EngineHooks& hooks);

}  // namespace dunel
