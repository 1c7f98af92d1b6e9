// The start of a program that was set up before, offscreen and on the fake clock (its waits pass at
// once): the main window and the settings window loaded, the year computed, the face shown. Beside it,
// what building the wizard hidden costs, which the start leaves to the wizard's first opening.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <string>

#include "app/app_state.h"
#include "app/form_access.h"
#include "app/main_window.h"
#include "app/program_instance.h"
#include "app/wizard.h"
#include "bench/bench_program.h"
#include "data/data_state.h"
#include "engine/engine_state.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"

namespace {

std::string programFolder;

// Every window unloaded and the shared state as a new run finds it.
void EndProgram() {
    dunel::Forms::UnloadAll();
    dunel::ReleaseProgramLock();
    dunel::ResetProgramEnd();
    dunel::appState() = dunel::AppState{};
    dunel::dataState() = dunel::DataState{};
    dunel::engineState() = dunel::EngineState{};
    dunel::dataState().AppFolder = programFolder;
}

void SetUpStart(benchmark::State& state) {
    dunel::FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    dunel::RecordingMessageService messages;
    int wizardsBuilt = 0;
    for (auto _ : state) {
        dunel::Forms::frmMain().tmrUpdate->stop();
        state.PauseTiming();
        wizardsBuilt += dunel::Forms::Loaded<dunel::frmWizard>() ? 1 : 0;  // before the end unloads it
        EndProgram();
        state.ResumeTiming();
    }
    state.counters["wizard built"] = wizardsBuilt;
    state.counters["messages"] = static_cast<double>(messages.shown.size());
}
BENCHMARK(SetUpStart)->Unit(benchmark::kMillisecond)->Iterations(20);

void WizardBuiltHidden(benchmark::State& state) {
    dunel::FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    dunel::RecordingMessageService messages;
    dunel::Forms::frmMain().tmrUpdate->stop();
    dunel::Forms::frmWizard();
    for (auto _ : state) {
        dunel::Forms::Unload<dunel::frmWizard>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dunel::Forms::frmWizard();
    }
    EndProgram();
}
BENCHMARK(WizardBuiltHidden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const dunel::bench::BenchProgram program("startup", argc, argv);
    program.ApplyMecca();
    programFolder = dunel::dataState().AppFolder;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
