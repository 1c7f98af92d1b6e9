#include "app/settings_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/program_text.h"
#include "app/app_state.h"
#include "app/athan_files.h"
#include "app/first_run.h"
#include "app/message_box.h"
#include "app/recalculation.h"
#include "app/registry_number.h"
#include "app/settings_commit.h"
#include "app/stored_file_faults.h"
#include "app/today_display.h"
#include "app/tray_icon.h"
#include "data/angle_bands.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/help.h"
#include "data/place_database.h"
#include "data/program_folder.h"
#include "data/settings_files.h"
#include "data/startup_shortcut.h"
#include "data/window_helpers.h"
#include "engine/engine_state.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

const char* const kNoticeLine = "Dunel prayer times";

std::string Setting(const CRegister& registry, const char* name, const char* fallback) {
    return registry.REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, fallback);
}

void CreateStartupEntry() {
    // A desktop that refuses the entry only means no start with the session; the start-up goes on.
    CreateStartupShortcut(AutostartFolder(), GetFullPath(dataState().AppFolder, kExecutableName));
}

}  // namespace

// Runs when the main window's load touches this window: the registry values, then the rest of the
// start-up in TavorinMainForm_Load, then the window's own state, the athan files and the tray icon.
void TavorinMainForm::Form_Load() {
    DataState& data = dataState();
    AppState& app = appState();
    {
        const CRegister registry;
        app.UpdateFilePath = GetFullPath(data.AppFolder, "Dat\\update.txt");
        if (FileExists(app.UpdateFilePath)) RemoveFile(app.UpdateFilePath);
        app.EclipseLineBreak = "\r\n";

        chkAddToStartup->setChecked(RegistryNumber(Setting(registry, "ADD TO STARTUP", "1")) == 1);
        if (RegistryNumber(Setting(registry, "ADD TO STARTUP", "0")) == 1) CreateStartupEntry();

        data.CustomAthanFile[0] = Setting(registry, "Custom Athan File0", "");
        data.CustomAthanFile[1] = Setting(registry, "Custom Athan File1", "");

        data.IshaAngle = RegistryNumber(Setting(registry, "Isha Dep Angle", "-1"));
        if (data.IshaAngle == -1) {  // never set up: the first run
            data.WorkingSettings.AthanType = kSoundAthan;
            app.ShowWizardAtStart = true;
            if (!registry.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", "18"))
                ReportRegistryWriteFailure(
                    "The first set-up cannot be remembered: the next start will be a first run again.");
        }
        data.IshaAngle = RegistryNumber(Setting(registry, "Isha Dep Angle", "18"));

        if (chkAddToStartup->isChecked()) CreateStartupEntry();
    }
    TavorinMainForm_Load();
    Settings_Form_Load();
    Qibla_Form_Load();
    CheckAthanFiles();
    AddTrayIcon();
    SkinWindow(this);
}

void TavorinMainForm::TavorinMainForm_Load() {
    DataState& data = dataState();
    AppState& app = appState();
    // The program folder is the one main() found (tests set their own); Pi and LineBreak are constants.
    if (data.AppFolder.empty()) data.AppFolder = ProgramPath();
    data.AppFolder = WithTrailingSlash(data.AppFolder);
    InitHelp(this, GetFullPath(data.AppFolder, "help"));
    if (const SettingsRead read = LoadAppliedSettings(); !read)
        ShowMessage("The settings could not be read; the program starts without them.\r\n" + read.error,
                    MessageIcon::Exclamation);
    else if (RejectDamagedSettings(kAppliedSettingsFile, read, data.AppliedSettings, SettingsRecord{},
                                   "The settings will be set up again."))
        app.ShowWizardAtStart = true;
    // A second copy of the program ended before anything was read or written (frmMain::Form_Load).

    const int16_t language = data.AppliedSettings.Language;
    // Until the wizard has committed settings every start is a first start: a wizard closed unfinished
    // must not leave a program that shows no times and never asks again.
    if (!HasAppliedSettings()) app.ShowWizardAtStart = true;
    {
        fMessage& splash = Forms::fMessage();
        splash.lblmessage1->SetText(QString::fromUtf8(kNoticeLine));
        splash.lblmessage2->SetText(ProgramQText(4, language) + u' ' + ProgramQText(1, language));
        splash.Show();
    }

    app.PrayerNamesLatin = {"Fajr", "Shurooq", "Thuhr", "Asr", "Maghrib", "Ishaa"};
    for (int i = 0; i < 6; ++i) lblDunelNameArabic[i]->setText(QString::fromStdString(app.PrayerNamesLatin[i]));

    // A record never set up holds city id 0, which is a real place the user never chose: no place yet.
    if (HasAppliedSettings())
        data.AppliedPlaceName = GetPlaceFullName(data.AppliedSettings.CityId, data.AppliedPlace).value_or("");
    data.WorkingPlaceName = data.AppliedPlaceName;
    data.WorkingPlace = data.AppliedPlace;
    SetPrayerNames(language);
    cmdQibla->setEnabled(data.AppliedSettings.CityId != kMeccaCityId);
    cmdAthan->setEnabled(data.AppliedSettings.AthanType == kSoundAthan);
    Forms::Unload<fMessage>();

    Timer1->setInterval(10000);
    setWindowState(windowState() | Qt::WindowMinimized);
    if (data.AppliedSettings.Language != 0) {
        data.WorkingSettings = data.AppliedSettings;
        // The place's band before its year: a failing year's message tells from the band's smallest angle
        // whether any angle works and which one.
        LoadAnglesForLatitude(data.AppliedPlace.City.Latitude100);
        RecalculateWithSplash();
        HelpContextID = data.WorkingSettings.Language * 1000;
    } else {
        cmdSettings_Click();  // nothing is computed before the first settings are made
    }
    CenterForm(this);
    Show();
    if (engineState().CalcFailed == -1) cmdSettings_Click();
    LoadWorkingSettings();
}

}  // namespace dunel
