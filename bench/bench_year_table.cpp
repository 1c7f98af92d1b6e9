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

}  // namespace

BENCHMARK_MAIN();
