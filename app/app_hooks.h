// Where the main windows call into windows and procedures that are built elsewhere: the athan playback,
// the wizard, the export, the tool windows and the update check. The program's wiring
// (app/program_wiring.cpp) plugs them in when the program starts; until then a hook is empty and the
// command does nothing.
//
// Notifier and SetSettings lead to the settings window's own procedures (sub04F9 and SetSettings), and
// the playback hooks to the main window's player; tests put recorders in their place to see what the
// clock raises.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace dunel {

struct AppHooks {
    // The settings window's notifier: prayers 0 and 2..5, the alarm 7, "Athan Now" -1.
    std::function<void(int16_t index)> Notifier;
    // The settings window's commit, as the clock tick runs it after two days of running.
    std::function<void()> SetSettings;

    // Athan playback: the main window's audio objects (created at start-up), play a file or resume a
    // paused one, stop, pause or resume. They lead to the main window's player by default.
    std::function<void()> CreateAudioObjects;
    std::function<void(const std::string& path)> PlayOrResume;
    std::function<void()> StopSound;
    std::function<void()> PauseSound;
    // One round of the alarm: its tone through the main window's sound output.
    std::function<void()> AlarmBeep;

    // Windows opened from the menus and the face.
    std::function<void(QWidget* owner)> ShowWizard;  // modeless, owned by the main window
    std::function<void()> ExportTimetable;
    std::function<void()> ShowAthanChoice;    // modal
    std::function<void()> ShowDayView;        // modal
    std::function<void()> ShowDateConverter;  // modal
    std::function<void()> ShowQiblaCompass;   // modal
    std::function<void()> ShowQiblaCompassModeless;  // the settings window's Qibla page: without waiting
    std::function<void()> ShowDistance;       // modal
    std::function<void()> ShowMoonPhases;
    std::function<void()> ShowAbout;          // modal
    std::function<void()> CheckForUpdate;     // the settings window's update check
};

// The program's hooks.
AppHooks& appHooks();

// Runs a hook when it is plugged in.
template <class Hook, class... Args>
void CallHook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace dunel
