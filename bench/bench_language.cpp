// Cost of the language-file lookups and of translating a window, and the processor time that
// PauseFor takes while it waits.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <unistd.h>
#include <fstream>

#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "platform/forms.h"

namespace {

using namespace dunel;

DataState ShippedEnglish() {
    DataState state;
    state.AppFolder = DUNEL_PROGRAM_DIR "/";
    state.LanguageName = "English";
    return state;
}

void BM_GetLangString(benchmark::State& s) {
    const DataState state = ShippedEnglish();
    for (auto _ : s) benchmark::DoNotOptimize(GetLangString(state, "msg", "24", "default"));
}
BENCHMARK(BM_GetLangString);

// A window of 50 controls (labels, buttons and an option array, half of them with tool tips) and a
// language file with a key for each.
void BM_TranslateFormOf50Controls(benchmark::State& s) {
    const std::string path = "/tmp/dunel-bench-" + std::to_string(getpid()) + ".ini";
    {
        std::ofstream out(path);
        out << "[frmBench]\nfrmBench=Bench\n";
        for (int i = 0; i < 20; ++i) out << "Label" << i << "=Label text " << i << "\nLabel" << i << "TTIP=Tip " << i << "\n";
        for (int i = 0; i < 15; ++i) out << "cmd" << i << "=&Button " << i << "\n";
        for (int i = 0; i < 15; ++i) out << "optChoice_" << i << "=Choice " << i << "\noptChoiceTTIP_" << i << "=Tip\n";
    }
    QWidget form;
    form.setObjectName("frmBench");
    for (int i = 0; i < 20; ++i) {
        auto label = new QLabel(&form);
        label->setObjectName(QStringLiteral("Label%1").arg(i));
        label->setToolTip("tip");
    }
    for (int i = 0; i < 15; ++i) (new QPushButton(&form))->setObjectName(QStringLiteral("cmd%1").arg(i));
    for (int i = 0; i < 15; ++i) {
        auto option = new QRadioButton(&form);
        option->setObjectName("optChoice");
        option->setToolTip("tip");
        SetControlIndex(option, i);
    }
    const DataState state = ShippedEnglish();
    for (auto _ : s) benchmark::DoNotOptimize(TranslateForm(&form, path, state));
    std::remove(path.c_str());
}
BENCHMARK(BM_TranslateFormOf50Controls)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One 3-second wait with a 50 ms timer running, as while the athan pop-up slides in.
void BM_PauseForThreeSeconds(benchmark::State& s) {
    QTimer slide;
    slide.start(50);
    for (auto _ : s) {
        const double before = ProcessCpuSeconds();
        PauseFor(3.0 / 86400);
        s.counters["cpu_percent_of_a_core"] = (ProcessCpuSeconds() - before) / 3.0 * 100;
    }
}
BENCHMARK(BM_PauseForThreeSeconds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
