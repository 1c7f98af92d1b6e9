// A whole program in one test: a temporary program folder built from the real one (Dat, Lang, skin,
// help), a temporary registry store and runtime folder, the fake clock, recorded messages and desktop
// requests, and recorders in the hooks that lead out of the windows. TearDown unloads every window
// and resets the shared state, so the next test starts the program again from nothing.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/desktop_actions.h"
#include "app/form_access.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/program_instance.h"
#include "app/program_wiring.h"
#include "app/settings_window.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/place_database.h"
#include "data/settings_files.h"
#include "engine/engine_state.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"
#include "platform/registry_store.h"
#include "platform/toolkit_calendar.h"
#include "tests/support/temp_folder.h"

namespace dunel::testing {

// Cairo: the test place (30.06 N, 31.25 E, zone +2).
inline int16_t CairoId() {
    static const int16_t id = [] {
        PlaceFiles files;
        const std::string folder = DUNEL_PROGRAM_DIR "/";
        OpenPlaceFiles(files, folder);
        int16_t found = 0;
        for (int country = 1; country <= CountryCount(files) && !found; ++country) {
            CountryRecord record;
            if (ReadCountryName(files, static_cast<int16_t>(country), record) != "Egypt") continue;
            for (int id = record.FirstCityId; id < record.FirstCityId + record.CityCount; ++id) {
                CityRecord city;
                if (ReadCityName(files, static_cast<int16_t>(id), city) && city.CityName == "Cairo") {
                    found = static_cast<int16_t>(id);
                    break;
                }
            }
        }
        ClosePlaceFiles(files);
        return found;
    }();
    return id;
}

// The first city beyond 67 degrees north, where the summer sun never goes 18 degrees down.
inline int16_t PolarCityId() {
    static const int16_t id = [] {
        PlaceFiles files;
        OpenCityFiles(files, DUNEL_PROGRAM_DIR "/");
        int16_t found = 0;
        for (int city = -32000; city <= 32767 && !found; ++city) {
            CityRecord record;
            if (!ReadCityName(files, static_cast<int16_t>(city), record)) break;
            if (record.Latitude100 > 6700) found = static_cast<int16_t>(city);
        }
        ClosePlaceFiles(files);
        return found;
    }();
    return id;
}

// Settings that compute: Cairo, Fajr 19.5 and standard Asr, no daylight saving, the alarm at 06:30 on.
inline SettingsRecord CairoSettings() {
    SettingsRecord s;
    s.FajrAngle = 19.5;
    s.AsrShadowFactor = 1;
    s.AthanType = 3;
    s.QiblaMethod = 1;
    s.Language = 1;
    s.CityId = CairoId();
    s.TimeZone = 2;
    s.AlarmTime = 78;
    s.AlarmOn = 1;
    return s;
}

// Cairo with daylight-saving days, as a record that was set up holds them.
inline SettingsRecord CairoWithDaylightSaving() {
    SettingsRecord settings = CairoSettings();
    settings.DstBeginDay = 91;
    settings.DstEndDay = 300;
    return settings;
}

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0))) {}

    void SetUp() override {
        const std::filesystem::path source = DUNEL_PROGRAM_DIR;
        for (const char* sub : {"config", "runtime", "Dunel"}) std::filesystem::remove_all(folder / sub);
        std::filesystem::create_directories(folder / "config");
        std::filesystem::create_directories(folder / "runtime");
        std::filesystem::create_directories(folder / "Dunel");
        for (const char* sub : {"Dat", "Lang", "skin", "help"}) {
            if (std::find(skipFolders.begin(), skipFolders.end(), sub) != skipFolders.end()) continue;
            std::filesystem::copy(source / sub, folder / "Dunel" / sub, std::filesystem::copy_options::recursive);
        }
        std::filesystem::remove(folder / "Dunel/Dat/AI.DAT");
        std::filesystem::remove(folder / "Dunel/Dat/Settings.DAT");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "config").string()));
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((folder / "runtime").string()));
        dataState().AppFolder = ProgramFolder();

        WireProgram();
        AppHooks& hooks = appHooks();
        hooks.Notifier = [this](int16_t index) { notified.push_back(index); };
        hooks.SetSettings = [this] { ++setSettingsCalls; };
        hooks.ShowWizard = [this](QWidget* owner) { wizardOwners.push_back(owner); };
        hooks.ShowQiblaCompass = [this] { opened.push_back("Qibla"); };
        hooks.ShowQiblaCompassModeless = [this] { opened.push_back("QiblaModeless"); };
        hooks.ShowDayView = [this] { opened.push_back("DayView"); };
        hooks.StopSound = [this] { ++stopSoundCalls; };
    }

    // TearDown(); SetUp(); starts a test's program again from nothing.
    void TearDown() override {
        Forms::UnloadAll();
        ReleaseProgramLock();
        ResetProgramEnd();
        appState() = AppState{};
        dataState() = DataState{};
        engineState() = EngineState{};
        UnwireProgram();
        SetCalendarSetting(kGregorianCalendar);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // A later start of the program: every window unloaded and the state reset, while the program folder
    // and the registry store stay as the run left them. Start() then starts it again.
    void RestartProgram() {
        Forms::UnloadAll();
        ReleaseProgramLock();
        ResetProgramEnd();
        appState() = AppState{};
        dataState() = DataState{};
        engineState() = EngineState{};
        dataState().AppFolder = ProgramFolder();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    std::string ProgramFolder() const { return (folder / "Dunel").string() + "/"; }
    std::filesystem::path ProgramFile(const std::string& relative) const { return folder / "Dunel" / relative; }

    void WriteApplied(const SettingsRecord& record) { ASSERT_TRUE(SaveAppliedSettings(ProgramFolder(), record)); }
    void SetRegistry(const std::string& name, const std::string& value) {
        ASSERT_TRUE(CRegister().REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, value));
    }
    std::string Registry(const std::string& name) const {
        return CRegister().REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, "<none>");
    }

    // A program that has been set up before: Cairo in the applied settings, an Isha angle stored.
    void PrepareSetUpProgram(const SettingsRecord& settings = CairoSettings()) {
        WriteApplied(settings);
        SetRegistry("Isha Dep Angle", "17.5");
        SetRegistry("ADD TO STARTUP", "0");
    }

    // Starts the program as main() does; the clock timer is stopped so that only the test ticks.
    frmMain& Start() {
        frmMain& main = Forms::frmMain();
        if (Forms::Loaded<frmMain>()) main.tmrUpdate->stop();
        return main;
    }

    // The program started again from nothing, set up in a shipped language: its language file and the
    // text table's language of the same name.
    frmMain& StartAfreshIn(const std::string& language) {
        const std::vector<std::string> tableLanguages = {"English", "French", "German", "Arabic", "Spanish"};
        const auto found = std::find(tableLanguages.begin(), tableLanguages.end(), language);
        EXPECT_NE(found, tableLanguages.end()) << language;
        TearDown();
        SetUp();
        SettingsRecord settings = CairoSettings();
        settings.Language = static_cast<int16_t>(found - tableLanguages.begin() + 1);
        PrepareSetUpProgram(settings);
        SetRegistry("Language", language);
        return Start();
    }

    void TickAt(const QDateTime& when) {
        clock.Set(when);
        Forms::frmMain().tmrUpdate_Timer();
    }

    // A time of the year table as the moment of that day, plus `offsetMs`.
    QDateTime TimeOfEvent(const QDate& date, int event, qint64 offsetMs, bool roundUp = false) const {
        const EngineState& engine = engineState();
        const int row = QDate(engine.CalcYear, 1, 1).daysTo(date);
        const double ms = engine.YearTimes[row][event] / 24.0 * 86400000.0;
        const qint64 start = roundUp ? static_cast<qint64>(std::ceil(ms)) : static_cast<qint64>(std::floor(ms));
        return QDateTime(date, QTime(0, 0)).addMSecs(start + offsetMs);
    }

    std::vector<std::string> skipFolders;
    TempFolder folder;
    FakeClock clock;
    RecordingMessageService messages;
    RecordingDesktopActions desktop;

    std::vector<int16_t> notified;
    int setSettingsCalls = 0;
    std::vector<QWidget*> wizardOwners;
    std::vector<std::string> opened;
    int stopSoundCalls = 0;
};

}  // namespace dunel::testing
