// The wizard's load, its page steps, the place and the preview of today's times.
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <array>
#include <cmath>

#include "app/app_state.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/settings_window.h"
#include "app/wizard.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "engine/angles.h"
#include "engine/engine_state.h"
#include "engine/year_table.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

int16_t WorkingLanguage() { return dataState().WorkingSettings.Language; }

QString DegreesText(double angle) {
    return NumberText(angle) + u' ' + ProgramQText(16, WorkingLanguage());
}

QString DayOfYearText(int16_t day) {
    return FormatDate(QDate(engineState().CalcYear, 1, 1).addDays(day - 1), DateFormat::LongDate);
}

bool HoldsDaylightSavingDays(const SettingsRecord& record) {
    return record.DstBeginDay >= 1 && record.DstBeginDay <= 366 && record.DstEndDay >= 1 && record.DstEndDay <= 366;
}

}  // namespace

bool IsDaylightSavingDay(int day, int begin, int end) {
    return begin <= end ? day >= begin && day <= end : day >= begin || day <= end;
}

void frmWizard::Form_Load() {
    const DataState& data = dataState();
    const EngineState& engine = engineState();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    if (appState().ShowWizardAtStart) label5->setVisible(true);
    if (const frmMain* main = Forms::Loaded<frmMain>())
        for (int i = 0; i < 6; ++i) lblTime[i]->setText(main->lblTime[i]->text());
    WizardStep = 1;
    cmdPrev->setEnabled(false);
    ShowPage(1);
    // The angle bars take the range the place's band gave the settings window's bars.
    SetAngleRanges(settings.hsDepr->minimum(), settings.hsDepr->maximum());

    if (NamesEgypt(settings.lblCity->Text())) {
        hsDepr2->setValue(17);
        hsDepr21->setValue(3);
        hsDepr->setValue(19);
        hsDepr1->setValue(2);
        txtTimeZone->setText(QStringLiteral("+2.00"));
    } else {
        CopyAnglesFromSettings();
        txtTimeZone->setText(settings.txtTimeZone->text());
    }
    chkDayLT->setChecked(settings.chkDayLT->isChecked());
    ShowPlaceOnWizard();
    lblDepr1->SetText(settings.lblDepr1->Text());

    const int last = 364 + engine.LeapYear;
    for (QScrollBar* bar : {hsBegin, hsEnd}) {
        bar->setRange(0, last);
        bar->setPageStep(RoundHalfEven(last / 12.0));
    }
    // The design's period (1 May to 1 October in a common year) is for a record without one; days the
    // user has already set stay.
    if (!HoldsDaylightSavingDays(data.WorkingSettings)) {
        hsBegin->setValue(120);
        hsEnd->setValue(273);
    }
    sub06C6();
    sub071C();
    sub0602();
    SkinWindow(this);
}

void frmWizard::CopyAnglesFromSettings() {
    const TavorinMainForm& settings = Forms::TavorinMainForm();
    hsDepr2->setValue(settings.hsDepr2->value());
    hsDepr21->setValue(settings.hsDepr21->value());
    hsDepr->setValue(settings.hsDepr->value());
    hsDepr1->setValue(settings.hsDepr1->value());
}

void frmWizard::SetAngleRanges(int min, int max) {
    const TavorinMainForm& settings = Forms::TavorinMainForm();
    hsDepr->setMinimum(min);
    hsDepr2->setMinimum(min);
    hsDepr->setMaximum(max);
    hsDepr2->setMaximum(max);
    lblDeprMin->setText(QString::number(settings.hsDepr->minimum()));
    lblDeprMax->setText(QString::number(settings.hsDepr->maximum()));
    Label6->setText(QString::number(settings.hsDepr2->maximum()));
    Label7->setText(QString::number(settings.hsDepr2->minimum()));
    lblCity->SetText(settings.lblCity->Text());
}

