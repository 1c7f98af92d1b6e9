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
#include <sys/prctl.h>

namespace dunel::testing {

class PulseNullSink {
public:
    PulseNullSink() { StartServer(); }
    ~PulseNullSink() { Stop(); }
    // Ends the server, as when the sound system goes away under a running program.
    void Stop() {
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), Address());
        keepPlaying_.setProcessEnvironment(env);
        keepPlaying_.setStandardInputFile(QStringLiteral("/dev/zero"));
        keepPlaying_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        keepPlaying_.start(pacat, {QStringLiteral("--raw"), QStringLiteral("--latency-msec=100")});
        return keepPlaying_.waitForStarted(5000);
    }
    PulseNullSink(const PulseNullSink&) = delete;
    PulseNullSink& operator=(const PulseNullSink&) = delete;

    bool Ready() const { return ready_; }
    QString Why() const { return why_; }
    // The value for PULSE_SERVER that reaches this server.
    QString Address() const { return QStringLiteral("unix:") + socket_; }
    qint64 ProcessId() const { return server_.processId(); }

private:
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
    QString why_;
};

}  // namespace dunel::testing
