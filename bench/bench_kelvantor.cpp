// Conversions per second of CalculateHijri: directly on a Converter, and by name through the component
// runtime as the date converter calls it (create by ProgID, call, release for every conversion). The
// built library is registered into a temporary store for the run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "calendar_server/kelvantor_ids.h"
#include "calendar_server/kelvantor_interfaces.h"
#include "calendar_server/kelvantor_module.h"
#include "platform/com/object_client.h"
#include "platform/com/server_library.h"

namespace {

using namespace dunel;

// A day of the year 2026 for each iteration, so that no two neighbouring calls convert the same date.
struct DateCycle {
    int index = 0;
    void Next(int& month, int& day) {
        // The index wraps at 336 (12 × 28), so month is 1–12 and day is 1–28. For example, index
        // 29 gives month 2, day 2. Days 29–31 never occur, and the first call yields 2 January
        // because the index is incremented before use.
        index = (index + 1) % 336;
        month = index / 28 + 1;
        day = index % 28 + 1;
    }
};

void BM_CalculateHijriDirect(benchmark::State& bench) {
    com::IClassFactory* factory = nullptr;
    // Takes the class factory straight from the library's exported entry point, so this case needs
    // no registration. The factory is released as soon as the converter exists.
    kelvantor::KelvantorGetClassObject(&kelvantor::CLSID_Converter, &com::IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory));
    kelvantor::IConverter* converter = nullptr;
    factory->CreateInstance(nullptr, kelvantor::IID_IConverter, reinterpret_cast<void**>(&converter));
    factory->Release();
    DateCycle dates;
    for (auto _ : bench) {
        int month, day;
        dates.Next(month, day);
        // The text starts null, receives the result, and is freed on every iteration so strings do
        // not pile up across the run.
        com::AutoString text = nullptr;
        benchmark::DoNotOptimize(converter->CalculateHijri(2026, month, day, &text));
        com::FreeAutoString(text);
    }
    converter->Release();
    // One conversion per iteration, so the reported rate is conversions per second.
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_CalculateHijriDirect);

void BM_CalculateHijriByNameHeldObject(benchmark::State& bench) {
    // Created once outside the loop, so only the call by name is timed.
    const auto converter = com::LateBoundObject::Create(kelvantor::kConverterProgId);
    if (converter.IsEmpty()) bench.SkipWithError("Kelvantor is not registered");
    DateCycle dates;
    for (auto _ : bench) {
        int month, day;
        dates.Next(month, day);
        benchmark::DoNotOptimize(
            converter.Call("CalculateHijri", {com::IntVariant(2026), com::IntVariant(month), com::IntVariant(day)}));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_CalculateHijriByNameHeldObject);

void BM_CalculateHijriByNamePerConversion(benchmark::State& bench) {
    DateCycle dates;
    for (auto _ : bench) {
        int month, day;
        dates.Next(month, day);
        // Creating and releasing the object happen inside the timed loop, as the date converter
        // does for every conversion.
        const auto converter = com::LateBoundObject::Create(kelvantor::kConverterProgId);
        if (converter.IsEmpty()) {
            bench.SkipWithError("Kelvantor is not registered");
            // Without the break, the loop would keep running after the skip.
            break;
        }
        benchmark::DoNotOptimize(
            converter.Call("CalculateHijri", {com::IntVariant(2026), com::IntVariant(month), com::IntVariant(day)}));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_CalculateHijriByNamePerConversion);

}  // namespace

int main(int argc, char** argv) {
    // mkdtemp rewrites the XXXXXX in place, so this must be a writable array.
    char folder[] = "/tmp/dunel-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    // Set before registering, so the registration lands in the temporary store.
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::string error;
    if (com::Failed(com::CallRegistrationExport(KELVANTOR_LIBRARY, false, &error)))
        std::fprintf(stderr, "cannot register Kelvantor: %s\n", error.c_str());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    std::filesystem::remove_all(folder, ec);
    return 0;
}
