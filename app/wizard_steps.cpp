// The wizard's load, its page steps, the place and the preview of today's times.
#include "app/wizard.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/engine_binding.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/place_angles.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/settings_window.h"
#include "app/today_display.h"
#include "app/year_failure.h"
#include "data/angle_bands.h"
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

// The last page's note that the wizard lowered its own angles again.
constexpr int kAnglesLoweredAgainText = 97;

bool HoldsDaylightSavingDays(const SettingsRecord& record) {
    return record.DstBeginDay >= 1 && record.DstBeginDay <= 366 && record.DstEndDay >= 1 && record.DstEndDay <= 366;
}

}  // namespace

void frmWizard::Form_Load() {
    const DataState& data = dataState();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    if (appState().ShowWizardAtStart) label5->setVisible(true);
    if (const frmMain* main = Forms::Loaded<frmMain>())
        for (int i = 0; i < 6; ++i) lblTime[i]->setText(main->lblTime[i]->text());
    WizardStep = 1;
    cmdPrev->setEnabled(false);
    ShowPage(1);
    // The angle bars take the range the place's band gave the settings window's bars.
    SetAngleRanges(settings.angleBlock->hsDepr->minimum(), settings.angleBlock->hsDepr->maximum());

    if (NamesEgypt(settings.lblCity->Text())) {
        angleBlock->ApplyEgyptPreset();
        txtTimeZone->setText(QStringLiteral("+2.00"));
    } else {
        CopyAnglesFromSettings();
        txtTimeZone->setText(settings.txtTimeZone->text());
    }
    angleBlock->chkDayLT->setChecked(settings.angleBlock->chkDayLT->isChecked());
    ShowPlaceOnWizard();
    angleBlock->lblDepr1->SetText(settings.angleBlock->lblDepr1->Text());

    angleBlock->SetDaylightSavingYear();
    // The usual period (1 May to 1 October in a common year) is for a record without one; days the
    // user has already set stay.
    if (!HoldsDaylightSavingDays(data.WorkingSettings)) angleBlock->ShowDaylightSavingDays(121, 274);
    sub06C6();
    sub071C();
    sub0602();
    SkinWindow(this);
}

void frmWizard::CopyAnglesFromSettings() { angleBlock->TakeAnglesFrom(*Forms::TavorinMainForm().angleBlock); }

// The settings window's bars got the same range first, so the labels show the range both windows hold.
void frmWizard::SetAngleRanges(int min, int max) {
    angleBlock->SetAngleRanges(min, max);
    lblCity->SetText(Forms::TavorinMainForm().lblCity->Text());
}

void frmWizard::AngleBlockChanged(AngleDaylightBlock::Control control) {
    using Control = AngleDaylightBlock::Control;
    if (control == Control::FajrAngle) sub06FB();
    // Angles moved by hand are the user's; the wizard's own are marked again right after it sets them.
    if (control == Control::FajrAngle || control == Control::IshaAngle) ownAngles_ = false;
    if (control == Control::DaylightSavingOn || control == Control::BeginDay || control == Control::EndDay)
        KeepOwnAnglesWorking();
    // The preview follows the angles and the period's end; switching daylight saving or moving its
    // start waits for the next of those.
    if (control == Control::FajrAngle || control == Control::IshaAngle || control == Control::EndDay)
        SetTodayPrayerTimes();
}

void frmWizard::cmdNext_Click() {
    cmdPrev->setEnabled(true);
    if (WizardStep == 2) {
        bool ok = false;
        ValidateWizardZone(txtTimeZone->text(), ok);
        if (!ok) return;
        KeepOwnAnglesWorking();
    }
    if (WizardStep == 4) {
        // A year that cannot be computed is never committed: the wizard says why and stays open.
        if (const YearResult year = TryWorkingYear(); year.Failed) {
            ShowYearProblem(year);
            ShowMessage(YearFailureMessage(year, dataState().WorkingSettings.Language));
            return;
        }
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
    const DataState& data = dataState();
    const int16_t cityBefore = data.WorkingSettings.CityId;
    const std::string placeBefore = data.WorkingPlaceName;
    OpenPlacePicker(opening);
    // Before the first settings a closed picker leaves no place: committing then would set up the
    // program for a city nobody chose.
    if (!HasAppliedSettings() && data.WorkingPlaceName.empty()) return;
    // North of 48 degrees Isha needs the band's small default as much as Fajr: with 18 degrees its
    // twilight lasts all night in summer; north of about 54 degrees even the default does, and both are
    // lowered to what gives a full year. A place in Egypt keeps the preset the picker gave it.
    TavorinMainForm& settings = Forms::TavorinMainForm();
    const bool newPlace = data.WorkingSettings.CityId != cityBefore || data.WorkingPlaceName != placeBefore;
    const bool bandAngles =
        newPlace && DefaultFajrAngle(data.CurrentAngleBand) > 0 && !NamesEgypt(settings.PlaceNameText());
    if (bandAngles) {
        const PlaceAngles angles = AnglesForChosenPlace(data);
        settings.SetFajrDegrees(angles.Degrees);
        settings.SetIshaDegrees(angles.Degrees);
        lblAnglesLowered->setVisible(angles.Lowered);
    } else if (newPlace) {
        lblAnglesLowered->setVisible(false);
    }
    if (newPlace) lblAnglesLoweredAgain->setVisible(false);
    Forms::frmMain().SetAll();
    txtTimeZone->setText(settings.txtTimeZone->text());
    ShowPlaceOnWizard();
    // A new place brings its default angles (or the Egypt preset): the last page shows and later
    // commits what the settings window now holds, not the angles of the place before.
    CopyAnglesFromSettings();
    if (newPlace) ownAngles_ = bandAngles;
}

void frmWizard::KeepOwnAnglesWorking() {
    const DataState& data = dataState();
    if (!ownAngles_ || data.WorkingPlaceName.empty()) return;
    const int degrees = std::max(angleBlock->hsDepr->value(), angleBlock->hsDepr2->value());
    const std::optional<int> works = LargestWorkingAngle(data, degrees);
    // Where no degree works the year's message says why; the angles stay.
    if (!works || *works >= degrees) return;
    angleBlock->hsDepr->setValue(*works);
    angleBlock->hsDepr2->setValue(*works);
    ownAngles_ = true;
    lblAnglesLoweredAgain->setText(ProgramQText(kAnglesLoweredAgainText, data.WorkingSettings.Language));
    lblAnglesLoweredAgain->setVisible(true);
}

void frmWizard::Command3_Click() {
    Forms::Unload<frmWizard>();
    // A place or angles tried and not committed go with the wizard: the settings show the place in use.
    Forms::TavorinMainForm().ShowAppliedSettings();
}

void frmWizard::txtTimeZone_Change() { SetTodayPrayerTimes(); }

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
    ShowChosenPlace();
    lblTimeZone->SetText(settings.lblTimeZone->Text());
    lblLocationLat->SetText(settings.lblLocationLat->Text());
    lblLocationLon->SetText(settings.lblLocationLon->Text());
    angleBlock->ShowDaylightSavingDays(data.WorkingSettings.DstBeginDay, data.WorkingSettings.DstEndDay);
    sub06FB();
}

