// The year table of the six daily times for one place: sun elements fixed at the start of the year,
// an event time from the hour angle at the event's zenith distance, refined with the previous day's
// result, then daylight saving and the validity checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/settings_record.h"
#include "engine/engine_hooks.h"
#include "engine/engine_state.h"

namespace dunel {

// What the year computation reads of the shared state.
struct YearInputs {
    SettingsRecord WorkingSettings;  // angles, Asr factor, daylight saving, zone, message language,
                                     // Qibla method
    int16_t Latitude100 = 0;         // of the working place, hundredths of a degree, north positive
    int16_t Longitude100 = 0;        // east positive
    double IshaAngle = 0;            // degrees
    int16_t AppliedLanguage = 0;     // Language of the applied settings: the Qibla caption's
};

// Computes everything for state.CalcYear: place, leap flag, sun elements, the table, and the Qibla
// bearing and caption when no day failed.
void CalculateYear(EngineState& state, const YearInputs& inputs, const EngineHooks& hooks);

void SetLeapFlag(EngineState& state);
void ComputeSunElements(EngineState& state, int16_t year);

// The epoch day count of a year: (year - 1900) * 365 + (year - 1901) / 4, rounded half to even.
int32_t EpochDayCount(int16_t year);

// Fills YearTimes for days first .. last - 1 (0-based), applies daylight saving and the checks. On a
// bad day shows its message, sets CalcFailed = -1 and returns false.
bool BuildYearTable(EngineState& state, const YearInputs& inputs, const EngineHooks& hooks, int first, int last);

// The six times of 1-based day `day` as the table computes a day whose guesses were seeded from the day
// before, on the sun elements and place that `s` holds; no daylight saving, no checks.
void DayEventTimes(const EngineState& s, const SettingsRecord& settings, double ishaAngle, int day,
                   std::array<double, kEventsPerDay>& times);

// Clock time (hours) of the sun's transit on 1-based day n; absDiff receives |latitude - declination|.
double SolarTransit(const EngineState& state, double timeZone, int day, double& absDiff);
// Clock time (hours) at which the sun's centre is at `zenith` radians, or kNoTime. A guess below 12
// hours picks the morning branch.
double SunAltitudeTime(const EngineState& state, double timeZone, int day, double zenith, double guess);

// The checks of a day.
bool PassesCheckA(double fajr, double isha);     // both exist and are not too near midnight
bool PassesCheckB(double fajr, double sunrise);  // Fajr a quarter hour before sunrise, strictly
bool PassesCheckC(double fajr, double isha);     // after the daylight-saving hour

// Adds the daylight-saving hour to the days of the period (wrapping over New Year when begin > end)
// among the year's `days` days. Does nothing unless DstOn is 1.
void ApplyDaylightSaving(EngineState& state, const SettingsRecord& settings, int days);

enum class YearCheck { A, B, C };
// The message of a failed check, built from the text table in `language`.
std::string YearCheckMessage(YearCheck check, int language, const EngineHooks& hooks);

}  // namespace dunel
