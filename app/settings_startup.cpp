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
#include "app/set_up_sides.h"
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
#include "platform/formats.h"
#include "platform/registry_store.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

const char* const kNoticeLine = "Dunel prayer times";
constexpr double kDefaultIshaAngle = 18;
// Texts of the message for a store that lost the program's values.
constexpr int kIshaAngleText = 78;
constexpr int kFromSettingsFileText = 83;
constexpr int kStartWithSessionText = 84;
constexpr int kOnText = 85;
constexpr int kOffText = 86;
constexpr int kLanguageText = 87;
constexpr int kFromStoreText = 117;

std::string Setting(const CRegister& registry, const char* name, const char* fallback) {
    return registry.REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, fallback);
}

void CreateStartupEntry() {
    // A desktop that refuses the entry only means no start with the session; the start-up goes on.
    CreateStartupShortcut(AutostartFolder(), GetFullPath(dataState().AppFolder, kExecutableName));
}

// The working copy as the applied record, saved to AI.DAT as a commit saves it.
void TakeAppliedFromWorkingCopy(bool tell) {
    DataState& data = dataState();
    const SettingsRecord before = data.AppliedSettings;
    if (!ReadWorkingSettings(data.AppFolder, data.AppliedSettings)) return;
    if (!HasAppliedSettings()) {
        data.AppliedSettings = before;
        return;
    }
    const std::string applied = GetFullPath(data.AppFolder, kAppliedSettingsFile);
    const IoResult saved = SaveAppliedSettings(data.AppFolder, data.AppliedSettings, data.IshaAngle);
    if (tell)
        ShowMessage(AppliedTakenFromWorkingMessage(data.AppliedSettings.Language, applied,
                                                   GetFullPath(data.AppFolder, kWorkingSettingsFile)),
                    MessageIcon::Exclamation);
    if (!saved) ShowMessage("The settings could not be saved:\r\n" + saved.error, MessageIcon::Exclamation);
}

}  // namespace

// The Isha angle of a program set up before: AI.DAT's, which Set writes last; else the store's; else the
// default. A value that no save writes is not used and is named in the message; the store and AI.DAT
// both get the angle in use back, so that an AI.DAT an older build wrote carries it from now on.
void TavorinMainForm::TakeIshaAngleInUse(std::vector<TakenDefault>& taken, std::vector<DamagedValue>& damaged) {
    DataState& data = dataState();
    const CRegister registry;
    const std::optional<double> angle =
        sides_.CommittedIshaAngle ? sides_.CommittedIshaAngle : sides_.StoreIshaAngle;
    data.IshaAngle = angle.value_or(kDefaultIshaAngle);
    const std::string angleText = NumberText(data.IshaAngle).toStdString();
    if (sides_.StoreIshaAngle != data.IshaAngle)
        registry.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", angleText);

    if (sides_.StoreIshaDamaged()) damaged.push_back({true, QuotedStoreValue("Isha Dep Angle", sides_.StoreIshaText)});
    if (sides_.DamagedCommittedAngle)
        damaged.push_back({false, ProgramText(kIshaAngleText, sides_.Language) + " = " +
                                      ExactNumberText(*sides_.DamagedCommittedAngle)});
    if (sides_.StoreLost() || !damaged.empty()) {
        std::string value = angleText;
        if (sides_.CommittedIshaAngle) value += " (" + ProgramText(kFromSettingsFileText, sides_.Language) + ")";
        else if (sides_.StoreIshaAngle) value += " (" + ProgramText(kFromStoreText, sides_.Language) + ")";
        taken.insert(taken.begin(), {kIshaAngleText, value});
    }

    if (sides_.AppliedSetUp && sides_.CommittedIshaAngle != data.IshaAngle) {
        SettingsRecord applied;
        IoResult saved = LoadAppliedSettings(data.AppFolder, applied);
        if (saved) saved = SaveAppliedSettings(data.AppFolder, applied, data.IshaAngle);
        if (!saved) ShowMessage("The settings could not be saved:\r\n" + saved.error, MessageIcon::Exclamation);
    }
}