// No current city and no Next until a place has been chosen; a chosen place whose year fails leads on all
// the same, to the angles that may mend it.
void frmWizard::ShowChosenPlace() {
    const DataState& data = dataState();
    const bool placeChosen = !data.WorkingPlaceName.empty();
    const QString place = placeChosen ? QString::fromStdString(data.WorkingPlaceName) : NoCityChosenText();
    lblCity->SetText(place);
    lblCity2->SetText(place);
    cmdNext->setEnabled(placeChosen);
}

void frmWizard::CopyWizardToSettings() {
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.ShowPlaceTexts(lblLocationLat->Text(), lblLocationLon->Text(), lblTimeZone->Text());
    settings.ShowZoneText(txtTimeZone->text());
    settings.TakeAnglesAndPeriodFrom(*angleBlock);
}

void frmWizard::ShowPlaceName(const QString& name) { lblCity->SetText(name); }

void frmWizard::sub06C6() { angleBlock->ShowBeginDayText(); }

void frmWizard::sub071C() { angleBlock->ShowEndDayText(); }

void frmWizard::sub06FB() {
    angleBlock->ShowFajrAngleText();
    angleBlock->ShowIshaAngleText();
}

void frmWizard::sub0602() { angleBlock->EnableDaylightSavingDays(); }

void frmWizard::ShowYearProblem(const YearResult& year) {
    if (year.Failed) {
        const QString message = QString::fromStdString(YearFailureMessage(year, dataState().WorkingSettings.Language));
        lblYearProblem->setText(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    lblYearProblem->setVisible(year.Failed);
}

// A year that failed changed no times: the user has been told once why.
void frmWizard::RefreshPreview() {
    if (HasGoodYearTable() && engineState().CalcFailed == 0) SetTodayPrayerTimes();
}

// Today's six times for the values chosen so far, worked out as the year table works out a day, at the
// chosen place (a year that failed there is not the computed one). Only a wizard in sight works it out: a
// wizard loaded hidden shows nobody a preview or its message.
void frmWizard::SetTodayPrayerTimes() {
    if (!isVisible()) return;
    const DataState& data = dataState();
    // Before a place is chosen there is no place to compute with.
    if (data.WorkingPlaceName.empty()) {
        ShowYearProblem(YearResult{});
        return;
    }
    const YearResult year = TryWorkingYear();
    ShowYearProblem(year);
    const SettingsRecord& working = data.WorkingSettings;
    const QDate today = Clock().Today();
    const int day = static_cast<int>(QDate(today.year(), 1, 1).daysTo(today)) + 1;

    // The day of the place chosen, whatever year the program computed last (a failed one keeps the place
    // in use).
    const YearInputs inputs = WorkingYearInputs(data);
    auto table = std::make_unique<YearTable>();
    table->CalcYear = static_cast<int16_t>(today.year());
    PrepareYearTable(*table, inputs);
    std::array<double, kEventsPerDay> times{};
    DayEventTimes(*table, inputs, day, times);
    // A day failing check A or B marks the year and shows what the sun gives that day, a dash where it
    // misses the depression; after the daylight-saving hour, check A's thresholds decide, with the
    // message of check C.
    const bool failedDay = FailedDayCheck(times.data()).has_value();
    if (failedDay) MarkYearFailed();
    if (working.DstOn == 1) {
        if (IsDaylightSavingDay(day, working.DstBeginDay, working.DstEndDay))
            for (double& time : times) time += 1;
        if (!failedDay && !PassesCheckA(times[kFajr], times[kIsha])) {
            // The year's own failure names the degree that mends it, or says that none does.
            ReportYearFailure(year.Failed ? year : YearResult::FailedAt(YearCheck::C, day), working.Language);
            return;
        }
    }
    if (!failedDay) appState().TodayTimesDate = today;
    for (int i = 0; i < kEventsPerDay; ++i) lblTime[i]->setText(PrayerTimeText(times[i]));
}

}  // namespace dunel
