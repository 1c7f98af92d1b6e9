// The place picker as the user waits for it: opening it (the country list filled and the picker shown on
// a country of one city) and listing the cities of the largest country, and of the five largest one
// after the other, on a program started offscreen from a copy of the program folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/form_access.h"
#include "bench/bench_program.h"
#include "app/main_window.h"
#include "app/place_picker.h"
#include "app/program_instance.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/place_database.h"
#include "data/settings_files.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"

namespace {


struct Countries {
    int count = 0;
    int largest = 0;  // list rows
    int largestCities = 0;
    std::vector<int> fiveLargest;  // list rows, largest first
    int single = 0;   // a country of one city
    int16_t singleCity = 0;
};

Countries FindCountries() {
    Countries found;
    dunel::OpenCountryFiles();
    found.count = dunel::CountryCount();
    std::vector<std::pair<int, int>> sizes;  // cities, row
    for (int k = 1; k <= found.count; ++k) {
        dunel::CountryRecord country;
        dunel::ReadCountryName(static_cast<int16_t>(k), country);
        sizes.emplace_back(country.CityCount, k - 1);
        if (country.CityCount > found.largestCities) {
            found.largestCities = country.CityCount;
            found.largest = k - 1;
        }
        if (country.CityCount == 1 && found.singleCity == 0) {
            found.single = k - 1;
            found.singleCity = country.FirstCityId;
        }
    }
    dunel::CloseCountryFiles();
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < std::min<std::size_t>(5, sizes.size()); ++i) found.fiveLargest.push_back(sizes[i].second);
    return found;
}

void OpenPicker(benchmark::State& state) {
    const Countries countries = FindCountries();
    dunel::dataState().WorkingSettings.CityId = countries.singleCity;
    for (auto _ : state) {
        dunel::PickerOpening opening;
        dunel::OpenPlacePicker(opening);
        state.PauseTiming();
        dunel::Forms::Unload<dunel::fCountry>();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["countries"] = countries.count;
}
BENCHMARK(OpenPicker)->Unit(benchmark::kMillisecond);

// The picker opened as the listing cases start it, on the country of one city.
dunel::fCountry& OpenPickerOnSingleCity(const Countries& countries) {
    dunel::dataState().WorkingSettings.CityId = countries.singleCity;
    dunel::PickerOpening opening;
    dunel::OpenPlacePicker(opening);
    return dunel::Forms::fCountry();
}

void LargestCountryCities(benchmark::State& state) {
    const Countries countries = FindCountries();
    dunel::fCountry& picker = OpenPickerOnSingleCity(countries);
    for (auto _ : state) {
        state.PauseTiming();
        picker.lstcountry->setCurrentRow(countries.single);
        state.ResumeTiming();
        picker.lstcountry->setCurrentRow(countries.largest);
    }
    state.counters["cities"] = picker.lstcity->count();
    dunel::Forms::Unload<dunel::fCountry>();
}
BENCHMARK(LargestCountryCities)->Unit(benchmark::kMillisecond);

// One iteration lists the five countries in turn, each after the country of one city.
void FiveLargestCountriesCities(benchmark::State& state) {
    const Countries countries = FindCountries();
    dunel::fCountry& picker = OpenPickerOnSingleCity(countries);
    int cities = 0;
    for (auto _ : state) {
        cities = 0;
        for (const int row : countries.fiveLargest) {
            state.PauseTiming();
            picker.lstcountry->setCurrentRow(countries.single);
            state.ResumeTiming();
            picker.lstcountry->setCurrentRow(row);
            cities += picker.lstcity->count();
        }
    }
    state.counters["cities"] = cities;
    dunel::Forms::Unload<dunel::fCountry>();
}
BENCHMARK(FiveLargestCountriesCities)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return dunel::bench::RunOnStartedProgram("picker", argc, argv); }
