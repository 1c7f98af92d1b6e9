#include "app/recalculation.h"

#include "app/program_text.h"

#include <QCoreApplication>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/engine_binding.h"
#include "app/first_run.h"
#include "app/message_box.h"
#include "app/settings_window.h"
#include "app/stored_file_faults.h"
#include "app/times_notice.h"
#include "app/year_failure.h"
#include "data/data_state.h"
#include "data/window_helpers.h"
#include "engine/engine_state.h"
#include "platform/clock_service.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// A step that fails is passed over; the next one runs.
template <class Step>
void SkippingErrors(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

constexpr double kShortestNotice = 3.0 / 86400;  // a fraction of a day

// No times rather than wrong ones: every time becomes "no time", and the display shows its line instead.
void ForgetYearTable(EngineState& engine) {
    SetGoodYearTable(false);
    for (auto& day : engine.YearTimes)
        for (double& time : day) time = kNoTime;
}

// A try that failed never replaces the year in use: its times go on until a year computes. Without one
// (nothing computed yet, or only last year's table) there is nothing to go on with.
void KeepYearInUse(EngineState& engine) {
    engine.CalcFailed = -1;
    if (!HasGoodYearTable()) ForgetYearTable(engine);
}

// The year of `inputs` computed aside; only a year that computed becomes the table in use, with its Qibla.
YearResult ComputeYearInUse(EngineState& engine, const YearInputs& inputs) {
    auto trial = std::make_unique<EngineState>();
    // A Qibla method that computes no bearing keeps the bearing in use.
    static_cast<QiblaResult&>(*trial) = engine;
    trial->CalcYear = engine.CalcYear;
    const YearResult year = CalculateYear(*trial, inputs, ProgramEngineHooks());
    if (year) {
        static_cast<YearTable&>(engine) = *trial;
        static_cast<QiblaResult&>(engine) = *trial;
        SetGoodYearTable(true);
    }
    return year;
}

}  // namespace

void RecalculateWithSplash() {
    EngineState& engine = engineState();
    const int language = dataState().AppliedSettings.Language;
    DataState& data = dataState();
    // Last year's table holds no time of this year: a new year starts without a year in use. The year
    // counts as tried from here on, so that the clock does not start it again while it computes, nor
    // try it again (and report again) every second after it failed; a Set or the next start tries again.
    SkippingErrors([&] {
        const auto year = static_cast<int16_t>(Clock().Today().year());
        if (engine.CalcYear != year) SetGoodYearTable(false);
        engine.CalcYear = year;
    });
    const std::optional<std::string> placeName = ReadPlaceOrReport(data.WorkingSettings.CityId, data.WorkingPlace);
    if (!placeName) {
        KeepYearInUse(engine);
        SkippingErrors([] { NotifyTimesChanged(); });
        return;
    }
    // The name goes with the place that is computed: a commit makes both the applied place.
    data.WorkingPlaceName = *placeName;
    QDateTime start;
    SkippingErrors([&] {
        engine.CalcFailed = 0;
        start = Clock().Now();
    });
    SkippingErrors([&] {
        fMessage& box = Forms::fMessage();
        box.lblmessage1->SetText(ProgramQText(5, language) + u' ' + QString::number(engine.CalcYear));
        box.lblmessage2->SetText(ProgramQText(1, language));
        box.Show();
    });
    // The face and the clock go on reading the year in use while the new one computes aside.
    bool computed = false;
    SkippingErrors([&] {
        const YearResult year = ComputeYearInUse(engine, WorkingYearInputs(dataState()));
        computed = !year.Failed;
        if (year.Failed) ReportYearFailure(year, dataState().WorkingSettings.Language);
    });
    if (!computed) KeepYearInUse(engine);
    SkippingErrors([] { NotifyTimesChanged(); });
    SkippingErrors([&] {
        const double elapsed = start.msecsTo(Clock().Now()) / 86400000.0;
        PauseFor(kShortestNotice - elapsed);
    });
    SkippingErrors([] { Forms::Unload<fMessage>(); });
    if (engine.CalcFailed != 0) return;
    SkippingErrors([] { Forms::TavorinMainForm().setEnabled(true); });
}

void DrawProgress(double percent) {
    Forms::fMessage().Shape1->Draw(percent / 100.0);
    QCoreApplication::processEvents();
}

}  // namespace dunel
