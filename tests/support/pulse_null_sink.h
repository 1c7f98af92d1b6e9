// A private sound server with one null sink, for the tests and measurements that play through the
// real sound device path. Needs the pulseaudio program; Ready() is false when it cannot be started,
// and the caller skips.
#pragma once

#include <QDir>
#include <QElapsedTimer>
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
    PulseNullSink() {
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
    ~PulseNullSink() { Stop(); }
    // Ends the server, as when the sound system goes away under a running program.
    void Stop() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(3000)) {
            server_.kill();
            server_.waitForFinished(3000);
        }
    }
    PulseNullSink(const PulseNullSink&) = delete;
    PulseNullSink& operator=(const PulseNullSink&) = delete;

    bool Ready() const { return ready_; }
    QString Why() const { return why_; }
    // The value for PULSE_SERVER that reaches this server.
    QString Address() const { return QStringLiteral("unix:") + socket_; }
    qint64 ProcessId() const { return server_.processId(); }

private:
    QTemporaryDir folder_;
    QString socket_;
    QProcess server_;
    bool ready_ = false;
    QString why_;
};

}  // namespace dunel::testing