// Runs when the main window's load touches this window: the registry values, then the rest of the
// start-up in TavorinMainForm_Load, then the window's own state, the athan files and the tray icon.
void TavorinMainForm::Form_Load() {
    DataState& data = dataState();
    AppState& app = appState();
    sides_ = ReadSetUpSides();
    {
        const CRegister registry;
        app.UpdateFilePath = GetFullPath(data.AppFolder, "Dat\\update.txt");
        if (FileExists(app.UpdateFilePath)) RemoveFile(app.UpdateFilePath);
        app.EclipseLineBreak = "\r\n";

        std::vector<TakenDefault> taken;
        const auto save = [&registry](const char* name, const std::string& value) {
            return registry.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, value);
        };
        if (sides_.SettingsSaved() && Setting(registry, "ADD TO STARTUP", "").empty()) {
            // A program set up before that lost the choice: a lost value never turns anything on. The
            // desktop's entry tells what the choice was; the store takes it back.
            const bool on = FileExists(AutostartFolder() + "/" + kStartupEntryName);
            chkAddToStartup->setChecked(on);  // on: its click stores "1"
            if (!on) save("ADD TO STARTUP", "0");
            taken.push_back({kStartWithSessionText, ProgramText(on ? kOnText : kOffText, sides_.Language)});
        } else {
            chkAddToStartup->setChecked(RegistryNumber(Setting(registry, "ADD TO STARTUP", "1")) == 1);
            if (RegistryNumber(Setting(registry, "ADD TO STARTUP", "0")) == 1) CreateStartupEntry();
        }

        data.CustomAthanFile[0] = Setting(registry, "Custom Athan File0", "");
        data.CustomAthanFile[1] = Setting(registry, "Custom Athan File1", "");

        std::vector<DamagedValue> damaged;
        if (sides_.FirstRun()) {
            data.WorkingSettings.AthanType = kSoundAthan;
            app.ShowWizardAtStart = true;
            if (!save("Isha Dep Angle", "18"))
                ReportRegistryWriteFailure(
                    "The first set-up cannot be remembered: the next start will be a first run again.");
            data.IshaAngle = kDefaultIshaAngle;
        } else {
            TakeIshaAngleInUse(taken, damaged);
        }

        if (chkAddToStartup->isChecked()) CreateStartupEntry();

        // A set-up program that lost its language file's name (the store lost, or a damaged line took it
        // with the values after it) keeps the language of its settings, not English; so does one whose
        // name no longer names a language.
        if (sides_.StoreLanguageDamaged() || (sides_.SettingsSaved() && sides_.StoreLanguageText.empty())) {
            save("Language", sides_.LanguageName);
            std::string language = sides_.LanguageName;
            if (sides_.StoreLanguageDamaged()) {
                damaged.push_back({true, QuotedStoreValue("Language", sides_.StoreLanguageText)});
                if (sides_.SettingsSaved()) language += " (" + ProgramText(kFromSettingsFileText, sides_.Language) + ")";
            }
            if (sides_.StoreLost() || sides_.StoreLanguageDamaged()) taken.push_back({kLanguageText, language});
        }
        if (sides_.StoreLost() || !damaged.empty())
            ShowMessage(TakenValuesMessage(sides_, RegistryStore::UserStorePath(),
                                           GetFullPath(data.AppFolder, kAppliedSettingsFile), damaged, taken),
                        MessageIcon::Exclamation);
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
    if (const SettingsRead read = LoadAppliedSettings(); !read) {
        ShowMessage("The settings could not be read; the program starts without them.\r\n" + read.error,
                    MessageIcon::Exclamation);
    } else {
        // Every commit writes the working copy before AI.DAT: an AI.DAT that lost its record is given it
        // back from there rather than setting the program up again.
        const bool fromCopy = sides_.WorkingSetUp;
        const bool damaged = RejectDamagedSettings(
            kAppliedSettingsFile, read, data.AppliedSettings, SettingsRecord{},
            fromCopy ? "The settings are taken from " + GetFullPath(data.AppFolder, kWorkingSettingsFile) + "."
                     : "The settings will be set up again.");
        if (!HasAppliedSettings() && fromCopy) TakeAppliedFromWorkingCopy(!damaged);
        else if (damaged) app.ShowWizardAtStart = true;
    }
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
