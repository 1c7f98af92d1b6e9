// Timed run of the athan's whole road in the running program: the program starts from a copy of the
// program folder (Mecca, the sound athan type), its clock is set to just before Zuhr, and the real clock
// timer announces it. Prints the delay from the tick that reaches the prayer to the pop-up shown and
// painted and to the first chunks queued, and the processor time used while the athan plays. Plays
// into a private null sink when pulseaudio can be started. Run it under a virtual X server to see the
// pop-up; --shot saves a picture of the screen's bottom-right corner once the pop-up is in place.
//
//   athan_road [--language NAME] [--recording FILE] [--shot FILE.png]
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/athan_popup.h"
#include "app/form_access.h"
#include "app/main_window.h"
#include "app/program_wiring.h"
#include "app/program_instance.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/settings_files.h"
#include "platform/audio/audio_player.h"
#include "platform/clock_service.h"
#include "platform/message_service.h"
#include "tests/support/pulse_null_sink.h"

namespace {

namespace fs = std::filesystem;
using namespace dunel;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The system clock moved by a fixed offset: the program sees the prayer come a moment after its start.
class ShiftedClock : public ClockService {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime().addMSecs(offsetMs); }
    qint64 offsetMs = 0;
};

// Notes the moments of the road as they happen.
struct Road : QObject {
    QElapsedTimer wall;
    double lastTickMs = -1;
    double tickMs = -1, shownMs = -1, paintedMs = -1, playStartMs = -1, queuedMs = -1, endMs = -1;
    double cpuAtQueued = 0, cpuAtEnd = 0;

