// The update check against a small HTTP server on 127.0.0.1 inside the test.
#include <QLabel>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "app/maker_addresses.h"
#include "app/tests/program_fixture.h"
#include "app/update_check.h"
#include "platform/connection_state.h"

namespace dunel {
namespace {

using testing::ProgramTest;

// Answers every request with one status and body, or never answers at all.
class NoticeServer : public QObject {
public:
    NoticeServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
            }
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    int status = 200;
    QByteArray body;
    bool silent = false;
    int missingBytes = 0;  // promised by the header but never sent: the transfer breaks off
    QStringList paths;

private:
    void Read(QTcpSocket* socket) {
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        paths << QString::fromLatin1(request.split(' ').value(1));
        if (silent) return;
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                            QByteArray::number(body.size() + missingBytes) + "\r\nConnection: close\r\n\r\n" + body;
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> requests_;
};

class UpdateCheckTest : public ProgramTest {
protected:
    UpdateCheckTest() { skipFolders = {"skin"}; }

    void SetUp() override {
        ProgramTest::SetUp();
        PrepareSetUpProgram();
        Start();
        SetRegistry(kUpdateServerSetting, server.Address().toStdString());
    }
    void TearDown() override {
        SetUpdateTimeoutMs(kUpdateTimeoutMs);
        ProgramTest::TearDown();
    }

    // Runs the check from the main window's menu and gives the one message it showed.
    std::string Check() {
        messages.shown.clear();
        Forms::frmMain().mnuUpdate_Click();
        EXPECT_EQ(messages.shown.size(), 1u);
        TavorinMainForm& settings = Forms::TavorinMainForm();
        EXPECT_FALSE(settings.lblInternetConnect->isVisibleTo(&settings));
        EXPECT_FALSE(settings.ProgressBar1->isVisibleTo(&settings));
        return messages.shown.empty() ? std::string() : messages.shown[0].text;
    }

    std::string Notice() const {
        std::ifstream in(ProgramFile("Dat/update.txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    FakeConnectionState connection{ConnectedState{true, connection_flags::kLan}};
    NoticeServer server;
    const std::string available = "Update Available.\r\nPlease download the latest version of Tavorin Prayer Time "
                                  "Software from its home page.";
    const std::string failed = "Please check your internet connection and try again.";
    const std::string current = "No software update available at this time.";
};

TEST_F(UpdateCheckTest, TheLastLineIsComparedAsExactText) {
    ASSERT_EQ(ProgramVersionText(), "1.0.0");
    const struct {
        int status;
        QByteArray body;
        const std::string& message;
    } cases[] = {
        {200, "1.0.0", current},
        {200, "0.9.0\r\n1.0.0\r\n", current},
        {200, "1.0.0\n2.0.0", available},
        {200, "1.00.0", available},
        {200, "", failed},
        {200, "1.0.0\r\n\r\n", failed},  // an empty last line counts
        {404, "<html><body>Not Found</body></html>", available},
        {500, "Internal error\r\n", available},
    };
    for (const auto& c : cases) {
        server.status = c.status;
        server.body = c.body;
        EXPECT_EQ(Check(), c.message) << c.body.toStdString();
        EXPECT_EQ(Notice(), c.body.toStdString());
    }
    EXPECT_EQ(server.paths, QStringList(8, QStringLiteral("/update/update.txt")));

    // A notice that cannot be kept in Dat (its name taken by a folder) still answers the check: the
    // answer is what was downloaded, not a missing connection.
    std::filesystem::remove(ProgramFile("Dat/update.txt"));
    std::filesystem::create_directories(ProgramFile("Dat/update.txt/kept"));
    server.status = 200;
    server.body = "0.9.0\r\n1.0.0";
    EXPECT_EQ(Check(), current);
    server.body = "2.0.0";
    EXPECT_EQ(Check(), available);
}

TEST_F(UpdateCheckTest, WithoutAnAnswerTheOldNoticeIsGoneAndTheCheckSaysTryAgain) {
    { std::ofstream(ProgramFile("Dat/update.txt")) << "1.0.0"; }
    // A server that never answers: the time-out, while the clock's timer keeps running.
    server.silent = true;
    SetUpdateTimeoutMs(150);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    EXPECT_EQ(Check(), failed);
    EXPECT_GT(ticks, 3);
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/update.txt")));

    // An answer larger than a megabyte counts as a failed download.
    server.silent = false;
    server.body = QByteArray(kLargestUpdateNotice + 10, 'x') + "\n1.0.0";
    EXPECT_EQ(Check(), failed);

    // A notice cut off in the middle is no answer either, whatever its last line says.
    server.body = "0.9.0\r\n1.0.0";
    server.missingBytes = 100;
    EXPECT_EQ(Check(), failed);
    server.missingBytes = 0;

    // Nobody listens on the port.
    SetRegistry(kUpdateServerSetting, "http://127.0.0.1:1");
    EXPECT_EQ(Check(), failed);
}

TEST_F(UpdateCheckTest, OfflineOrWithoutAnAddressNothingIsFetched) {
    connection.state = ConnectedState{false, connection_flags::kOffline};
    EXPECT_EQ(Check(), "No internet connection.");

    connection.state = ConnectedState{true, connection_flags::kLan};
    for (const char* address : {"", "ftp://127.0.0.1/", "file:///etc"}) {
        SetRegistry(kUpdateServerSetting, address);
        EXPECT_NE(Check().find("No update address is set"), std::string::npos) << address;
    }
    EXPECT_TRUE(server.paths.isEmpty());
}

// Sees what the settings window shows each time the check asks for the connection state.
class WatchingConnection : public ConnectionStateService {
public:
    ConnectedState Query() const override {
        const TavorinMainForm& settings = Forms::TavorinMainForm();
        seen.emplace_back(settings.lblInternetConnect->text().toStdString(), settings.ProgressBar1->value());
        return ConnectedState{true, connection_flags::kLan};
    }
    mutable std::vector<std::pair<std::string, int>> seen;
};

TEST_F(UpdateCheckTest, EveryConnectionStepShowsOnTheLabelAndTheBar) {
    server.body = "1.0.0";
    WatchingConnection watching;
    SetConnectionStateService(&watching);
    EXPECT_EQ(Check(), current);
    SetConnectionStateService(&connection);
    const std::vector<std::pair<std::string, int>> steps = {
        {"Checking for Lan Connection...", 2},          {"Checking for Modem Connection...", 3},
        {"Checking for Connection Via Proxy...", 4},    {"Checking for Any Internet Connection...", 5},
        {"Checking if RAS is installed...", 6},         {"Checking connection type", 7}};
    EXPECT_EQ(watching.seen, steps);
}

TEST(LastNoticeLine, LinesEndWithCrLfOrEither) {
    const struct {
        QByteArray notice;
        QString last;
    } cases[] = {
        {"", ""},           {"1.0.0", "1.0.0"},   {"1.0.0\r\n", "1.0.0"}, {"a\r1.0.0\r", "1.0.0"},
        {"a\n\n", ""},      {"\r\n", ""},         {"a\r\nb", "b"},        {"x\xd9\x85", QString::fromUtf8("x\xd9\x85")},
    };
    for (const auto& c : cases) EXPECT_EQ(LastNoticeLine(c.notice), c.last) << c.notice.toStdString();
}

}  // namespace
}  // namespace dunel
