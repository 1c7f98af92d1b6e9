// The update check against a small HTTP server on 127.0.0.1 inside the test.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QPushButton>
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

// Answers every request with one status and body (or the raw answer given), at once or a byte at a
// time, or never answers at all.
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
    QByteArray raw;        // the whole answer, status line and headers included, when not empty
    int trickleMs = 0;     // one byte every trickleMs milliseconds
    QStringList paths;

private:
    void Read(QTcpSocket* socket) {
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        paths << QString::fromLatin1(request.split(' ').value(1));
        if (silent) return;
        const QByteArray answer = !raw.isEmpty()
                                      ? raw
                                      : "HTTP/1.1 " + QByteArray::number(status) +
                                            " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                                            QByteArray::number(body.size() + missingBytes) +
                                            "\r\nConnection: close\r\n\r\n" + body;
        if (trickleMs <= 0) {
            socket->write(answer);
            socket->disconnectFromHost();
            return;
        }
        auto trickle = new QTimer(socket);
        QObject::connect(trickle, &QTimer::timeout, socket, [socket, answer, sent = qsizetype(0)]() mutable {
            if (sent < answer.size()) socket->write(answer.mid(sent++, 1));
            else socket->disconnectFromHost();
        });
        trickle->start(trickleMs);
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
        SetUpdateDeadlineMs(kUpdateDeadlineMs);
        ProgramTest::TearDown();
    }

    // Runs the check from the main window's menu and gives the one message it showed.
    std::string Check() {
        messages.shown.clear();
        Forms::frmMain().mnuUpdate_Click();
        WaitForTheEnd();
        EXPECT_EQ(messages.shown.size(), 1u);
        TavorinMainForm& settings = Forms::TavorinMainForm();
        EXPECT_FALSE(settings.lblInternetConnect->isVisibleTo(&settings));
        EXPECT_FALSE(settings.ProgressBar1->isVisibleTo(&settings));
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);  // the box with the Cancel is gone
        return messages.shown.empty() ? std::string() : messages.shown[0].text;
    }

    // The check goes on from the event loop; its end hides the progress bar.
    static void WaitForTheEnd() {
        TavorinMainForm& settings = Forms::TavorinMainForm();
        QElapsedTimer waited;
        waited.start();
        while (!settings.ProgressBar1->isHidden() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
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
    };
    for (const auto& c : cases) {
        server.status = c.status;
        server.body = c.body;
        EXPECT_EQ(Check(), c.message) << c.body.toStdString();
        EXPECT_EQ(Notice(), c.body.toStdString());
    }
    EXPECT_EQ(server.paths, QStringList(6, QStringLiteral("/update/update.txt")));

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

// The proxy variables of the machine running the tests stay out of them.
class ProxyVariables {
public:
    ProxyVariables() {
        for (const char* name : kNames) {
            if (qEnvironmentVariableIsSet(name)) kept_.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
    }
    ~ProxyVariables() {
        for (const char* name : kNames) qunsetenv(name);
        for (const auto& [name, value] : kept_) qputenv(name, value);
    }

private:
    static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                             "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
    std::vector<std::pair<const char*, QByteArray>> kept_;
};

// Whatever its body, an answer whose status is not 2xx (after any redirects) is a failed download: a
// server's error page and a proxy's are neither taken for the notice nor kept as it.
TEST_F(UpdateCheckTest, AnErrorPageIsAFailedDownload) {
    ProxyVariables proxyVariables;
    NoticeServer proxy;
    const QByteArray page = "<html><body>Sorry</body></html>\r\n";
    const struct {
        const char* name;
        NoticeServer& answering;
        int status;
        QByteArray raw;
    } cases[] = {
        {"the server's 404", server, 404, {}},
        {"the server's 500", server, 500, {}},
        {"a redirect that leads nowhere", server, 302, {}},
        {"the proxy's 407, the user's password refused", proxy, 0,
         "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"office\"\r\nContent-Length: " +
             QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page},
        {"the proxy's 502", proxy, 502, {}},
    };
    for (const auto& c : cases) {
        { std::ofstream(ProgramFile("Dat/update.txt")) << "1.0.0"; }
        c.answering.status = c.status;
        c.answering.body = page;
        c.answering.raw = c.raw;
        c.answering.paths.clear();
        if (&c.answering == &proxy) {
            // A name only the proxy knows: the answer can come from the proxy alone.
            qputenv("http_proxy", "http://bob:secret@" + proxy.Address().mid(7).toLatin1());
            SetRegistry(kUpdateServerSetting, "http://updates.dunel.test");
        } else {
            qunsetenv("http_proxy");
            SetRegistry(kUpdateServerSetting, server.Address().toStdString());
        }
        EXPECT_EQ(Check(), failed) << c.name;
        EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/update.txt"))) << c.name;
        EXPECT_FALSE(c.answering.paths.isEmpty()) << c.name;
        for (const QString& path : c.answering.paths)
            EXPECT_EQ(path, &c.answering == &proxy ? "http://updates.dunel.test/update/update.txt" : "/update/update.txt");
    }
}

TEST_F(UpdateCheckTest, WithoutAnAnswerTheOldNoticeIsGoneAndTheCheckSaysTryAgain) {
    EXPECT_EQ(UpdateDeadlineMs(), 20000);
    { std::ofstream(ProgramFile("Dat/update.txt")) << "1.0.0"; }
    // A server that never answers: the time-out, while the clock's timer keeps running.
    server.silent = true;
    SetUpdateDeadlineMs(150);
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

// One deadline for the whole check: a server that answers a byte at a time is cut there, however
// steadily it sends.
TEST_F(UpdateCheckTest, AServerThatTricklesItsAnswerIsCutAtTheDeadline) {
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 1005\r\n\r\n";
    const struct {
        const char* name;
        QByteArray answer;
    } cases[] = {
        {"the body", head + QByteArray(1000, '\n') + "2.0.0"},
        {"the headers", "HTTP/1.1 200 OK\r\n" + QByteArray(1000, 'X') + ": 1\r\nContent-Length: 5\r\n\r\n2.0.0"},
    };
    SetUpdateDeadlineMs(1000);
    server.trickleMs = 20;
    for (const auto& c : cases) {
        server.raw = c.answer;
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(Check(), failed) << c.name;
        EXPECT_LT(elapsed.elapsed(), 5000) << c.name;  // the whole answer would take 20 seconds
    }
}

// Headers beyond a small size are refused as they come, not read to their end.
TEST_F(UpdateCheckTest, HugeHeadersAreRefused) {
    QByteArray manyHeaders;
    for (int i = 0; i < 100'000; ++i) manyHeaders += "X-" + QByteArray::number(i) + ": 1\r\n";
    const struct {
        const char* name;
        QByteArray headers;
    } cases[] = {
        {"a header line of 2 MB", "X-Big: " + QByteArray(2 << 20, 'b') + "\r\n"},
        {"100,000 headers", manyHeaders},
    };
    for (const auto& c : cases) {
        server.raw = "HTTP/1.1 200 OK\r\n" + c.headers + "Content-Length: 5\r\nConnection: close\r\n\r\n2.0.0";
        EXPECT_EQ(Check(), failed) << c.name;
    }
    // Ordinary headers still pass: fifty of them, one of a few kilobytes.
    const QByteArray ordinary = manyHeaders.left(manyHeaders.indexOf("X-50:")) + "Set-Cookie: " + QByteArray(4000, 'c');
    server.raw = "HTTP/1.1 200 OK\r\n" + ordinary + "\r\nContent-Length: 5\r\n\r\n2.0.0";
    EXPECT_EQ(Check(), available);
    // A hundred header lines is the most, not one too many.
    server.raw = "HTTP/1.1 200 OK\r\n" + manyHeaders.left(manyHeaders.indexOf("X-99:")) + "Content-Length: 5\r\n\r\n2.0.0";
    EXPECT_EQ(Check(), available);
}

// The deadline is kept even while a timer's handler waits in a loop of its own (a modal window).
TEST_F(UpdateCheckTest, AWaitOpenedMeanwhileDoesNotHoldTheDeadlineBack) {
    server.silent = true;
    SetUpdateDeadlineMs(1000);
    QElapsedTimer elapsed;
    qint64 answeredAt = -1;
    QTimer::singleShot(100, [&] {
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (!messages.shown.empty() && answeredAt < 0) answeredAt = elapsed.elapsed();
            if (answeredAt >= 0 || elapsed.elapsed() > 4000) wait.quit();
        });
        poll.start(10);
        wait.exec();
    });
    elapsed.start();
    EXPECT_EQ(Check(), failed);
    if (answeredAt < 0) answeredAt = elapsed.elapsed();
    EXPECT_LT(answeredAt, 2500);
}

// While the server is asked, the box's Cancel ends the check without a word.
TEST_F(UpdateCheckTest, CancelEndsTheWaitAtOnce) {
    server.silent = true;
    SetUpdateDeadlineMs(20000);
    QTimer::singleShot(100, [] {
        if (fMessage* box = Forms::Loaded<fMessage>()) box->CmdCancel->click();
    });
    QElapsedTimer elapsed;
    elapsed.start();
    messages.shown.clear();
    Forms::frmMain().mnuUpdate_Click();
    WaitForTheEnd();
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    TavorinMainForm& settings = Forms::TavorinMainForm();
    EXPECT_FALSE(settings.lblInternetConnect->isVisibleTo(&settings));
    EXPECT_FALSE(settings.ProgressBar1->isVisibleTo(&settings));
}

// The stored address is a URL that the notice's path is joined to: a path of its own stays in front,
// while a query or a fragment belongs to no file of the server and is dropped.
TEST_F(UpdateCheckTest, TheNoticeIsAskedForUnderTheAddressesPath) {
    server.body = "1.0.0";
    const struct {
        const char* form;  // after the server's scheme, host and port
        const char* asks;
    } cases[] = {
        {"", "/update/update.txt"},
        {"/", "/update/update.txt"},
        {"/same", "/same/update/update.txt"},
        {"/same/", "/same/update/update.txt"},
        {"/same//", "/same/update/update.txt"},
        {"/same?x=1", "/same/update/update.txt"},
        {"/same/?x=1&y=2", "/same/update/update.txt"},
        {"/same#top", "/same/update/update.txt"},
        {"?x=1#top", "/update/update.txt"},
        {"/a%20b/c", "/a%20b/c/update/update.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        SetRegistry(kUpdateServerSetting, (server.Address() + QString::fromLatin1(c.form)).toStdString());
        server.paths.clear();
        EXPECT_EQ(Check(), current);
        EXPECT_EQ(server.paths, QStringList{QString::fromLatin1(c.asks)});
    }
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
