#include "app/main_window.h"

#include <QLabel>
#include <QTimer>

#include "app/program_text.h"
#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/component_registration.h"
#include "app/program_instance.h"
#include "app/settings_window.h"
#include "app/stored_file_faults.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/settings_files.h"
#include "data/window_helpers.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"
#include "platform/movie_control.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

constexpr qint64 kFaceSettleMs = 1500;

// The language of the running copy's settings, read without creating or changing any file.
int16_t AppliedLanguageOnDisk() {
    const std::string& folder = dataState().AppFolder;
    if (!FileExists(GetFullPath(folder, kAppliedSettingsFile))) return 1;
    SettingsRecord applied;
    LoadAppliedSettings(folder, applied);
    return applied.Language;
}

}  // namespace

void frmMain::Form_Load() {
    AppState& app = appState();
    DataState& data = dataState();

    // A second copy stops before it reads or writes anything (the running copy's update notice,
    // registry values and startup entry stay as they are).
    if (!TakeProgramLock()) {
        ShowMessage(ProgramText(54, AppliedLanguageOnDisk()), MessageIcon::Critical, "Tavorin");
        EndProgram();
        return;
    }

    RemoveStaleSaveTemporaries();
    RegisterKelvantorWhenMissing();
    app.LastRefreshDate = Clock().Today();
    CallHook(appHooks().CreateAudioObjects);
    Forms::TavorinMainForm();
    lblCity->setText(QString::fromStdString(data.AppliedPlaceName));
    tmrUpdate->start();
    Qibla();
    // The store's "Language" as the settings window's load checked it: a damaged name is never used, and
    // so never written back by Exit.
    data.LanguageName = Forms::TavorinMainForm().LanguageNameAtStart();
    ApplyLanguageToToolkit(data.LanguageName);

    Flash->move(kFaceLeft, kFaceTop);
    Flash->LoadMovie(0, QString::fromStdString(GetFullPath(data.AppFolder, "skin\\skin.qml")));
    movieValues_.clear();
    SkinWindow(this, QString::fromLatin1(kMainFormSkin));
    Clock().SleepThread(kFaceSettleMs);
    CenterForm(this);
    show();

    app.FlashPlayerWnd = Flash->PlayerWindow();
    Flash->GuardContextMenu(true);
    if (!languageMenuBuilt_) BuildLanguageMenu(data.LanguageName);
    if (data.UseLanguageFile) TranslateMainWindow();
    if (app.ShowWizardAtStart) CallHook(appHooks().ShowWizard, this);
}

}  // namespace dunel
