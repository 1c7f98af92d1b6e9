// The places and years whose whole tables are held bit for bit in exact_year_times.txt, and the one way
// both the writer of that file and its test compute them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/year_table.h"

namespace dunel::exact {

struct ExactCase {
    std::string Name;
    int16_t Year = 0;
    int16_t Latitude100 = 0;
    int16_t Longitude100 = 0;
    double TimeZone = 0;
    double FajrAngle = 0;
    double IshaAngle = 0;
    double AsrShadowFactor = 1;
    int16_t DstOn = 0;
    int16_t DstBeginDay = 0;
    int16_t DstEndDay = 0;
};

// Mecca, London with daylight saving, Santiago (south, Hanafi Asr, daylight saving over New Year),
// London at 18 degrees (a summer day fails), Mecca in the leap year 2028, and a point of the Southern
// Ocean in 1990 whose sunrise of 31 January changes in its last bit when sin 2M is taken as
// 2 sin M cos M.
inline const std::vector<ExactCase>& ExactCases() {
    static const std::vector<ExactCase> cases = {
        {"mecca-2026", 2026, 2142, 3983, 3, 18, 18, 1, 0, 0, 0},
        {"london-dst-2026", 2026, 5151, -13, 0, 12, 12, 1, 1, 88, 298},
        {"santiago-2026", 2026, -3345, -7067, -4, 18, 17, 2, 1, 250, 95},
        {"london-fails-2026", 2026, 5151, -13, 0, 18, 18, 1, 0, 0, 0},
        {"mecca-2028", 2028, 2142, 3983, 3, 18, 18, 1, 0, 0, 0},
        {"southern-ocean-1990", 1990, -5020, -11780, -7, 12, 11, 1, 0, 0, 0},
    };
    return cases;
}

// What a computation leaves: every row of the table (rows it did not reach hold 0) and whether it
// failed.
struct ExactResult {
    double Times[kMaxDaysPerYear][kEventsPerDay] = {};
    bool Failed = false;
};

inline std::unique_ptr<ExactResult> ComputeExactCase(const ExactCase& c) {
    YearInputs in;
    in.Latitude100 = c.Latitude100;
    in.Longitude100 = c.Longitude100;
    in.IshaAngle = c.IshaAngle;
    in.TimeZone = c.TimeZone;
    in.FajrAngle = c.FajrAngle;
    in.AsrShadowFactor = c.AsrShadowFactor;
    in.DstOn = c.DstOn;
    in.DstBeginDay = c.DstBeginDay;
    in.DstEndDay = c.DstEndDay;
    in.QiblaMethod = 1;
    auto state = std::make_unique<EngineState>();
    state->CalcYear = c.Year;
    const YearResult year = CalculateYear(*state, in, EngineHooks{});
    auto result = std::make_unique<ExactResult>();
    for (int d = 0; d < kMaxDaysPerYear; ++d)
        for (int p = 0; p < kEventsPerDay; ++p) result->Times[d][p] = state->YearTimes[d][p];
    result->Failed = year.Failed;
    return result;
}

}  // namespace dunel::exact
