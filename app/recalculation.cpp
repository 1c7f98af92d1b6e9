#include "app/recalculation.h"

#include "app/program_text.h"

#include <QCoreApplication>
#include <exception>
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

// Without the place nothing may be computed, and a table made before is not today's any more: every
// time becomes "no time", and the display shows its line without times instead.
void ForgetYearTable(EngineState& engine) {
    SetGoodYearTable(false);
    engine.CalcFailed = -1;
    for (auto& day : engine.YearTimes)
        for (double& time : day) time = kNoTime;
}

}  // namespace

void RecalculateWithSplash() {
    EngineState& engine = engineState();
    const int language = dataState().AppliedSettings.Language;
    DataState& data = dataState();
    const std::optional<std::string> placeName = ReadPlaceOrReport(data.WorkingSettings.CityId, data.WorkingPlace);
    if (!placeName) {
        ForgetYearTable(engine);
        // The year counts as tried, so that the clock does not try it again (and report again) every
        // second; a Set or the next start tries again.
        SkippingErrors([&] { engine.CalcYear = static_cast<int16_t>(Clock().Today().year()); });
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
    SkippingErrors([&] { engine.CalcYear = static_cast<int16_t>(start.date().year()); });
    SkippingErrors([&] {
        fMessage& box = Forms::fMessage();
        box.lblmessage1->SetText(ProgramQText(5, language) + u' ' + QString::number(engine.CalcYear));
        box.lblmessage2->SetText(ProgramQText(1, language));
        box.Show();
    });
    // Until the computation ends well the table holds no times worth showing or announcing.
    SetGoodYearTable(false);
    SkippingErrors([&] {
        const YearResult year = CalculateYear(engine, WorkingYearInputs(dataState()), ProgramEngineHooks());
        if (year.Failed) ReportYearFailure(year, dataState().WorkingSettings.Language);
        SetGoodYearTable(engine.CalcFailed == 0);
    });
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