void frmWizard::cmdNext_Click() {
    cmdPrev->setEnabled(true);
    if (WizardStep == 2) {
        bool ok = false;
        ValidateWizardZone(txtTimeZone->text(), ok);
        if (!ok) return;
    }
    if (WizardStep == 4) {
        CopyWizardToSettings();
        Forms::TavorinMainForm().SetSettings();
        Forms::Unload<frmWizard>();
        return;
    }
    if (WizardStep == 3) {
        WizardStep = 4;
        ShowPage(4);
        cmdNext->setText(GetLangString(QStringLiteral("other"), QStringLiteral("19"), QStringLiteral("&Finish")));
    } else {
        WizardStep = static_cast<int16_t>(WizardStep + 1);
        ShowPage(WizardStep);
    }
    ShowPlaceOnWizard();
    SetTodayPrayerTimes();
}

void frmWizard::cmdPrev_Click() {
    cmdNext->setText(GetLangString(QStringLiteral("other"), QStringLiteral("20"), QStringLiteral("&Next")));
    if (WizardStep == 2) {
        WizardStep = 1;
        ShowPage(1);
        cmdPrev->setEnabled(false);
    } else if (WizardStep > 2) {
        WizardStep = static_cast<int16_t>(WizardStep - 1);
        ShowPage(WizardStep);
    }
}

void frmWizard::cmdSetCity_Click() {
    PickerOpening opening;
    opening.justSelect = false;
    opening.progressBox = false;
    opening.owner = this;
    OpenPlacePicker(opening);
    // Before the first settings a closed picker leaves no place: committing then would set up the
    // program for a city nobody chose.
    if (!HasAppliedSettings() && dataState().WorkingPlaceName.empty()) return;
    Forms::frmMain().SetAll();
    txtTimeZone->setText(Forms::TavorinMainForm().txtTimeZone->text());
    ShowPlaceOnWizard();
    // A new place brings its default Fajr angle (or the Egypt preset): the last page shows and later
    // commits what the settings window now holds, not the angles of the place before.
    CopyAnglesFromSettings();
}

void frmWizard::Command3_Click() { Forms::Unload<frmWizard>(); }

void frmWizard::txtTimeZone_Change() { SetTodayPrayerTimes(); }

void frmWizard::chkDayLT_Click() {
    dataState().WorkingSettings.DstOn = chkDayLT->isChecked() ? 1 : 0;
    sub0602();
}

void frmWizard::hsBegin_Change() {
    dataState().WorkingSettings.DstBeginDay = static_cast<int16_t>(hsBegin->value() + 1);
    sub06C6();
}

void frmWizard::hsBegin_Scroll() { hsBegin_Change(); }

void frmWizard::hsEnd_Change() {
    dataState().WorkingSettings.DstEndDay = static_cast<int16_t>(hsEnd->value() + 1);
    sub071C();
    SetTodayPrayerTimes();
}

void frmWizard::hsEnd_Scroll() { hsEnd_Change(); }

void frmWizard::hsDepr_Change() {
    dataState().WorkingSettings.FajrAngle = hsDepr->value() + hsDepr1->value() * 0.25;
    sub06FB();
    SetTodayPrayerTimes();
}

void frmWizard::hsDepr1_Change() { hsDepr_Change(); }

void frmWizard::hsDepr2_Change() {
    DataState& data = dataState();
    data.IshaAngle = hsDepr2->value() + hsDepr21->value() * 0.25;
    lblDepr1->SetText(DegreesText(data.IshaAngle));
    SetTodayPrayerTimes();
}

void frmWizard::hsDepr21_Change() { hsDepr2_Change(); }

void frmWizard::optAsrRatio_Click(int Index) {
    dataState().WorkingSettings.AsrShadowFactor = Index;
    SetTodayPrayerTimes();
}

void frmWizard::ValidateWizardZone(const QString& text, bool& ok) {
    const std::optional<double> zone = ReadNumber(text);
    ok = zone && *zone >= -12 && *zone <= 11;
    if (ok) {
        dataState().WorkingSettings.TimeZone = *zone;
        return;
    }
    ShowMessage("Invalid GMT", MessageIcon::Exclamation);
}

