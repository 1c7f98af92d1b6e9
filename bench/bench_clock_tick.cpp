// One tick of the main window's clock, as the program runs it every second: today's display, the face's
// variables and the tray tip, on a program started offscreen from a copy of the program folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "app/form_access.h"
#include "app/main_window.h"
#include "app/program_instance.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/settings_files.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"

namespace {

namespace fs = std::filesystem;

void ClockTick(benchmark::State& state) {
    dunel::FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    dunel::RecordingMessageService messages;
    dunel::frmMain& main = dunel::Forms::frmMain();
    main.tmrUpdate->stop();
    for (auto _ : state) {
        clock.AdvanceMs(1000);
        main.tmrUpdate_Timer();
    }
    state.counters["messages"] = static_cast<double>(messages.shown.size());
}
BENCHMARK(ClockTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // A program folder and a registry of its own: Mecca, zone +3, set up before.
    const fs::path work = fs::temp_directory_path() / "dunel-bench-clock";
    fs::remove_all(work);
    fs::create_directories(work / "Dunel");
    for (const char* sub : {"Dat", "Lang", "skin"})
        fs::copy(fs::path(DUNEL_PROGRAM_DIR) / sub, work / "Dunel" / sub, fs::copy_options::recursive);
    fs::create_directories(work / "config");
    fs::create_directories(work / "runtime");
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    dunel::dataState().AppFolder = (work / "Dunel").string() + "/";
    dunel::SettingsRecord settings;
    settings.FajrAngle = 18;
    settings.AsrShadowFactor = 1;
    settings.AthanType = 3;
    settings.QiblaMethod = 1;
    settings.Language = 1;
    settings.CityId = 5183;
    settings.TimeZone = 3;
    dunel::SaveAppliedSettings(dunel::dataState().AppFolder, settings);
    dunel::CRegister().REGSaveSetting(dunel::HKEY_LOCAL_MACHINE, dunel::SettingsSection(), "Isha Dep Angle", "18");
    dunel::CRegister().REGSaveSetting(dunel::HKEY_LOCAL_MACHINE, dunel::SettingsSection(), "ADD TO STARTUP", "0");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dunel::Forms::UnloadAll();
    dunel::ReleaseProgramLock();
    fs::remove_all(work);
    return 0;
}
