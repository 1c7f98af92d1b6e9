// Read from top to bottom, this file is the map of who reaches whom: the engine's hooks, the angle bands,
// the main window's translation, the menus' windows, the picker and the followers of the times.
#include "app/program_wiring.h"

#include "app/athan_playback.h"
#include "app/engine_binding.h"
#include "app/main_window.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/recalculation.h"
#include "app/settings_window.h"
#include "app/times_notice.h"
#include "app/timetable_export.h"
#include "app/today_display.h"
#include "app/tray_icon.h"
#include "app/wizard.h"
#include "data/angle_bands.h"
#include "data/language_pack.h"
#include "platform/message_service.h"
#include "tools/about_box.h"
#include "tools/athan_choice.h"
#include "tools/date_converter.h"
#include "tools/day_view.h"
#include "tools/distance.h"
#include "tools/moon_phase_table.h"
#include "tools/qibla_compass.h"

namespace dunel {

namespace {

// The year computation: the program's texts and messages, the progress drawing and the settings
// window's zone box ("" while that window is not loaded).
EngineHooks EngineToProgram() {
    EngineHooks hooks;
    hooks.GetText = [](int textId, int language) { return ProgramText(textId, language); };
    hooks.DrawProgress = [](double percent) { DrawProgress(percent); };
    hooks.TimeZoneText = []() -> std::string {
        const TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
        return settings ? settings->ZoneText().toStdString() : std::string();
    };
    return hooks;
}

// A place's angle band sets the range of the settings window's angle bars, and of the wizard's. A window
// not built yet takes the range from the settings window when it loads.
AngleRangeHooks AngleBandsToWindows() {
    AngleRangeHooks hooks;
    hooks.SetSettingsWindowRanges = [](int min, int max) {
        if (TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>()) settings->SetAngleRanges(min, max);
    };
    hooks.SetWizardRanges = [](int min, int max) {
        if (frmWizard* wizard = Forms::Loaded<frmWizard>()) wizard->SetAngleRanges(min, max);
    };
    return hooks;
}

// The translation of the main window sets the face's menu captions and its two headings.
MainWindowHooks TranslationToMainWindow() {
    MainWindowHooks hooks;
    hooks.SetMenuBar = [](const std::string& file) {
        if (frmMain* main = Forms::Loaded<frmMain>()) main->SetMenuBar(file);
    };
    hooks.SetMovieVariable = [](const QString& name, const QString& value) {
        if (frmMain* main = Forms::Loaded<frmMain>()) main->SetMovieVariable(name, value);
    };
    return hooks;
}

// The clock and the menus of the main windows: the notifier and the commit of the settings window, the
// main window's player, the wizard, the export and the update check.
void PlugMainWindows(AppHooks& hooks) {
    hooks.Notifier = [](int16_t index) { Forms::TavorinMainForm().sub04F9(index); };
    hooks.SetSettings = [] { Forms::TavorinMainForm().SetSettings(); };
    hooks.CreateAudioObjects = [] { Forms::frmMain().CreateAudioObjects(); };
    hooks.PlayOrResume = PlayOrResume;
    hooks.StopSound = StopSound;
    hooks.PauseSound = PauseSound;
    hooks.AlarmBeep = SoundAlarmBeep;
    hooks.ShowWizard = [](QWidget* owner) { frmWizard::ShowOwnedBy(owner); };
    hooks.ExportTimetable = ExportTimetable;
    hooks.CheckForUpdate = [] { Forms::TavorinMainForm().Update(); };
}

// The menus' tool windows.
void PlugTools(AppHooks& hooks) {
    hooks.ShowDateConverter = &frmDateConvert::ShowModal;
    hooks.ShowDayView = &frmTimes::ShowModal;
    hooks.ShowQiblaCompass = &fQibla::ShowModal;
    hooks.ShowQiblaCompassModeless = &fQibla::ShowModeless;
    hooks.ShowDistance = &frmDistance::ShowModal;
    hooks.ShowMoonPhases = mnuMoonPhases_Click;
    hooks.ShowAbout = ShowAboutBox;
    hooks.ShowAthanChoice = ShowAthanChoice;
}

// The picker in distance mode hands its place to the distance calculator.
void PlugPickerToDistance() {
    placePickerHooks().SetDistanceCity = [](const std::string& placeName) { frmDistance::sCity = placeName; };
}

// Every window that shows times follows a recomputed year or newly applied settings: an open day view
// and the wizard's preview, then the face, whose today's times the clock announces (the day view writes
// those of the day it shows), then the tray, whose tip is made of the face's texts.
void FollowTheTimes() {
    FollowTimesChanged([] {
        if (frmTimes* dayView = Forms::Loaded<frmTimes>()) dayView->SetTimes(dayView->ShownDate);
    });
    FollowTimesChanged([] {
        if (frmWizard* wizard = Forms::Loaded<frmWizard>()) wizard->RefreshPreview();
    });
    FollowTimesChanged(UpdateTodayDisplay);
    FollowTimesChanged(RefreshTrayTip);
}

}  // namespace

void WireProgram() {
    UnwireProgram();
    ProgramEngineHooks() = EngineToProgram();
    angleRangeHooks() = AngleBandsToWindows();
    mainWindowHooks() = TranslationToMainWindow();
    appHooks() = ProgramAppHooks();
    PlugPickerToDistance();
    FollowTheTimes();
}

void UnwireProgram() {
    ProgramEngineHooks() = EngineHooks{};
    angleRangeHooks() = AngleRangeHooks{};
    mainWindowHooks() = MainWindowHooks{};
    appHooks() = AppHooks{};
    placePickerHooks() = PlacePickerHooks{};
    ForgetTimesFollowers();
}

AppHooks ProgramAppHooks() {
    AppHooks hooks;
    PlugMainWindows(hooks);
    PlugTools(hooks);
    return hooks;
}

void PlugToolWindows() {
    PlugTools(appHooks());
    PlugPickerToDistance();
}

}  // namespace dunel