    double Now() const { return wall.nsecsElapsed() / 1e6; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const frmMain* main = Forms::Loaded<frmMain>();
        if (event->type() == QEvent::Timer && main && watched == main->tmrUpdate) lastTickMs = Now();
        if (auto widget = qobject_cast<QWidget*>(watched); widget && widget->window()->objectName() == "frmAzan") {
            if (event->type() == QEvent::Show && widget->isWindow() && shownMs < 0) shownMs = Now();
            if (event->type() == QEvent::Paint && shownMs >= 0 && paintedMs < 0) paintedMs = Now();
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    QString language = QStringLiteral("English");
    QString recording;
    QString shot;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--language") language = args[i + 1];
        else if (args[i] == "--recording") recording = args[i + 1];
        else if (args[i] == "--shot") shot = args[i + 1];
    }

    testing::PulseNullSink server;
    if (server.Ready()) qputenv("PULSE_SERVER", server.Address().toUtf8());
    else std::printf("no private sound server (%s): the default output is used\n", qPrintable(server.Why()));

    // A program folder and a registry of its own: Mecca, zone +3, the sound athan type.
    QTemporaryDir work;
    const fs::path root = work.path().toStdString();
    fs::create_directories(root / "Dunel");
    for (const char* sub : {"Dat", "Lang", "skin", "help", "Athan"})
        fs::copy(fs::path(DUNEL_PROGRAM_DIR) / sub, root / "Dunel" / sub, fs::copy_options::recursive);
    fs::copy_file(fs::path(DUNEL_PROGRAM_DIR) / "Azan.qml", root / "Dunel" / "Azan.qml");
    if (!recording.isEmpty())
        fs::copy_file(recording.toStdString(), root / "Dunel/Athan/athan.mp3", fs::copy_options::overwrite_existing);
    fs::create_directories(root / "config");
    fs::create_directories(root / "runtime");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((root / "runtime").string()));
    dataState().AppFolder = (root / "Dunel").string() + "/";
    SettingsRecord settings;
    settings.FajrAngle = 18;
    settings.AsrShadowFactor = 1;
    settings.AthanType = 3;
    settings.QiblaMethod = 1;
    const QStringList languages = {"English", "French", "German", "Arabic", "Spanish"};
    settings.Language = static_cast<int16_t>(std::max<qsizetype>(languages.indexOf(language), 0) + 1);
    settings.CityId = 5183;
    settings.TimeZone = 3;
    SaveAppliedSettings(dataState().AppFolder, settings);
    const CRegister registry;
    registry.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", "18");
    registry.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "ADD TO STARTUP", "0");
    registry.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Language", language.toStdString());

    RecordingMessageService messages;
    ShiftedClock clock;
    SetClockService(&clock);
    Road road;
    road.wall.start();
    app.installEventFilter(&road);

    WireProgram();
    AppHooks& hooks = appHooks();
    hooks.Notifier = [&, real = hooks.Notifier](int16_t index) {
        if (road.tickMs < 0) road.tickMs = road.lastTickMs;
        real(index);
    };
    hooks.PlayOrResume = [&, real = hooks.PlayOrResume](const std::string& path) {
        road.playStartMs = road.Now();
        real(path);
        road.queuedMs = road.Now();
        road.cpuAtQueued = CpuSeconds();
    };

    frmMain& main = Forms::frmMain();
    if (ProgramEnded()) {
        for (const Message& m : messages.shown) std::printf("message: %s\n", m.text.c_str());
        return 1;
    }
    QObject::connect(main.AudioPlayer, &AudioPlayer::EndPlay, [&] {
        road.endMs = road.Now();
        road.cpuAtEnd = CpuSeconds();
    });

    // Two seconds from now is Zuhr.
    const double zuhr = appState().TodayTimes[2];
    const QDateTime target(QDate::currentDate(), QTime(0, 0).addMSecs(qint64(zuhr * 86400000.0)));
    clock.offsetMs = QDateTime::currentDateTime().msecsTo(target) - 2000;
    std::printf("language %s, Zuhr at %s\n", qPrintable(language), qPrintable(target.time().toString()));

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        frmAzan* popup = Forms::Loaded<frmAzan>();
        if (!shot.isEmpty() && popup && popup->Topmost() && !popup->Timer1->isActive()) {
            const QRect area = popup->screen()->geometry();
            const QRect corner(area.right() - 320, area.bottom() - 220, 320, 220);
            popup->screen()->grabWindow(0, corner.x(), corner.y(), corner.width(), corner.height()).save(shot);
            std::printf("picture of the pop-up saved in %s\n", qPrintable(shot));
            shot.clear();
        }
        // exit, not quit: quit asks the windows first, and the main window only hides.
        if (road.endMs >= 0 || road.Now() > 600000) QCoreApplication::exit(0);
    });
    watch.start(300);
    app.exec();

    if (road.tickMs < 0 || road.queuedMs < 0) {
        std::printf("the athan was not announced\n");
        return 1;
    }
    std::printf("tick to pop-up shown:           %8.1f ms\n", road.shownMs - road.tickMs);
    std::printf("tick to pop-up first painted:   %8.1f ms\n", road.paintedMs - road.tickMs);
    std::printf("tick to playback asked:         %8.1f ms (the notifier's 2 s wait)\n", road.playStartMs - road.tickMs);
    std::printf("tick to first chunks queued:    %8.1f ms (opening the file and two 1 s chunks: %.1f ms)\n",
                road.queuedMs - road.tickMs, road.queuedMs - road.playStartMs);
    if (road.endMs >= 0) {
        const double playedS = (road.endMs - road.queuedMs) / 1000;
        const double cpu = road.cpuAtEnd - road.cpuAtQueued;
        std::printf("athan played for %.1f s; processor time meanwhile %.3f s = %.2f%% of one core\n", playedS, cpu,
                    100 * cpu / playedS);
    }
    std::printf("sound output: %s\n", main.AudioPlayer->OutputProblem().isEmpty()
                                         ? "device" : qPrintable(main.AudioPlayer->OutputProblem()));
    for (const Message& m : messages.shown) std::printf("message: %s\n", m.text.c_str());

    Forms::UnloadAll();
    ReleaseProgramLock();
    SetClockService(nullptr);
    return 0;
}
