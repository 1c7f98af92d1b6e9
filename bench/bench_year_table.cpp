// Cost of one whole year table, the work behind every recalculation.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/year_table.h"

namespace {

void BM_CalculateYear(benchmark::State& bench) {
    dunel::YearInputs inputs;
    inputs.Latitude100 = 2142;  // Mecca
    inputs.Longitude100 = 3983;
    inputs.TimeZone = 3;
    inputs.FajrAngle = 18;
    inputs.AsrShadowFactor = 1;
    inputs.IshaAngle = 18;
    const dunel::EngineHooks hooks;  // progress drawing does nothing
    auto state = std::make_unique<dunel::EngineState>();
    for (auto _ : bench) {
        state->CalcYear = 2026;
        dunel::CalculateYear(*state, inputs, hooks);
        benchmark::DoNotOptimize(state->YearTimes[364][5]);
    }
}
BENCHMARK(BM_CalculateYear)->Unit(benchmark::kMicrosecond);

dunel::YearInputs NorthernPlace(int16_t latitude100, int16_t longitude100, double zone, double fajr, double isha) {
    dunel::YearInputs inputs;
    inputs.Latitude100 = latitude100;
    inputs.Longitude100 = longitude100;
    inputs.TimeZone = zone;
    inputs.FajrAngle = fajr;
    inputs.IshaAngle = isha;
    inputs.AsrShadowFactor = 1;
    inputs.DstOn = 1;
    inputs.DstBeginDay = 88;
    inputs.DstEndDay = 298;
    inputs.SmallestAngle = 6;
    return inputs;
}

// A year that fails: the table up to the failing day, the scans of the year and the search of the largest
// degrees that work, which its message names.
void BM_FailedYear(benchmark::State& bench, const dunel::YearInputs& inputs) {
    const dunel::EngineHooks hooks;
    auto table = std::make_unique<dunel::YearTable>();
    for (auto _ : bench) {
        table->CalcYear = 2026;
        const dunel::YearResult result = dunel::ComputeYearTable(*table, inputs, hooks);
        benchmark::DoNotOptimize(result.IshaAngleThatWorks);
    }
}
// Oslo at Fajr and Isha 18, where no angle of the band works with daylight saving.
BENCHMARK_CAPTURE(BM_FailedYear, NamingTheAnglesThatWork, NorthernPlace(5991, 1075, 1, 18, 18))
    ->Unit(benchmark::kMicrosecond);
// Copenhagen at the 10 degrees that compute without daylight saving: it fails only after the summer hour.
BENCHMARK_CAPTURE(BM_FailedYear, AfterDaylightSaving, NorthernPlace(5568, 1257, 1, 10, 10))
    ->Unit(benchmark::kMicrosecond);

// The angles of a place chosen in the wizard where the default fails and only the band's smallest works (Oslo).
void BM_LargestCommonAngle(benchmark::State& bench) {
    const dunel::YearInputs inputs = NorthernPlace(5991, 1075, 1, 12, 12);
    for (auto _ : bench) benchmark::DoNotOptimize(dunel::LargestCommonAngle(inputs, 2026, 12));
}
BENCHMARK(BM_LargestCommonAngle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
