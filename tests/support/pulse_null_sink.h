// A private sound server with one null sink, for the tests and measurements that play through the
// real sound device path. Needs the pulseaudio program; Ready() is false when it cannot be started,
// and the caller skips.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <signal.h>
#include <sys/prctl.h>

namespace dunel::testing {

class PulseNullSink {
public:
    PulseNullSink() { StartServer(); }
    ~PulseNullSink() { Stop(); }
    // Ends the server, as when the sound system goes away under a running program.
    void Stop() {
        Freeze(false);  // a stopped process would not hear the request to end
        EndProcess(keepPlaying_);
        EndProcess(server_);
    }
    // Kills the server without a word to its clients, as a crash does.
    void Kill() {
        EndProcess(keepPlaying_);
        if (server_.state() == QProcess::NotRunning) return;
        server_.kill();
        server_.waitForFinished(3000);
    }
    // A new server at the same address after a Stop or Kill; false when it did not come up.
    bool Restart() {
        Stop();
        QFile::remove(socket_);
        ready_ = false;
        StartServer();
        return ready_;
    }
    // Keeps the sink playing silence from a second client at a short latency, as a desktop's sound card
    // mostly runs: an idle null sink renders two seconds ahead, so that a new sound is heard, and its
    // drain ends, that much later. False when pacat is missing.
    bool KeepPlaying() {
        const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
        if (pacat.isEmpty() || !ready_) return false;
        keepPlaying_.setProcessEnvironment(ClientEnvironment());
        keepPlaying_.setStandardInputFile(QStringLiteral("/dev/zero"));
        keepPlaying_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        keepPlaying_.start(pacat, {QStringLiteral("--raw"), QStringLiteral("--latency-msec=100")});
        return keepPlaying_.waitForStarted(5000);
    }
    // Stops the server's process (SIGSTOP) or lets it go on (SIGCONT), as an overloaded or stuck server
    // that accepts connections and answers nothing.
    bool Freeze(bool on) {
        if (server_.state() == QProcess::NotRunning) {
            frozen_ = false;
            return !on;
        }
        if (frozen_ == on) return true;
        if (::kill(pid_t(server_.processId()), on ? SIGSTOP : SIGCONT) != 0) return false;
        frozen_ = on;
        return true;
    }
    // The streams that play on the server now (its sink inputs), or -1 when pactl cannot tell.
    int PlayingStreams() const {
        const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        if (pactl.isEmpty() || !ready_) return -1;
        QProcess list;
        list.setProcessEnvironment(ClientEnvironment());
        list.start(pactl, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!list.waitForFinished(5000) || list.exitStatus() != QProcess::NormalExit || list.exitCode() != 0) return -1;
        int streams = 0;
        for (const QByteArray& line : list.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) ++streams;
        return streams;
    }
    // Records what the null sink plays (its monitor) as raw 16-bit samples on the recorder's standard
    // output; true once the recording runs. Play at the sink's own rate (44.1 kHz stereo) for exact samples.
    bool RecordMonitor(QProcess& recorder, int rate, int channels) const {
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty() || !ready_) return false;
        recorder.setProcessEnvironment(ClientEnvironment());
        recorder.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        recorder.start(parec, {QStringLiteral("--device=dunel_null.monitor"), QStringLiteral("--raw"),
                               QStringLiteral("--format=s16ne"), QStringLiteral("--rate=%1").arg(rate),
                               QStringLiteral("--channels=%1").arg(channels), QStringLiteral("--latency-msec=20")});
        // Running once the first samples (the idle sink's silence) come.
        return recorder.waitForStarted(5000) && recorder.waitForReadyRead(5000);
    }
    PulseNullSink(const PulseNullSink&) = delete;
    PulseNullSink& operator=(const PulseNullSink&) = delete;

    bool Ready() const { return ready_; }
    QString Why() const { return why_; }
    // The value for PULSE_SERVER that reaches this server.
    QString Address() const { return QStringLiteral("unix:") + socket_; }
    qint64 ProcessId() const { return server_.processId(); }

private:
    QProcessEnvironment ClientEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), Address());
        return env;
    }

    static void EndProcess(QProcess& process) {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }

    void StartServer() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) {
            why_ = QStringLiteral("pulseaudio is not installed");
            return;
        }
        if (!folder_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        socket_ = folder_.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), folder_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("PULSE_SERVER"));
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The server goes with us if we die; and it leaves by itself once no one has used it for a while.
        server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=20"),
                                QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
                                QStringLiteral("--high-priority=no"), QStringLiteral("--disable-shm=yes"),
                                QStringLiteral("--log-level=error"), QStringLiteral("--log-target=stderr"),
                                QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=dunel_null"),
                                QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_});
        if (!server_.waitForStarted(5000)) {
            why_ = QStringLiteral("pulseaudio did not start");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socket_) && waited.elapsed() < 10000) {
            if (server_.waitForFinished(50)) {
                why_ = QStringLiteral("pulseaudio stopped at once");
                return;
            }
        }
        if (!QFileInfo::exists(socket_)) {
            why_ = QStringLiteral("pulseaudio made no socket");
            return;
        }
        ready_ = true;
    }

    QTemporaryDir folder_;
    QString socket_;
    QProcess server_;
    QProcess keepPlaying_;
    bool ready_ = false;
    bool frozen_ = false;
    QString why_;
};

}  // namespace dunel::testing
