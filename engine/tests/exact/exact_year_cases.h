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
    YearInputs Inputs;
};

// Mecca, London with daylight saving, Santiago (south, Hanafi Asr, daylight saving over New Year),
// London at 18 degrees (a summer day fails), Mecca in the leap year 2028, and a point of the Southern
// Ocean in 1990 whose sunrise of 31 January changes in its last bit when sin 2M is taken as
// 2 sin M cos M.
inline const std::vector<ExactCase>& ExactCases() {
    static const std::vector<ExactCase> cases = {
        // latitude100, longitude100, zone, Fajr, Isha, Asr factor, daylight saving on, begin, end, Qibla method
        {"mecca-2026", 2026, {2142, 3983, 3, 18, 18, 1, 0, 0, 0, 1}},
        {"london-dst-2026", 2026, {5151, -13, 0, 12, 12, 1, 1, 88, 298, 1}},
        {"santiago-2026", 2026, {-3345, -7067, -4, 18, 17, 2, 1, 250, 95, 1}},
        {"london-fails-2026", 2026, {5151, -13, 0, 18, 18, 1, 0, 0, 0, 1}},
        {"mecca-2028", 2028, {2142, 3983, 3, 18, 18, 1, 0, 0, 0, 1}},
        {"southern-ocean-1990", 1990, {-5020, -11780, -7, 12, 11, 1, 0, 0, 0, 1}},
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
    auto state = std::make_unique<EngineState>();
    state->CalcYear = c.Year;
    const YearResult year = CalculateYear(*state, c.Inputs, EngineHooks{});
    auto result = std::make_unique<ExactResult>();
    for (int d = 0; d < kMaxDaysPerYear; ++d)
        for (int p = 0; p < kEventsPerDay; ++p) result->Times[d][p] = state->YearTimes[d][p];
    result->Failed = year.Failed;
    return result;
}

}  // namespace dunel::exact
