// One tick of the main window's clock, as the program runs it every second: today's display, the face's
// variables and the tray tip, on a program started offscreen from a copy of the program folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "app/form_access.h"
#include "bench/bench_program.h"
#include "app/main_window.h"
#include "app/program_instance.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/settings_files.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"

namespace {


void ClockTick(benchmark::State& state) {
    dunel::FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    dunel::RecordingMessageService messages;
    dunel::frmMain& main = dunel::Forms::frmMain();
    main.tmrUpdate->stop();
    for (auto _ : state) {
        clock.AdvanceMs(1000);
        main.tmrUpdate_Timer();
    }
    state.counters["messages"] = static_cast<double>(messages.shown.size());
}
BENCHMARK(ClockTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const dunel::bench::BenchProgram program("clock", argc, argv);
    program.ApplyMecca();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
