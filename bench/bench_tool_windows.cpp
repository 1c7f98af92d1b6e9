// The tool windows as the user waits for them, on a program started offscreen from a copy of the program
// folder: one conversion through the date converter (create the Converter by ProgID, call it by name,
// release it, show the text), one day shown in the day view, one paint of the Qibla compass and one
// distance calculation.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/form_access.h"
#include "app/main_window.h"
#include "bench/bench_program.h"
#include "platform/clock_service.h"
#include "platform/com/server_library.h"
#include "platform/message_service.h"
#include "tools/date_converter.h"
#include "tools/day_view.h"
#include "tools/distance.h"
#include "tools/qibla_compass.h"

namespace {

using namespace dunel;

void ConvertThroughTheWindow(benchmark::State& state) {
    RecordingMessageService messages;
    frmDateConvert& w = Forms::frmDateConvert();
    for (auto _ : state) w.cmdConvert_Click();
    if (!messages.shown.empty()) state.SkipWithError(messages.shown.front().text.c_str());
    Forms::Unload<frmDateConvert>();
}
BENCHMARK(ConvertThroughTheWindow)->Unit(benchmark::kMicrosecond);

void SetTimes(benchmark::State& state) {
    frmTimes& w = Forms::frmTimes();
    QDate day(2026, 1, 1);
    for (auto _ : state) {
        w.SetTimes(day);
        day = day.month() == 12 ? QDate(2026, 1, 1) : day.addDays(1);
    }
    Forms::Unload<frmTimes>();
}
BENCHMARK(SetTimes)->Unit(benchmark::kMicrosecond);

void PaintCompass(benchmark::State& state) {
    fQibla& w = Forms::fQibla();
    w.resize(400, 470);
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) w.render(&image);
    Forms::Unload<fQibla>();
}
BENCHMARK(PaintCompass)->Unit(benchmark::kMicrosecond);

void CalculateDistance(benchmark::State& state) {
    RecordingMessageService messages;
    frmDistance& w = Forms::frmDistance();
    const char* texts[12] = {"2", "20", "14", "48", "50", "11", "77", "3", "56", "38", "55", "17"};
    QLineEdit* boxes[12] = {w.txtDegALong, w.txtMinALong, w.txtSecALong, w.txtDegALat, w.txtMinALat, w.txtSecALat,
                            w.txtDegBLong, w.txtMinBLong, w.txtSecBLong, w.txtDegBLat, w.txtMinBLat, w.txtSecBLat};
    for (int i = 0; i < 12; ++i) boxes[i]->setText(texts[i]);
    for (QRadioButton* option : {w.CityAEast, w.CityANorth, w.CityBWest, w.CityBNorth}) option->setChecked(true);
    for (auto _ : state) w.cmdCalcDistance_Click();
    state.counters["km"] = w.txtDistanceRsult->text().toDouble();
    if (!messages.shown.empty()) state.SkipWithError(messages.shown.front().text.c_str());
    Forms::Unload<frmDistance>();
}
BENCHMARK(CalculateDistance)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchProgram program("tools", argc, argv);
    program.ApplyMecca();
    com::CallRegistrationExport(KELVANTOR_LIBRARY, false);
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    Forms::frmMain().tmrUpdate->stop();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
