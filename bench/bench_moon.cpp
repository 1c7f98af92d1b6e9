// Cost of the moon tools: the year's phase table (thirteen lunations, four phases) behind the moon
// phase window, and one moon rise and set behind the moon window's Calculate.
#include <benchmark/benchmark.h>

#include "engine/moon_phase.h"
#include "engine/moon_rise_set.h"

namespace {

void BM_MoonPhaseTable(benchmark::State& bench) {
    for (auto _ : bench) {
        for (int16_t i = 0; i <= 12; ++i)
            for (dunel::MoonPhase phase : {dunel::MoonPhase::New, dunel::MoonPhase::FirstQuarter, dunel::MoonPhase::Full,
                                           dunel::MoonPhase::LastQuarter})
                benchmark::DoNotOptimize(dunel::MoonPhaseJde(2026, i, phase));
    }
}
BENCHMARK(BM_MoonPhaseTable)->Unit(benchmark::kMicrosecond);

void BM_CalcMoonRiseSet(benchmark::State& bench) {
    for (auto _ : bench) benchmark::DoNotOptimize(dunel::CalcMoonRiseSet(2026, 5, 15, 21, 25, 39, 49, 3));
}
BENCHMARK(BM_CalcMoonRiseSet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
