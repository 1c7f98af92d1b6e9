// Timed run of the athan's playback on the real sound device path: the delay from opening the file to
// the first chunk queued, and the processor time and wake-ups while a long recording plays, beside
// paplay playing the same file on the same sink in the same run. Plays into a private null sink when
// pulseaudio can be started, else into whatever output there is (or silence).
//
//   athan_playback [seconds]     length of the generated recording, 180 by default
//   athan_playback FILE          plays FILE instead (the shipped placeholder, a recording of your own)
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_player.h"
#include "tests/support/pulse_null_sink.h"
#include "tests/support/sound_fixtures.h"

namespace {

using namespace dunel;

// Processor seconds and wake-ups (voluntary context switches: a thread that slept and was woken) of this
// process, all threads, or of its children that have ended.
struct Usage {
    double cpu = 0;
    long wakeUps = 0;
};
Usage UsageOf(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return {usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            usage.ru_nvcsw};
}

// utime + stime of another process, in seconds.
double OtherCpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return (fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The main window's streaming: two one-second chunks at the start, one more per event.
struct Stream {
    AudioFile file;
    AudioPlayer player;
    qint64 chunk = 0;
    bool ended = false;
    double startMs = 0;  // of Begin: starting the player, which opens the device's stream

    Stream() {
        QObject::connect(&player, &AudioPlayer::EndArrayPlay, [this] { Feed(); });
        QObject::connect(&player, &AudioPlayer::RequestOnLoadArray, [this] { Feed(); });
        QObject::connect(&player, &AudioPlayer::EndPlay, [this] { ended = true; });
    }
    void Feed() {
        const QByteArray data = file.ReadChunk(chunk);
        if (data.size() > 1) player.Queue(data);
    }
    // Open to the first chunk queued.
    bool Begin(const QString& path) {
        file.Open(path);
        if (file.Status() != 0 || !file.Ready()) return false;
        if (!player.SetUp(file.SampleRate(), file.Channels())) return false;
        chunk = player.BufferSize(1000);
        QElapsedTimer start;
        start.start();
        player.Start();
        startMs = start.nsecsElapsed() / 1e6;
        Feed();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString given = argc > 1 && QFile::exists(QString::fromLocal8Bit(argv[1])) ? QString::fromLocal8Bit(argv[1]) : QString();
    int seconds = given.isEmpty() && argc > 1 ? std::max(1, atoi(argv[1])) : 180;

    testing::PulseNullSink server;
    if (server.Ready()) qputenv("PULSE_SERVER", server.Address().toUtf8());
    std::printf("output: %s\n", server.Ready() ? "private null sink" : "the desktop's sound server, or silence");

    QTemporaryDir folder;
    QString path = given;
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("athan.mp3"));
        if (!testing::WriteSound(path.toStdString(), testing::SoundKind::Mp3, 44100, 2, qint64(44100) * seconds)) {
            std::fprintf(stderr, "could not write the test recording\n");
            return 1;
        }
        std::printf("recording: %d s, mp3, 44100 Hz, stereo\n", seconds);
    } else {
        AudioFile file;
        file.Open(path);
        if (file.Status() != 0 || !file.Ready()) {
            std::fprintf(stderr, "cannot play %s\n", qPrintable(path));
            return 1;
        }
        seconds = int(file.TotalBytes() / file.BytesPerFrame() / file.SampleRate()) + 1;
        std::printf("recording: %s, about %d s, %d Hz, %d channels\n", qPrintable(path), seconds, file.SampleRate(), file.Channels());
    }

    // Open to the first chunk queued, on a fresh player each time.
    std::vector<double> delays;
    std::vector<double> starts;
    for (int i = 0; i < 20; ++i) {
        Stream stream;
        QElapsedTimer timer;
        timer.start();
        if (!stream.Begin(path)) return 1;
        delays.push_back(timer.nsecsElapsed() / 1e6);
        starts.push_back(stream.startMs);
        stream.player.Stop();
        app.processEvents();
    }
    std::sort(delays.begin(), delays.end());
    std::sort(starts.begin(), starts.end());
    std::printf("open to first chunk queued: median %.2f ms, min %.2f ms, max %.2f ms (20 runs);\n"
                "  of which starting the player (opening the device's stream): median %.2f ms\n",
                delays[delays.size() / 2], delays.front(), delays.back(), starts[starts.size() / 2]);

    // The whole recording, in real time.
    Stream stream;
    const Usage before = UsageOf(RUSAGE_SELF);
    const double serverBefore = OtherCpuSeconds(server.ProcessId());
    QElapsedTimer wall;
    wall.start();
    if (!stream.Begin(path)) return 1;
    stream.Feed();
    while (!stream.ended) app.processEvents(QEventLoop::WaitForMoreEvents);
    const double wallSeconds = wall.elapsed() / 1000.0;
    const Usage after = UsageOf(RUSAGE_SELF);
    const double cpu = after.cpu - before.cpu;
    const double serverCpu = OtherCpuSeconds(server.ProcessId()) - serverBefore;
    std::printf("played %.1f s of sound in %.1f s%s\n",
                stream.player.PlayedBytes() / double(stream.file.BytesPerFrame() * stream.file.SampleRate()), wallSeconds,
                stream.player.OutputProblem().isEmpty() ? "" : qPrintable(" (silent: " + stream.player.OutputProblem() + ")"));
    std::printf("processor time while playing: %.2f s = %.3f %% of one core (decoding, feeding, events); "
                "%.1f wake-ups a second (all threads)\n",
                cpu, 100 * cpu / wallSeconds, (after.wakeUps - before.wakeUps) / wallSeconds);
    if (server.Ready())
        std::printf("the sound server's own time: %.2f s = %.3f %% of one core\n", serverCpu, 100 * serverCpu / wallSeconds);

    // paplay of the same file on the same sink, after ours.
    const QString paplay = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (paplay.isEmpty()) return 0;
    QProcess other;
    const Usage childrenBefore = UsageOf(RUSAGE_CHILDREN);
    const double serverBeforeOther = OtherCpuSeconds(server.ProcessId());
    wall.restart();
    other.start(paplay, {path});
    if (!other.waitForFinished(seconds * 1000 + 60000) || other.exitCode() != 0) {
        std::printf("paplay failed: %s\n", qPrintable(QString::fromLocal8Bit(other.readAllStandardError())));
        return 0;
    }
    const double otherWall = wall.elapsed() / 1000.0;
    const Usage children = UsageOf(RUSAGE_CHILDREN);
    const double otherCpu = children.cpu - childrenBefore.cpu;
    const double serverOther = OtherCpuSeconds(server.ProcessId()) - serverBeforeOther;
    std::printf("paplay of the same file: %.1f s, %.2f s = %.3f %% of one core, %.1f wake-ups a second; "
                "the sound server meanwhile %.3f %%\n",
                otherWall, otherCpu, 100 * otherCpu / otherWall, (children.wakeUps - childrenBefore.wakeUps) / otherWall,
                100 * serverOther / otherWall);
    if (otherCpu > 0) std::printf("ours / paplay's processor time: %.2f\n", (cpu / wallSeconds) / (otherCpu / otherWall));
    return 0;
}
