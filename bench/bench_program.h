// A program set up for a benchmark: the application object, a copy of the program folder and a registry
// of its own, with Mecca (zone +3) applied as a user who set it up before would have it. The program's
// windows are not loaded yet; whatever loads them is unloaded before the application object goes.
#pragma once

#include <cstdlib>
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/form_access.h"
#include "app/main_window.h"
#include "app/program_instance.h"
#include "app/program_wiring.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/settings_files.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"

namespace dunel::bench {

class BenchProgram {
public:
    BenchProgram(const std::string& name, int& argc, char** argv)
        : work_(std::filesystem::temp_directory_path() / ("dunel-bench-" + name)) {
        namespace fs = std::filesystem;
        fs::remove_all(work_);
        fs::create_directories(work_ / "Dunel");
        for (const char* sub : {"Dat", "Lang", "skin"})
            fs::copy(fs::path(DUNEL_PROGRAM_DIR) / sub, work_ / "Dunel" / sub, fs::copy_options::recursive);
        fs::create_directories(work_ / "config");
        fs::create_directories(work_ / "runtime");
        setenv("XDG_CONFIG_HOME", (work_ / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (work_ / "runtime").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc, argv);
        WireProgram();
    }

    // The settings files and registry values of a set-up program.
    void ApplyMecca() const {
        dataState().AppFolder = (work_ / "Dunel").string() + "/";
        SettingsRecord settings;
        settings.FajrAngle = 18;
        settings.AsrShadowFactor = 1;
        settings.AthanType = 3;
        settings.QiblaMethod = 1;
        settings.Language = 1;
        settings.CityId = 5183;
        settings.TimeZone = 3;
        SaveAppliedSettings(dataState().AppFolder, settings);
        CRegister().REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", "18");
        CRegister().REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "ADD TO STARTUP", "0");
    }

    ~BenchProgram() {
        Forms::UnloadAll();
        UnwireProgram();
        ReleaseProgramLock();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(work_, ec);
    }

    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

private:
    std::filesystem::path work_;
    std::unique_ptr<QApplication> app_;
};

// Runs the benchmarks on a started program: Mecca applied, the clock standing at 10 March 2026 noon,
// messages recorded, the main window loaded with its clock timer stopped.
inline int RunOnStartedProgram(const std::string& name, int& argc, char** argv) {
    const BenchProgram program(name, argc, argv);
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    RecordingMessageService messages;
    program.ApplyMecca();
    Forms::frmMain().tmrUpdate->stop();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace dunel::bench