// The zone box is left as it is: it holds what the user typed on the second page, which Finish
// commits. It takes the settings window's zone when the wizard loads and after a new place.
void frmWizard::ShowPlaceOnWizard() {
    const DataState& data = dataState();
    const TavorinMainForm& settings = Forms::TavorinMainForm();
    // No current city and no Finish until a place has been chosen and committed.
    const bool placeChosen = HasAppliedSettings();
    const QString place = placeChosen ? QString::fromStdString(data.AppliedPlaceName) : NoCityChosenText();
    lblCity->SetText(place);
    lblCity2->SetText(place);
    cmdNext->setEnabled(placeChosen);
    lblTimeZone->SetText(settings.lblTimeZone->Text());
    lblLocationLat->SetText(settings.lblLocationLat->Text());
    lblLocationLon->SetText(settings.lblLocationLon->Text());
    hsBegin->setValue(data.WorkingSettings.DstBeginDay - 1);
    hsEnd->setValue(data.WorkingSettings.DstEndDay - 1);
    sub06FB();
}

void frmWizard::CopyWizardToSettings() {
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.lblTimeZone->SetText(lblTimeZone->Text());
    settings.lblLocationLat->SetText(lblLocationLat->Text());
    settings.lblLocationLon->SetText(lblLocationLon->Text());
    settings.txtTimeZone->setText(txtTimeZone->text());
    settings.chkDayLT->setChecked(chkDayLT->isChecked());
    settings.hsBegin->setValue(hsBegin->value());
    settings.hsEnd->setValue(hsEnd->value());
    settings.hsDepr2->setValue(hsDepr2->value());
    settings.hsDepr21->setValue(hsDepr21->value());
    settings.hsDepr->setValue(hsDepr->value());
    settings.hsDepr1->setValue(hsDepr1->value());
    settings.lblDepr1->SetText(lblDepr1->Text());
}

void frmWizard::sub06C6() { lblBegin->SetText(DayOfYearText(dataState().WorkingSettings.DstBeginDay)); }

void frmWizard::sub071C() { lblEnd->SetText(DayOfYearText(dataState().WorkingSettings.DstEndDay)); }

void frmWizard::sub06FB() {
    const DataState& data = dataState();
    lblDepr->SetText(DegreesText(data.WorkingSettings.FajrAngle));
    lblDepr1->SetText(DegreesText(data.IshaAngle));
}

void frmWizard::sub0602() {
    const bool on = dataState().WorkingSettings.DstOn == 1;
    for (QWidget* control : std::initializer_list<QWidget*>{hsBegin, lblBeginAt, lblBegin, hsEnd, lblEndAT, lblEnd})
        control->setEnabled(on);
}

// Today's six times for the values chosen so far, worked out as the year table works out a day, on the
// sun and the place of the last year computation. Only a wizard in sight works it out: a wizard loaded
// hidden shows nobody a preview or its message.
void frmWizard::SetTodayPrayerTimes() {
    if (!isVisible()) return;
    EngineState& engine = engineState();
    // Before the first computation there is no sun and no place to compute with.
    if (engine.Sun.MeanMotion == 0) return;
    const DataState& data = dataState();
    const SettingsRecord& working = data.WorkingSettings;
    const QDate today = Clock().Today();
    const int day = static_cast<int>(QDate(today.year(), 1, 1).daysTo(today)) + 1;

    std::array<double, kEventsPerDay> times{};
    DayEventTimes(engine, working, data.IshaAngle, day, times);
    if (!PassesCheckA(times[kFajr], times[kIsha]) || !PassesCheckB(times[kFajr], times[kSunrise])) {
        engine.CalcFailed = -1;
        return;
    }
    if (working.DstOn == 1) {
        if (IsDaylightSavingDay(day, working.DstBeginDay, working.DstEndDay))
            for (double& time : times) time += 1;
        if (!(times[kFajr] >= 0.17 && times[kIsha] <= 23.83)) {
            const int16_t l = working.Language;
            const auto text = [l](int id) { return ProgramText(id, l); };
            ShowMessage(text(62) + LineBreak + LineBreak + text(63) + " " + text(49) + LineBreak + text(63) + " " +
                        text(34) + " " + text(47));
            engine.CalcFailed = -1;
            return;
        }
    }
    appState().TodayTimesDate = today;
    for (int i = 0; i < kEventsPerDay; ++i) lblTime[i]->setText(FormatTimeOfDay(times[i] / 24, TimeFormat::MediumTime));
}

}  // namespace dunel
