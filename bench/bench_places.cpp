// Reading the place database as the picker and the start-up do: every city name of the largest country
// with the files held open, and one full place name (which opens and closes all six files).
#include <benchmark/benchmark.h>

#include "data/place_database.h"

namespace {

const std::string kProgramFolder = DUNEL_PROGRAM_DIR "/";

// The country with the most cities.
dunel::CountryRecord LargestCountry(const dunel::PlaceFiles& files) {
    dunel::CountryRecord largest;
    for (int i = 1; i <= dunel::CountryCount(files); ++i) {
        dunel::CountryRecord country;
        if (dunel::ReadCountryName(files, static_cast<int16_t>(i), country) && country.CityCount > largest.CityCount)
            largest = country;
    }
    return largest;
}

void BM_ReadCityNamesOfLargestCountry(benchmark::State& bench) {
    dunel::PlaceFiles files;
    if (!dunel::OpenPlaceFiles(files, kProgramFolder)) {
        bench.SkipWithError("the place database is missing");
        return;
    }
    const dunel::CountryRecord country = LargestCountry(files);
    for (auto _ : bench) {
        for (int id = country.FirstCityId; id < country.FirstCityId + country.CityCount; ++id) {
            dunel::CityRecord city;
            benchmark::DoNotOptimize(dunel::ReadCityName(files, static_cast<int16_t>(id), city));
        }
    }
    bench.SetLabel(country.CountryName + ", " + std::to_string(country.CityCount) + " cities");
    bench.SetItemsProcessed(bench.iterations() * country.CityCount);
    dunel::ClosePlaceFiles(files);
}
BENCHMARK(BM_ReadCityNamesOfLargestCountry)->Unit(benchmark::kMillisecond);

void BM_GetPlaceFullName(benchmark::State& bench) {
    dunel::PlaceFiles files;
    for (auto _ : bench) {
        dunel::PlaceRecord place;
        benchmark::DoNotOptimize(dunel::GetPlaceFullName(files, kProgramFolder, 5183, place));
    }
}
BENCHMARK(BM_GetPlaceFullName)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
