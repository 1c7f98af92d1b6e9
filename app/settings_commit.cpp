#include "app/settings_commit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <string>

#include "app/first_run.h"
#include "app/main_window.h"
#include "app/program_text.h"
#include "app/recalculation.h"
#include "app/settings_window.h"
#include "app/times_notice.h"
#include "app/today_display.h"
#include "app/wizard.h"
#include "data/angle_bands.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/default_dst_days.h"
#include "data/settings_files.h"
#include "engine/engine_state.h"
#include "platform/formats.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {


}  // namespace

bool IsCommitZone(double zone) { return zone >= -12 && zone <= 12; }

std::optional<double> CommitZone(const QString& text) {
    const std::optional<double> zone = ReadNumber(text);
    if (!zone || !IsCommitZone(*zone)) return std::nullopt;
    return zone;
}

void ShowInvalidZoneMessage() {
    const DataState& data = dataState();
    const int16_t l = data.WorkingSettings.Language;
    ShowMessage(ProgramText(63, l) + " " + ProgramText(49, l) + ". " + ProgramText(69, l) + " " +
                std::to_string(data.TimeZoneSuggested));
}

void CommitWorkingSettings(double zone, const std::function<void()>& showAppliedPlace) {
    DataState& data = dataState();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    SettingsRecord& working = data.WorkingSettings;
    SettingsRecord& applied = data.AppliedSettings;
    working.TimeZone = zone;
    RecalculateWithSplash();

    if (engineState().CalcFailed != 0) {
        settings.setEnabled(true);
        // The face goes on with the year in use: it names its place, not the one tried.
        if (frmMain* main = Forms::Loaded<frmMain>()) main->ShowPlaceName(QString::fromStdString(data.AppliedPlaceName));
        return;
    }
    // A record never set up holds city id 0 without a place: the first commit takes the place even
    // when the user chose that very city.
    if (working.CityId != applied.CityId || !HasAppliedSettings()) {
        data.AppliedPlaceName = data.WorkingPlaceName;
        data.AppliedPlace = data.WorkingPlace;
        settings.ShowPlaceName(QString::fromStdString(data.AppliedPlaceName));
        if (showAppliedPlace) showAppliedPlace();
    }
    if (working.Language != applied.Language) {
        SetPrayerNames(working.Language);
        settings.HelpContextID = working.Language * 1000;
    }
    settings.EnableQiblaCommand(working.CityId != kMeccaCityId);
    if (working.AthanType != applied.AthanType) settings.EnableAthanButton(working.AthanType == kSoundAthan);
    applied = working;
    // Only a year that computed is stored: the next start computes its year from these values. AI.DAT
    // goes last and carries the Isha angle: a commit cut short leaves the settings applied before whole.
    std::string failures;
    if (const IoResult written = WriteWorkingSettings(); !written) failures += written.error + "\r\n";
    if (!CRegister().REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle",
                                    NumberText(data.IshaAngle).toStdString()))
        failures += "The Isha angle could not be stored: the registry store " + RegistryStore::UserStorePath() +
                    " could not be written.\r\n";
    if (const IoResult saved = SaveAppliedSettings(data.AppFolder, applied, data.IshaAngle); !saved)
        failures += saved.error + "\r\n";
    NotifyTimesChanged();
    // Set goes on after a failed write, but the user must know the settings will not last.
    if (!failures.empty()) ShowMessage("The settings could not be saved:\r\n" + failures, MessageIcon::Exclamation);
}

void TavorinMainForm::SettingsSet_Click() {
    DataState& data = dataState();
    const std::optional<double> zone = CommitZone(txtTimeZone->text());
    if (!zone) {
        ShowInvalidZoneMessage();
        txtTimeZone->setFocus();
        return;
    }
    CommitWorkingSettings(*zone, [this, &data] {
        lblCityName->setText(ProgramQText(25, data.WorkingSettings.Language) + QStringLiteral(": ") +
                             QString::fromStdString(data.AppliedPlaceName));
    });
    Qibla_Form_Load();
    txtTimeZone->setText(FormatSignedHundredths(data.WorkingSettings.TimeZone));
    frmWizard* wizard = Forms::Loaded<frmWizard>();
    if (wizard) wizard->ShowPlaceName(lblCity->Text());
    hide();
    // What failed is not kept for the clock's next commit or a change of year to compute; a wizard in
    // sight keeps its own choices until its Cancel.
    if (engineState().CalcFailed != 0 && !(wizard && wizard->isVisible())) ShowAppliedSettings();
}

void TavorinMainForm::SetSettings() { SettingsSet_Click(); }

void TavorinMainForm::cmdDefault_Click() {
    DataState& data = dataState();
    SettingsRecord& working = data.WorkingSettings;
    working.AthanType = kSoundAthan;
    working.QiblaMethod = 1;
    // Before any place gave a band there is no default angle: the angle stays.
    if (DefaultFajrAngle(data.CurrentAngleBand) > 0) working.FajrAngle = DefaultFajrAngle(data.CurrentAngleBand);
    working.AsrShadowFactor = 1;
    working.AlarmOn = 1;
    working.AlarmTime = 78;
    int16_t first = 0;
    int16_t second = 0;
    DefaultDstDays(first, second);
    const bool south = data.WorkingPlace.City.Latitude100 < 0;
    working.DstBeginDay = south ? second : first;
    working.DstEndDay = south ? first : second;
    working.DstOn = 1;
    txtTimeZone->setText(QString::number(data.TimeZoneSuggested));
    sub0651();
}

}  // namespace dunel
