#include "app/settings_window.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>

#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/athan_popup.h"
#include "app/message_box.h"
#include "app/program_instance.h"
#include "app/program_text.h"
#include "data/data_state.h"
#include "data/window_helpers.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// Spans as fractions of a day.
constexpr double kSecond = 1.0 / 86400;
constexpr double kAnnounceDelay = 2 * kSecond;
constexpr double kBeepSpacing = 3 * kSecond;
constexpr double kAlarmWait = 12.504 * kSecond;
constexpr int kBeeps = 20;
constexpr int kAlarmWaits = 20;

constexpr int16_t kSunriseIndex = 1;
constexpr int16_t kFajrIndex = 0;
constexpr int16_t kAlarmIndex = 7;

const QString kMessageBoxCaption = QStringLiteral("Tavorin Prayer Time Software ");

// What is left of `span` since `start`; PauseFor waits no time for a negative rest.
double Remaining(double span, const QDateTime& start) { return span - start.msecsTo(Clock().Now()) / 86400000.0; }

// The alarm notice: the box with the alarm time, the beeps, the waits; ended by Close.
void RingAlarm(const QDateTime& start) {
    const SettingsRecord& applied = dataState().AppliedSettings;
    // A recalculation's notice gives way to a box of the alarm's own: its load clears a Cancel pressed on
    // the notice, and the recalculation's end leaves a box that is not its notice alone.
    if (fMessage* notice = Forms::Loaded<fMessage>(); notice && notice->YearNotice) notice->UnloadKeepingSound();
    QPointer<fMessage> box = &Forms::fMessage();
    box->cmdAlarmClose->setVisible(true);
    box->CmdCancel->setVisible(false);
    box->setWindowTitle(kMessageBoxCaption);
    box->Shape1->setVisible(false);
    box->lblmessage2->SetText(ProgramQText(53, applied.Language) + QStringLiteral(" : ") +
                              FormatTimeOfDay(applied.AlarmTime / double(kAlarmSteps), TimeFormat::MediumTime));
    box->Show();
    PauseFor(Remaining(kAnnounceDelay, start));

    // A box closed from its frame, or taken over and closed by another use of the message box, ends
    // the alarm as its Close button does: no beeping on without a box to stop it. Nor after Exit.
    const auto ringing = [&] {
        return appState().CancelRequested != -1 && box && Forms::Loaded<fMessage>() == box.data() &&
               !ProgramEnded();
    };
    for (int i = 0; i < kBeeps && ringing(); ++i) {
        CallHook(appHooks().AlarmBeep);
        PauseFor(kBeepSpacing);
    }
    for (int i = 0; i < kAlarmWaits && ringing(); ++i) PauseFor(kAlarmWait);
    // Only our box: a box that another use loaded after ours was closed is left to that use.
    if (box && Forms::Loaded<fMessage>() == box.data()) Forms::Unload<fMessage>();
}

// The pop-up, and after two seconds the athan when both the applied and the working settings say so.
void AnnouncePrayer(int16_t index, const QDateTime& start) {
    frmAzan& popup = Forms::frmAzan();
    popup.iCurTime = index;
    // -1 has no caption. A pop-up put away by its stop command is shown again without a new load, so
    // its movie would still hold the last prayer's caption: SetAzanText empties it for -1.
    popup.SetAzanText();
    popup.ShowMe();
    const QPointer<frmAzan> shown = &popup;
    PauseFor(Remaining(kAnnounceDelay, start));

    const DataState& data = dataState();
    if (data.AppliedSettings.AthanType != kSoundAthan || data.WorkingSettings.AthanType != kSoundAthan) return;
    if (ProgramEnded()) return;  // Exit was chosen during the wait
    // The user stopped the pop-up during the wait: a sound now would have nothing left to stop it by.
    if (shown && !shown->isVisible()) return;
    // The pop-up may have been unloaded during the wait; touching it loads it again, as the toolkit does.
    if (index == kFajrIndex) Forms::frmAzan().Fagr_Athan_Sound_Click();
    else Forms::frmAzan().Athan_Sound_Click();
}

}  // namespace

void TavorinMainForm::sub04F9(int16_t index) {
    if (index == kSunriseIndex) return;
    const QDateTime start = Clock().Now();
    if (index == kAlarmIndex) RingAlarm(start);
    else AnnouncePrayer(index, start);
    setEnabled(true);
}

}  // namespace dunel
