// One tick of the main window's clock, as the program runs it every second: today's display, the face's
// variables and the tray tip, on a program started offscreen from a copy of the program folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "app/app_hooks.h"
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


// Every pass ticks one of the same two moments of an afternoon (a second apart, so that the clock and
// the countdown change as they do each second), far from any prayer's and the alarm's window: nothing
// is raised inside the timed loop and each pass starts from the state the first one left.
void ClockTick(benchmark::State& state) {
    const QDateTime afternoon(QDate(2026, 3, 10), QTime(14, 0));
    dunel::FakeClock clock(afternoon);
    dunel::RecordingMessageService messages;
    int raised = 0;
    dunel::appHooks().Notifier = [&raised](int16_t) { ++raised; };
    dunel::frmMain& main = dunel::Forms::frmMain();
    main.tmrUpdate->stop();
    int second = 0;
    for (auto _ : state) {
        second ^= 1;
        clock.Set(afternoon.addSecs(second));
        main.tmrUpdate_Timer();
    }
    state.counters["raised"] = raised;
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
