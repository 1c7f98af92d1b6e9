// The moon window as the user waits for it: the Moon Phases command in a year outside the built-in
// Hijri labels (thirteen Converter objects created by ProgID, called by name and released), the window
// filled, shown and closed; and one Calculate of moon rise and set. The program is started offscreen
// from a copy of the program folder, with Kelvantor registered into its own store.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTimer>

#include "app/app_hooks.h"
#include "app/form_access.h"
#include "app/main_window.h"
#include "bench/bench_program.h"
#include "platform/clock_service.h"
#include "platform/com/server_library.h"
#include "platform/message_service.h"
#include "tools/moon_window.h"

namespace {

void OpenMoonPhases(benchmark::State& state) {
    for (auto _ : state) {
        QTimer::singleShot(0, [] { dunel::Forms::Moon_Phases().cmdClose->click(); });
        dunel::CallHook(dunel::appHooks().ShowMoonPhases);
        state.PauseTiming();
        QCoreApplication::processEvents();  // the closed window is deleted
        state.ResumeTiming();
    }
}
BENCHMARK(OpenMoonPhases)->Unit(benchmark::kMillisecond);

void MoonWindowCalculate(benchmark::State& state) {
    dunel::Moon_Phases& window = dunel::Forms::Moon_Phases();
    for (auto _ : state) window.cmdCalculate_Click();
    dunel::Forms::Unload<dunel::Moon_Phases>();
}
BENCHMARK(MoonWindowCalculate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const dunel::bench::BenchProgram program("moon", argc, argv);
    dunel::FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    dunel::RecordingMessageService messages;
    program.ApplyMecca();
    std::string error;
    if (dunel::com::CallRegistrationExport(KELVANTOR_LIBRARY, false, &error) != dunel::com::S_OK) {
        fprintf(stderr, "Kelvantor could not be registered: %s\n", error.c_str());
        return 1;
    }
    dunel::Forms::frmMain().tmrUpdate->stop();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
