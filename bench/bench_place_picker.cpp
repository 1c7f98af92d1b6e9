// The place picker as the user waits for it: opening it (the country list filled and the picker shown on
// a country of one city) and listing the cities of the largest country, on a program started offscreen
// from a copy of the program folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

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
    int single = 0;   // a country of one city
    int16_t singleCity = 0;
};

Countries FindCountries() {
    Countries found;
    dunel::OpenCountryFiles();
    found.count = dunel::CountryCount();
    for (int k = 1; k <= found.count; ++k) {
        dunel::CountryRecord country;
        dunel::ReadCountryName(static_cast<int16_t>(k), country);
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

void LargestCountryCities(benchmark::State& state) {
    const Countries countries = FindCountries();
    dunel::dataState().WorkingSettings.CityId = countries.singleCity;
    dunel::PickerOpening opening;
    dunel::OpenPlacePicker(opening);
    dunel::fCountry& picker = dunel::Forms::fCountry();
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

}  // namespace

int main(int argc, char** argv) { return dunel::bench::RunOnStartedProgram("picker", argc, argv); }
