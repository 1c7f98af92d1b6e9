// The year timetable export (without its seven-second minimum) and one update check against a small
// HTTP server on 127.0.0.1, on a program started offscreen from a copy of the program folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <filesystem>

#include "app/form_access.h"
#include "app/maker_addresses.h"
#include "app/settings_window.h"
#include "app/timetable_export.h"
#include "bench/bench_program.h"
#include "data/cregister.h"
#include "platform/connection_state.h"

namespace {

void ExportYear(benchmark::State& state) {
    const QString path = QString::fromStdString((std::filesystem::temp_directory_path() / "dunel-bench-times.txt").string());
    for (auto _ : state) dunel::ExportTimetableTo(path, 0);
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    std::filesystem::remove(path.toStdString());
}
BENCHMARK(ExportYear)->Unit(benchmark::kMillisecond);

void UpdateCheck(benchmark::State& state) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\n1.0.0\r\n");
                socket->disconnectFromHost();
            });
        }
    });
    dunel::CRegister().REGSaveSetting(dunel::HKEY_LOCAL_MACHINE, dunel::SettingsSection(), dunel::kUpdateServerSetting,
                                      "http://127.0.0.1:" + std::to_string(server.serverPort()));
    dunel::FakeConnectionState online(dunel::ConnectedState{true, dunel::connection_flags::kLan});
    dunel::TavorinMainForm& settings = dunel::Forms::TavorinMainForm();
    for (auto _ : state) {
        settings.Update();
        // The check goes on from the event loop; its end hides the progress bar.
        while (!settings.ProgressBar1->isHidden()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
}
BENCHMARK(UpdateCheck)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return dunel::bench::RunOnStartedProgram("export", argc, argv); }
