#include "app/recalculation.h"

#include "app/program_text.h"

#include <QCoreApplication>
#include <QPointer>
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

// Whether `notice` is still the loaded box and still the notice: the alarm's notice replaces it, its
// user may close it, and a box loaded after it belongs to another use.
bool StillTheNotice(const QPointer<fMessage>& notice) {
    return notice && Forms::Loaded<fMessage>() == notice.data() && notice->YearNotice;
}

// The notice of the year being computed, on a box of its own. A box that another use holds (the alarm,
// a progress, an outer recalculation) stays with that use: the recalculation goes without a notice
// rather than take it over and close it at its end. nullptr then.
QPointer<fMessage> ShowYearNotice(int year, int language) {
    if (Forms::Loaded<fMessage>()) return nullptr;
    fMessage& box = Forms::fMessage();
    box.YearNotice = true;
    box.lblmessage1->SetText(ProgramQText(5, language) + u' ' + QString::number(year));
    box.lblmessage2->SetText(ProgramQText(1, language));
    box.Show();
    return &box;
}

// The year of `inputs` computed aside, its progress drawn on the notice; only a year that computed
// becomes the table in use, with its Qibla.
YearResult ComputeYearInUse(EngineState& engine, const YearInputs& inputs, const QPointer<fMessage>& notice) {
    EngineHooks hooks = ProgramEngineHooks();
    // Drawn on no other box, nor on one loaded by the drawing: that box would outlive the recalculation.
    hooks.DrawProgress = [&notice](double percent) {
        if (StillTheNotice(notice)) notice->Shape1->Draw(percent / 100.0);
        QCoreApplication::processEvents();
    };
    auto trial = std::make_unique<EngineState>();
    // A Qibla method that computes no bearing keeps the bearing in use.
    static_cast<QiblaResult&>(*trial) = engine;
    trial->CalcYear = engine.CalcYear;
    const YearResult year = CalculateYear(*trial, inputs, hooks);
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
    QPointer<fMessage> notice;
    SkippingErrors([&] { notice = ShowYearNotice(engine.CalcYear, language); });
    // The face and the clock go on reading the year in use while the new one computes aside.
    bool computed = false;
    SkippingErrors([&] {
        const YearResult year = ComputeYearInUse(engine, WorkingYearInputs(dataState()), notice);
        computed = !year.Failed;
        if (year.Failed) ReportYearFailure(year, dataState().WorkingSettings.Language);
    });
    if (!computed) KeepYearInUse(engine);
    SkippingErrors([] { NotifyTimesChanged(); });
    SkippingErrors([&] {
        const double elapsed = start.msecsTo(Clock().Now()) / 86400000.0;
        PauseFor(kShortestNotice - elapsed);
    });
    // The notice closes on its own time: an athan that a tick announced meanwhile plays on.
    SkippingErrors([&] {
        if (StillTheNotice(notice)) notice->UnloadKeepingSound();
    });
    if (engine.CalcFailed != 0) return;
    SkippingErrors([] { Forms::TavorinMainForm().setEnabled(true); });
}

void DrawProgress(double percent) {
    Forms::fMessage().Shape1->Draw(percent / 100.0);
    QCoreApplication::processEvents();
}

}  // namespace dunel
