// The update check's download against servers on 127.0.0.1 made by the test: plain ones that send
// whatever a case gives them (the answers web servers send and broken ones), a TLS one with a
// certificate authority of the test's own, a proxy that allows tunnels only to port 443, and an office
// proxy that tunnels, may speak TLS itself and may want Digest.
#include "platform/http_transfer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <map>
#include <sys/socket.h>

namespace dunel {
namespace {

using Outcome = HttpTransferResult::Outcome;

// Runs one transfer to its end with the event loop, as the program does.
HttpTransferResult Fetch(const QUrl& url, const HttpTransferLimits& limits = {}) {
    // Runs a nested event loop until finished, then reads Result, so callers get a finished
    // transfer just as the program would.
    HttpTransfer transfer;
    QEventLoop loop;
    QObject::connect(&transfer, &HttpTransfer::finished, &loop, &QEventLoop::quit);
    transfer.Start(url, limits);
    loop.exec();
    return transfer.Result();
}

// The proxy variables of the machine running the tests stay out of them.
class Environment {
public:
    // Saves each proxy variable that is set, then unsets all of them, so the tests start with no
    // proxy whatever the machine has.
    Environment() {
        for (const char* name : kNames) {
            if (qEnvironmentVariableIsSet(name)) kept_[name] = qgetenv(name);
            qunsetenv(name);
        }
    }
    // Unsetting every name first removes any variable a test set and left behind. Only the values
    // saved at the start are then put back.
    ~Environment() {
        for (const char* name : kNames) qunsetenv(name);
        for (const auto& [name, value] : kept_) qputenv(name.c_str(), value);
    }
    // Lower- and upper-case spellings are both listed, since the tests below show either spelling
    // being honoured.
    static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                             "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

private:
    std::map<std::string, QByteArray> kept_;
};

// Hands each accepted connection's descriptor on.
class Listener : public QTcpServer {
public:
    // Must be set before any connection arrives: calling an empty std::function throws. Both
    // servers below set it in their constructors, before the event loop runs.
    std::function<void(qintptr)> accepted;

protected:
    // Only the descriptor is passed on, so QTcpServer builds no socket of its own. The receiver
    // can then wrap the descriptor in a QSslSocket before any byte is read.
    void incomingConnection(qintptr descriptor) override { accepted(descriptor); }
};

// Sends the answer kept for the requested path, then closes; another path gets no answer at all.
// With a certificate it speaks TLS, and closes with or without TLS's close notice.
class RawServer {
public:
    // An empty certificate means plain TCP. Otherwise each connection is a TLS server socket using
    // the PEM certificate and key passed in.
    explicit RawServer(const QString& certificate = {}, const QString& key = {}) {
        server_.listen(QHostAddress::LocalHost);
        server_.accepted = [this, certificate, key](qintptr descriptor) {
            if (certificate.isEmpty()) {
                auto* plain = new QTcpSocket(&server_);
                plain->setSocketDescriptor(descriptor);
                QObject::connect(plain, &QTcpSocket::readyRead, plain, [this, plain] { Read(plain); });
                return;
            }
            auto* tls = new QSslSocket(&server_);
            tls->setSocketDescriptor(descriptor);
            tls->setLocalCertificate(QSslCertificate(certificate.toLatin1()));
            // The key is parsed as an elliptic-curve key because TestCertificates makes only such
            // keys.
            tls->setPrivateKey(QSslKey(key.toLatin1(), QSsl::Ec));
            QObject::connect(tls, &QSslSocket::readyRead, tls, [this, tls] { Read(tls); });
            // readyRead is connected before the handshake starts, and on a QSslSocket it delivers
            // decrypted data, so Read sees plain HTTP in both modes.
            tls->startServerEncryption();
        };
    }
    // The scheme follows `secure`, not the certificate, so a TLS server must also have secure set
    // to give https addresses. `host` allows other names for the same port.
    QUrl Url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const {
        const bool tls = secure;
        return QUrl(QStringLiteral("%1://%2:%3%4").arg(tls ? "https" : "http", host).arg(server_.serverPort()).arg(path));
    }
    quint16 Port() const { return server_.serverPort(); }

    QHash<QByteArray, QByteArray> answers;
    QList<QByteArray> requests;
    // Decides the scheme of the addresses Url gives.
    bool secure = false;
    bool closeNotice = true;  // TLS only
    // 0 sends the whole answer at once.
    int trickleMs = 0;        // one byte every trickleMs milliseconds

private:
    void Read(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        requests << request;
        const QByteArray path = request.split(' ').value(1);
        if (!answers.contains(path)) return;
        // Trickling sends one byte per timer tick and never closes the connection. The timer is a
        // child of the socket, so it dies with the socket.
        if (trickleMs > 0) {
            auto* trickle = new QTimer(socket);
            // The lambda keeps its own copy of the answer and a count of bytes sent. Once
            // everything is sent, later ticks do nothing.
            QObject::connect(trickle, &QTimer::timeout, socket, [socket, answer = answers.value(path), sent = 0]() mutable {
                if (sent < answer.size()) socket->write(answer.mid(sent++, 1));
            });
            trickle->start(trickleMs);
            return;
        }
        socket->write(answers.value(path));
        auto* tls = qobject_cast<QSslSocket*>(socket);
        // A plain socket, or a TLS one keeping the close notice, closes in order. Under TLS that
        // orderly close carries the close notice.
        if (!tls || closeNotice) {
            socket->disconnectFromHost();
            return;
        }
        // Cut the connection under TLS once the answer is out, as a meddler on the way would.
        QObject::connect(tls, &QSslSocket::encryptedBytesWritten, tls, [tls] {
            // Waits until both the plain and the encrypted buffers are empty, then shuts the
            // descriptor down at the system level, behind QSslSocket. The answer arrives complete
            // but no close notice follows it.
            if (tls->encryptedBytesToWrite() == 0 && tls->bytesToWrite() == 0) {
                tls->flush();
                ::shutdown(static_cast<int>(tls->socketDescriptor()), SHUT_RDWR);
            }
        });
    }

    Listener server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

TEST(HttpTransfer, AnswersAsWebServersSendThemAndBrokenOnes) {
    Environment environment;
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    QByteArray hundredHeaders;
    // Builds exactly 100 header lines, "X-0: 1" to "X-99: 1". The status line is not counted, so
    // one more line makes 101.
    for (int i = 0; i < 100; ++i) hundredHeaders += "X-" + QByteArray::number(i) + ": 1\r\n";
    const struct {
        const char* name;
        QByteArray answer;
        Outcome outcome;
        int status;
        QByteArray body;
    } cases[] = {
        {"a length", ok + "Content-Length: 5\r\n\r\n1.0.0", Outcome::Answered, 200, "1.0.0"},
        {"chunks, an extension and a trailer",
         ok + "Transfer-Encoding: chunked\r\n\r\n4;x=y\r\n1.0.\r\n1\r\n0\r\n0\r\nExpires: 0\r\n\r\n", Outcome::Answered,
         200, "1.0.0"},
        {"the close as the end", ok + "\r\n1.0.0\r\n", Outcome::Answered, 200, "1.0.0\r\n"},
        {"HTTP/1.0, the close as the end", "HTTP/1.0 200 OK\r\n\r\n1.0.0", Outcome::Answered, 200, "1.0.0"},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\n7",
         Outcome::Answered, 200, "7"},
        {"an error page", "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", Outcome::Answered, 404, "gone"},
        {"exactly 100 header lines", ok + hundredHeaders + "\r\n1.0.0", Outcome::Answered, 200, "1.0.0"},
        {"a folded header line", ok + "X-A: 1\r\n  2\r\nContent-Length: 5\r\n\r\n1.0.0", Outcome::Answered, 200, "1.0.0"},
        {"101 header lines", ok + hundredHeaders + "X-Last: 1\r\n\r\n1.0.0", Outcome::TooLarge, 0, ""},
        {"headers past 32 kB in 40 lines", ok + QByteArray(40, 'x').replace("x", "X-Long: " + QByteArray(1000, 'v') + "\r\n") +
         "\r\n1.0.0", Outcome::TooLarge, 0, ""},
        {"a length never reached", ok + "Content-Length: 9\r\n\r\n1.0.0", Outcome::Failed, 0, ""},
        {"chunks cut off", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\n1.0.0\r\n", Outcome::Failed, 0, ""},
        {"a chunk size that is no number", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", Outcome::Failed, 0, ""},
        {"a chunk longer than its size", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\n1.0.0XX\r\n0\r\n\r\n",
         Outcome::Failed, 0, ""},
        {"a chunk size 0x2", ok + "Transfer-Encoding: chunked\r\n\r\n0x2\r\nab\r\n0\r\n\r\n", Outcome::Failed, 0, ""},
        {"a chunk size +2", ok + "Transfer-Encoding: chunked\r\n\r\n+2\r\nab\r\n0\r\n\r\n", Outcome::Failed, 0, ""},
        {"a chunk size -0", ok + "Transfer-Encoding: chunked\r\n\r\n-0\r\n\r\n", Outcome::Failed, 0, ""},
        {"two lengths", ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n1.0.0", Outcome::Failed, 0, ""},
        {"a coding we did not ask for", ok + "Transfer-Encoding: gzip\r\n\r\nxx", Outcome::Failed, 0, ""},
        {"no status line", "1.0.0\r\n", Outcome::Failed, 0, ""},
        {"a body past the limit", ok + "Content-Length: 2000\r\n\r\n", Outcome::TooLarge, 0, ""},
        {"chunks past the limit", ok + "Transfer-Encoding: chunked\r\n\r\n400\r\n" + QByteArray(1024, 'x') + "\r\n401\r\nxx",
         Outcome::TooLarge, 0, ""},
        {"the close past the limit", ok + "\r\n" + QByteArray(1025, 'x'), Outcome::TooLarge, 0, ""},
    };
    // The cases here are those of the HttpGet test plus more. For example, "headers past 32 kB"
    // has 40 lines of 8 + 1000 + 2 = 1010 bytes each, 40400 in all, which is far under 100 lines
    // but over 32768 bytes, so it is the size cap that trips. Chunk sizes such as "0x2", "+2" and
    // "-0" must fail: only bare hex digits count.
    HttpTransferLimits limits;
    limits.largestBody = 1024;
    for (const auto& c : cases) {
        // A new server each round keeps ports and recorded requests apart.
        RawServer server;
        server.answers["/notice"] = c.answer;
        const HttpTransferResult got = Fetch(server.Url(QStringLiteral("/notice")), limits);
        EXPECT_EQ(got.outcome, c.outcome) << c.name;
        if (c.outcome == Outcome::Answered) {
            EXPECT_EQ(got.status, c.status) << c.name;
        }
        // Every case that does not end Answered must leave the body empty.
        EXPECT_EQ(got.body, c.body) << c.name;
        ASSERT_EQ(server.requests.size(), 1) << c.name;
        EXPECT_TRUE(server.requests[0].startsWith("GET /notice HTTP/1.1\r\nHost: 127.0.0.1:")) << c.name;
    }
}

// Headers of megabytes are refused as they come, whether in one line or in many.
TEST(HttpTransfer, HugeHeadersAreRefused) {
    Environment environment;
    // 100,000 short lines build several megabytes of headers from many lines, next to a single 2
    // MiB line (2 << 20 = 2,097,152 bytes).
    QByteArray manyHeaders;
    for (int i = 0; i < 100'000; ++i) manyHeaders += "X-" + QByteArray::number(i) + ": 1\r\n";
    for (const QByteArray& headers : {"X-Big: " + QByteArray(2 << 20, 'b') + "\r\n", manyHeaders}) {
        RawServer server;
        server.answers["/n"] = "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: 5\r\n\r\n2.0.0";
        const HttpTransferResult got = Fetch(server.Url(QStringLiteral("/n")));
        // Any outcome but Answered passes. The header size is printed so a failure shows which of
        // the two answers caused it.
        EXPECT_NE(got.outcome, Outcome::Answered) << headers.size();
        EXPECT_TRUE(got.body.isEmpty());
    }
}

TEST(HttpTransfer, RedirectsAreFollowedAFewTimesNeverFromHttpsToHttp) {
    Environment environment;
    RawServer server;
    server.answers["/old"] = "HTTP/1.1 301 Moved\r\nLocation: /new?v=1\r\nContent-Length: 0\r\n\r\n";
    server.answers["/new?v=1"] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0.0";
    server.answers["/loop"] = "HTTP/1.1 302 Found\r\nLocation: " + server.Url(QStringLiteral("/loop")).toEncoded() +
                              "\r\n\r\n";
    server.answers["/ftp"] = "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/notice\r\n\r\n";

    HttpTransferResult got = Fetch(server.Url(QStringLiteral("/old")));
    EXPECT_EQ(got.outcome, Outcome::Answered);
    EXPECT_EQ(got.body, "1.0.0");
    EXPECT_EQ(server.requests.size(), 2);

    server.requests.clear();
    EXPECT_EQ(Fetch(server.Url(QStringLiteral("/loop"))).outcome, Outcome::Failed);
    EXPECT_EQ(server.requests.size(), HttpTransferLimits{}.mostRedirects + 1);
    EXPECT_EQ(Fetch(server.Url(QStringLiteral("/ftp"))).outcome, Outcome::Failed);
}

TEST(HttpTransfer, TheDeadlineAndACancelEndTheWaitForASilentServer) {
    Environment environment;
    // Default limits: 20 s and 1 MiB (1,048,576 bytes).
    EXPECT_EQ(HttpTransferLimits{}.deadlineMs, 20000);
    EXPECT_EQ(HttpTransferLimits{}.largestBody, 1024 * 1024);
    RawServer server;
    HttpTransferLimits limits;
    // A deadline of 0 against the unanswered /x must end as TimedOut.
    limits.deadlineMs = 0;
    EXPECT_EQ(Fetch(server.Url(QStringLiteral("/x")), limits).outcome, Outcome::TimedOut);
    EXPECT_EQ(Fetch(QUrl(QStringLiteral("file:///etc/hostname"))).outcome, Outcome::Failed);

    // The deadline holds however steadily a server sends, and the event loop runs meanwhile.
    limits.deadlineMs = 300;
    // The head is 17 + 22 + 2 = 41 bytes, plus 1000 body bytes. At one byte per 10 ms the answer
    // takes about 10.4 s, so the 300 ms deadline has to cut in while the body is still arriving.
    server.answers["/slow"] = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(1000, '\n');
    server.trickleMs = 10;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    // The tick timer runs in this thread, so it only counts while Fetch's event loop keeps
    // turning.
    EXPECT_EQ(Fetch(server.Url(QStringLiteral("/slow")), limits).outcome, Outcome::TimedOut);
    // Well under the 10.4 s the answer would need, so the deadline counted from the start and not
    // from the last byte received.
    EXPECT_LT(elapsed.elapsed(), 3000);
    // About 30 ticks would fit in 300 ms. More than 5 shows that events were handled during the
    // transfer.
    EXPECT_GT(ticks, 5);

    // Cancel ends it at once, and `finished` still comes, once.
    HttpTransfer transfer;
    // Counts finished signals, so a second emission after Cancel would show.
    int finished = 0;
    QObject::connect(&transfer, &HttpTransfer::finished, [&] { ++finished; });
    limits.deadlineMs = 60'000;
    transfer.Start(server.Url(QStringLiteral("/x")), limits);
    // /x is never answered, so after 50 ms the transfer is still waiting and only Cancel can end
    // it.
    QTimer::singleShot(50, [&] { transfer.Cancel(); });
    elapsed.restart();
    while (finished == 0 && elapsed.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The loop above waits for finished for at most 5 s. Finishing within 1 s shows that Cancel
    // does not wait out the 60 s deadline.
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_EQ(transfer.Result().outcome, Outcome::Cancelled);
    // One more pass delivers any finished signal still queued, so the count of exactly 1 is
    // checked after everything has arrived.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(transfer.Running());
}

// A transfer dropped while it runs takes its connection with it and reports nothing.
TEST(HttpTransfer, DroppingARunningTransferEndsItQuietly) {
    Environment environment;
    RawServer server;
    // Round n runs events for n milliseconds before the drop, so the transfer is destroyed at
    // different points of connecting and waiting.
    for (int round = 0; round < 20; ++round) {
        auto transfer = std::make_unique<HttpTransfer>();
        bool finished = false;
        QObject::connect(transfer.get(), &HttpTransfer::finished, [&] { finished = true; });
        transfer->Start(server.Url(QStringLiteral("/x")));
        QCoreApplication::processEvents(QEventLoop::AllEvents, round);
        // Destroying the object mid-transfer must emit nothing. The processEvents call after it
        // delivers anything that was queued, so the check below would see it.
        transfer.reset();
        QCoreApplication::processEvents();
        EXPECT_FALSE(finished);
    }
}

TEST(HttpTransfer, NamesLookedUpWithoutBlockingTheProgramsEnd) {
    // A lookup that never answers is left to libcurl's resolver thread on a Cancel or at the end.
    EXPECT_TRUE(HttpTransferLibraryText().contains(QStringLiteral("AsynchDNS"))) << HttpTransferLibraryText().toStdString();
}

// A certificate authority of the test's own, and certificates it signed or not; elliptic-curve keys, made
// in milliseconds where RSA keys take a second or more.
class TestCertificates {
public:
    TestCertificates() {
        ok = Run(QStringList{"req", "-x509"} + NewKey("ca") + QStringList{"-days", "2", "-subj", "/CN=Dunel test authority"}) &&
             Issue("good", "IP:127.0.0.1") && Issue("wrong", "DNS:elsewhere.example") &&
             Run(QStringList{"req", "-x509"} + NewKey("self") +
                 QStringList{"-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    bool ok = false;

private:
    // Writes the subjectAltName into an extension file, makes a key and a signing request, then
    // has the authority sign it. -CAcreateserial makes the serial file in the same directory.
    bool Issue(const QString& name, const QString& altName) {
        QFile extensions(Path(name + ".ext"));
        if (!extensions.open(QIODevice::WriteOnly)) return false;
        extensions.write("subjectAltName=" + altName.toLatin1() + "\n");
        extensions.close();
        return Run(QStringList{"req"} + NewKey(name, ".csr") + QStringList{"-subj", "/CN=" + name}) &&
               Run({"x509", "-req", "-in", Path(name + ".csr"), "-CA", Path("ca.pem"), "-CAkey", Path("ca.key"),
                    "-CAcreateserial", "-out", Path(name + ".pem"), "-days", "2", "-extfile", Path(name + ".ext")});
    }
    // A new key `name`.key and its request or certificate `name``made`.
    QStringList NewKey(const QString& name, const QString& made = QStringLiteral(".pem")) const {
        // -nodes leaves the key without a passphrase, so RawServer can load it with QSslKey as it
        // is.
        return {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", Path(name + ".key"),
                "-out", Path(name + made)};
    }
    // Fails if openssl cannot start, runs past 30 s, crashes or exits with a nonzero code. Every
    // one of these leaves ok false, and the tests then stop at their ASSERT.
    static bool Run(const QStringList& arguments) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    }
    // The constructor body runs after dir_ is built, so Path works in it. The directory and files
    // are removed when the object is destroyed.
    QTemporaryDir dir_;
};

// Made once for the test program.
const TestCertificates& Certificates() {
    // The static is built on the first call and shared by every TLS test, so openssl runs only
    // once per test program.
    static const TestCertificates certificates;
    return certificates;
}

QString FileText(const QString& path) {
    QFile file(path);
    // Gives an empty string if the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

TEST(HttpTransfer, TlsWithTheTestsOwnAuthority) {
    Environment environment;
    const TestCertificates& certificates = Certificates();
    ASSERT_TRUE(certificates.ok);
    HttpTransferLimits limits;
    // Only the test's own authority is given as trusted, so "self" fails however well it names the
    // host.
    limits.trustedCertificates = certificates.Path(QStringLiteral("ca.pem"));
    const QByteArray byClose = "HTTP/1.1 200 OK\r\n\r\n1.0.0";
    const QByteArray byLength = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0.0";
    const struct {
        const char* name;
        const char* certificate;
        QByteArray answer;
        bool closeNotice;
        Outcome outcome;
    } cases[] = {
        {"a good certificate, the close as the end", "good", byClose, true, Outcome::Answered},
        {"a good certificate, a length", "good", byLength, true, Outcome::Answered},
        {"a length, the connection cut after it", "good", byLength, false, Outcome::Answered},
        {"the close as the end without the close notice", "good", byClose, false, Outcome::Failed},
        {"HTTP/1.0 without the close notice", "good", "HTTP/1.0 200 OK\r\n\r\n1.0.0", false, Outcome::Failed},
        {"another host's certificate", "wrong", byLength, true, Outcome::Failed},
        {"a self-signed certificate", "self", byLength, true, Outcome::Failed},
    };
    // Without a length, the end of a TLS answer is believed only with the close notice. A length
    // shows the body is whole even when the connection is then cut. The certificate cases must
    // fail for host name or trust.
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.certificate);
        QFile certificate(certificates.Path(name + ".pem"));
        QFile key(certificates.Path(name + ".key"));
        ASSERT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        // The server gets that case's certificate and key.
        RawServer server(QString::fromLatin1(certificate.readAll()), QString::fromLatin1(key.readAll()));
        server.secure = true;
        server.closeNotice = c.closeNotice;
        server.answers["/n"] = c.answer;
        const HttpTransferResult got = Fetch(server.Url(QStringLiteral("/n")), limits);
        EXPECT_EQ(got.outcome, c.outcome) << c.name << ": " << got.error.toStdString();
        // A failed case must return no body, even when the body arrived before the missing close
        // notice.
        EXPECT_EQ(got.body, c.outcome == Outcome::Answered ? QByteArray("1.0.0") : QByteArray()) << c.name;
    }

    // From https a redirect to http is refused, also by way of an http address that redirects again.
    QFile certificate(certificates.Path(QStringLiteral("good.pem")));
    QFile key(certificates.Path(QStringLiteral("good.key")));
    ASSERT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    RawServer secure(QString::fromLatin1(certificate.readAll()), QString::fromLatin1(key.readAll()));
    secure.secure = true;
    RawServer plain;
    plain.answers["/n"] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n2.0.0";
    // plain /up leads to secure /down, which leads to plain /n. Secure /down on its own leads
    // straight to plain /n.
    plain.answers["/up"] = "HTTP/1.1 301 Moved\r\nLocation: " + secure.Url(QStringLiteral("/down")).toEncoded() +
                           "\r\nContent-Length: 0\r\n\r\n";
    secure.answers["/down"] = "HTTP/1.1 301 Moved\r\nLocation: " + plain.Url(QStringLiteral("/n")).toEncoded() +
                              "\r\nContent-Length: 0\r\n\r\n";
    secure.answers["/n"] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0.0";
    plain.answers["/secure"] = "HTTP/1.1 302 Found\r\nLocation: " + secure.Url(QStringLiteral("/n")).toEncoded() +
                               "\r\nContent-Length: 0\r\n\r\n";
    // http to https is allowed: this Fetch ends with the secure server's body.
    EXPECT_EQ(Fetch(plain.Url(QStringLiteral("/secure")), limits).body, "1.0.0");  // up to https is fine
    secure.requests.clear();
    plain.requests.clear();
    EXPECT_EQ(Fetch(secure.Url(QStringLiteral("/down")), limits).outcome, Outcome::Failed);
    EXPECT_EQ(Fetch(plain.Url(QStringLiteral("/up")), limits).outcome, Outcome::Failed);
    // Two requests reach the secure server, one /down from each Fetch, and neither redirect to
    // plain /n is followed.
    EXPECT_EQ(secure.requests.size(), 2);
    // The plain server sees only /up, which proves the second hop back to http was never
    // requested.
    EXPECT_TRUE(plain.requests.size() == 1 && plain.requests[0].startsWith("GET /up ")) << plain.requests.size();
}

// A proxy as offices run them: tunnels (CONNECT) only to port 443, plain http asked for in absolute form.
class Proxy {
public:
    // Only the request line is recorded. A CONNECT not to port 443 gets 403. A CONNECT to port 443
    // gets no reply at all. A plain request gets the 9-byte body "by proxy\n". Every connection is
    // then closed.
    Proxy() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray& request = pending_[socket];
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n")) return;
                    requests << request.left(request.indexOf("\r\n"));
                    const bool tunnel = request.startsWith("CONNECT ");
                    if (tunnel && !request.split(' ').value(1).endsWith(":443"))
                        socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
                    else if (!tunnel)
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\nby proxy\n");
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // The address is in the form the proxy variables hold.
    QByteArray Address() const { return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()); }
    QList<QByteArray> requests;

private:
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

TEST(HttpTransfer, ThroughTheDesktopsProxy) {
    Environment environment;
    RawServer server;
    server.answers["/n"] = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\ndirect\n";
    // A name only the proxy knows: the program reaches it through the proxy alone.
    const QUrl proxied(QStringLiteral("http://updates.dunel.test:%1/n").arg(server.Port()));
    // Goes to the real server, for the exemption checks.
    const QUrl local = server.Url(QStringLiteral("/n"));
    for (const char* variable : {"http_proxy", "HTTP_PROXY", "all_proxy"}) {
        SCOPED_TRACE(variable);
        Proxy proxy;
        // Each variable is tried alone: the loop unsets it at the end of its round.
        qputenv(variable, proxy.Address());
        const HttpTransferResult got = Fetch(proxied);
        EXPECT_EQ(got.outcome, Outcome::Answered) << got.error.toStdString();
        EXPECT_EQ(got.body, "by proxy\n");
        // A request to a proxy names the full address in its request line, and exactly one such
        // request arrives.
        EXPECT_EQ(proxy.requests, QList<QByteArray>{"GET " + proxied.toEncoded() + " HTTP/1.1"});

        // The host exempted, in either case of the name: straight to the server.
        for (const char* exempt : {"no_proxy", "NO_PROXY"}) {
            qputenv(exempt, "localhost,127.0.0.1");
            EXPECT_EQ(Fetch(local).body, "direct\n") << exempt;
            qunsetenv(exempt);
        }
        EXPECT_EQ(proxy.requests.size(), 1);
        qunsetenv(variable);
    }
    // 3 proxy variables times 2 exemption spellings give 6 direct requests. No proxied request
    // reaches the server itself.
    EXPECT_EQ(server.requests.size(), 6);

    // https goes through its own variable's proxy, by a tunnel (refused here: not port 443).
    const QUrl secure(QStringLiteral("https://updates.dunel.test:%1/n").arg(server.Port()));
    for (const char* variable : {"https_proxy", "HTTPS_PROXY"}) {
        SCOPED_TRACE(variable);
        Proxy proxy;
        Proxy plainProxy;
        qputenv(variable, proxy.Address());
        // http_proxy is set too, to show that https does not fall back to it.
        qputenv("http_proxy", plainProxy.Address());
        EXPECT_EQ(Fetch(secure).outcome, Outcome::Failed);
        // The tunnel names the host and port from the address, and the proxy refuses it because
        // the port is not 443.
        EXPECT_EQ(proxy.requests, QList<QByteArray>{"CONNECT updates.dunel.test:" + QByteArray::number(server.Port()) + " HTTP/1.1"});
        EXPECT_TRUE(plainProxy.requests.isEmpty());
        qunsetenv(variable);
        qunsetenv("http_proxy");
    }
}


// Splits on '\n' and trims the value, which also drops the '\r'. Names match case-insensitively,
// and the first match wins. Without a match it gives an empty array, as it does for the request
// line.
QByteArray HeaderValue(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower()) return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The parameters of a Digest answer: name=value or name="value", separated by commas.
QHash<QByteArray, QByteArray> DigestParameters(const QByteArray& text) {
    // For example, `username="bob", nc=00000001` gives username→bob and nc→00000001. Names are
    // lowercased and quoted values are taken as they stand. A quote with no closing quote, or no
    // '=', ends the parse with whatever was read so far.
    QHash<QByteArray, QByteArray> parameters;
    qsizetype at = 0;
    // Skips spaces and commas between parameters.
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == ',')) ++at;
        const qsizetype equals = text.indexOf('=', at);
        if (equals < 0) break;
        const QByteArray name = text.mid(at, equals - at).trimmed().toLower();
        at = equals + 1;
        if (at < text.size() && text[at] == '"') {
            const qsizetype close = text.indexOf('"', at + 1);
            if (close < 0) break;
            parameters[name] = text.mid(at + 1, close - at - 1);
            at = close + 1;
        } else {
            // An unquoted value runs to the next comma, or to the end of the text if there is
            // none.
            const qsizetype comma = text.indexOf(',', at);
            parameters[name] = text.mid(at, comma < 0 ? -1 : comma - at).trimmed();
            at = comma < 0 ? text.size() : comma;
        }
    }
    return parameters;
}

// Returns lowercase hex, as the Digest response is compared in that form.
QByteArray Md5Hex(const QByteArray& text) { return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex(); }

// An office proxy: tunnels (CONNECT) to any port of this machine, whatever name was asked for, and answers
// plain http itself. With a certificate it is an https proxy (TLS between the program and the proxy);
// with a user it wants Digest, the only scheme it offers, and checks the answer as a proxy would.
class OfficeProxy {
public:
    // secure_ records whether TLS is in use, so Address can pick the scheme.
    explicit OfficeProxy(const QString& certificate = {}, const QString& key = {}) : secure_(!certificate.isEmpty()) {
        server_.listen(QHostAddress::LocalHost);
        server_.accepted = [this, certificate, key](qintptr descriptor) {
            QTcpSocket* client = nullptr;
            if (certificate.isEmpty()) {
                client = new QTcpSocket(&server_);
                client->setSocketDescriptor(descriptor);
            } else {
                auto* tls = new QSslSocket(&server_);
                tls->setSocketDescriptor(descriptor);
                tls->setLocalCertificate(QSslCertificate(certificate.toLatin1()));
                tls->setPrivateKey(QSslKey(key.toLatin1(), QSsl::Ec));
                tls->startServerEncryption();
                client = tls;
            }
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] { Read(client); });
        };
    }
    // "user:password" as the proxy variable holds it, percent-encoded.
    QByteArray Address(const QByteArray& credentials = {}) const {
        return (secure_ ? "https://" : "http://") + (credentials.isEmpty() ? QByteArray() : credentials + "@") +
               "127.0.0.1:" + QByteArray::number(server_.serverPort());
    }

    // Set the user to make every request prove itself with Digest.
    QByteArray user;  // empty: no authentication wanted
    QByteArray password;
    QList<QByteArray> requests;        // request lines
    QList<QByteArray> authorizations;  // every Proxy-Authorization header sent, in order
    // Counts requests that passed the check, tunnels and plain requests alike.
    int passed = 0;                    // requests let through

private:
    // The realm and nonce are fixed, so every challenge is the same and the check below can
    // compare against them directly.
    static constexpr const char* kRealm = "office";
    static constexpr const char* kNonce = "5b1d2c6e0f";

    void Read(QTcpSocket* client) {
        // Once a tunnel is open, every byte from the program, including TLS, goes upstream unread.
        if (QTcpSocket* upstream = tunnels_.value(client)) {
            upstream->write(client->readAll());
            return;
        }
        QByteArray& pending = pending_[client];
        pending += client->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) return;
        // The head keeps the CRLF of its last header line, for HeaderValue. Only head and blank
        // line are removed, so a retry on the same connection is parsed fresh.
        const QByteArray head = pending.left(end + 2);
        pending.remove(0, end + 4);
        const QByteArray requestLine = head.left(head.indexOf("\r\n"));
        const QList<QByteArray> parts = requestLine.split(' ');
        requests << requestLine;
        // Only Proxy-Authorization values that are present are recorded, in order, so the tests
        // can see what was sent on each try.
        const QByteArray authorization = HeaderValue(head, "Proxy-Authorization");
        if (!authorization.isEmpty()) authorizations << authorization;
        // Without a user every request passes. With one, a missing, non-Digest or wrong answer
        // gets a 407 challenge.
        if (!user.isEmpty() && !DigestAnswered(parts.value(0), parts.value(1), authorization)) {
            // The connection stays for the next try, as proxies keep it.
            client->write(QByteArray("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Digest realm=\"") +
                          kRealm + "\", nonce=\"" + kNonce + "\", qop=\"auth\", algorithm=MD5\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        // Counted only after authentication passes, or when none is wanted.
        ++passed;
        // A CONNECT that passes becomes a tunnel. Any other request is answered by the proxy
        // itself, and the connection is then closed.
        if (parts.value(0) == "CONNECT") return Tunnel(client, parts.value(1));
        client->write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nby proxy\n");
        client->disconnectFromHost();
    }

    // Checks every parameter, then recomputes the response: MD5 of user:realm:password, then MD5
    // of method:uri, then MD5 of the first, nonce, nc, cnonce, "auth" and the second, joined with
    // ':'. The password used is the one set in this object.
    bool DigestAnswered(const QByteArray& method, const QByteArray& target, const QByteArray& authorization) const {
        if (!authorization.startsWith("Digest ")) return false;
        const QHash<QByteArray, QByteArray> p = DigestParameters(authorization.mid(7));
        const QByteArray uri = p.value("uri");
        // The answer covers the request it comes with: for a tunnel its target, else the target or its path.
        const bool sameRequest = uri == target || (method != "CONNECT" && QUrl::fromEncoded(target).path().toLatin1() == uri);
        if (p.value("username") != user || p.value("realm") != kRealm || p.value("nonce") != kNonce || !sameRequest ||
            p.value("qop") != "auth" || p.value("cnonce").isEmpty() || p.value("nc").isEmpty()) {
            return false;
        }
        // If the program failed to undo the address's percent-encoding, this hash would differ and
        // the check would fail.
        const QByteArray known = Md5Hex(user + ":" + kRealm + ":" + password);
        const QByteArray asked = Md5Hex(method + ":" + uri);
        return p.value("response") ==
               Md5Hex(known + ":" + kNonce + ":" + p.value("nc") + ":" + p.value("cnonce") + ":auth:" + asked);
    }

    // Whatever name was asked for, the tunnel leads to that port here. The server's end, with or without
    // its own close notice, ends the tunnel cleanly: an https proxy then sends its TLS close notice.
    void Tunnel(QTcpSocket* client, const QByteArray& target) {
        // upstream is a child of client, so it goes when the client socket is deleted.
        auto* upstream = new QTcpSocket(client);
        tunnels_[client] = upstream;
        // Success is sent only once upstream has connected, so no program data is forwarded before
        // the tunnel exists.
        QObject::connect(upstream, &QTcpSocket::connected, client,
                         [client] { client->write("HTTP/1.1 200 Connection established\r\n\r\n"); });
        QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        // The bytes left upstream are passed on before the client is closed. On a TLS client, that
        // orderly close sends the proxy's own close notice.
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [client, upstream] {
            client->write(upstream->readAll());
            client->disconnectFromHost();
        });
        upstream->connectToHost(QHostAddress::LocalHost, target.mid(target.lastIndexOf(':') + 1).toUShort());
    }

    const bool secure_;
    Listener server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    // Maps each client with an open tunnel to its upstream socket.
    QHash<QTcpSocket*, QTcpSocket*> tunnels_;
};

// The office proxy wants Digest: the program asks first and answers with the user's credentials from the
// proxy variable, for plain http and for a tunnel, and never sends them as Basic.
TEST(HttpTransfer, AProxyThatWantsDigestGetsItNeverBasicFirst) {
    Environment environment;
    const TestCertificates& certificates = Certificates();
    ASSERT_TRUE(certificates.ok);
    HttpTransferLimits limits;
    limits.trustedCertificates = certificates.Path(QStringLiteral("ca.pem"));
    RawServer secure(FileText(certificates.Path(QStringLiteral("good.pem"))),
                     FileText(certificates.Path(QStringLiteral("good.key"))));
    secure.secure = true;
    secure.answers["/n"] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0.0";
    const QUrl plain(QStringLiteral("http://updates.dunel.test/n"));

    OfficeProxy proxy;
    proxy.user = "bob";
    // The ':' and '@' in this password must be percent-encoded in the address below, since both
    // characters separate parts of it.
    proxy.password = "s3cret:p@ss";
    // The encoded form of the password above: ':' as %3A and '@' as %40.
    const QByteArray credentials = "bob:s3cret%3Ap%40ss";
    qputenv("http_proxy", proxy.Address(credentials));
    qputenv("https_proxy", proxy.Address(credentials));
    HttpTransferResult got = Fetch(plain, limits);
    EXPECT_EQ(got.outcome, Outcome::Answered) << got.error.toStdString();
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "by proxy\n");
    got = Fetch(secure.Url(QStringLiteral("/n")), limits);
    EXPECT_EQ(got.outcome, Outcome::Answered) << got.error.toStdString();
    EXPECT_EQ(got.body, "1.0.0");
    // One plain request answered by the proxy, and one tunnel to the TLS server.
    EXPECT_EQ(proxy.passed, 2);
    EXPECT_EQ(secure.requests.size(), 1);
    // Each request went out first without credentials, then once more with the proxy's own scheme.
    EXPECT_EQ(proxy.requests.size(), 4);
    ASSERT_EQ(proxy.authorizations.size(), 2);
    for (const QByteArray& authorization : proxy.authorizations)
        EXPECT_TRUE(authorization.startsWith("Digest ")) << authorization.toStdString();

    // A wrong password passes nothing: the proxy's refusal is what comes back.
    proxy.passed = 0;
    // With the wrong password every Digest answer fails, and the proxy keeps sending 407.
    qputenv("http_proxy", proxy.Address("bob:wrong"));
    qputenv("https_proxy", proxy.Address("bob:wrong"));
    got = Fetch(plain, limits);
    // For plain http, the proxy's 407 answer is returned as the status.
    EXPECT_EQ(got.status, 407);
    // For https the tunnel never opens, so the fetch fails without reaching the server.
    EXPECT_EQ(Fetch(secure.Url(QStringLiteral("/n")), limits).outcome, Outcome::Failed);
    EXPECT_EQ(proxy.passed, 0);
}

// Through an https proxy two TLS sessions run, the proxy's around the server's: only the server's close
// notice says that the server's answer, ended by the close, came whole.
TEST(HttpTransfer, OnlyTheServersOwnCloseNoticeEndsAnHttpsAnswer) {
    Environment environment;
    const TestCertificates& certificates = Certificates();
    ASSERT_TRUE(certificates.ok);
    HttpTransferLimits limits;
    limits.trustedCertificates = certificates.Path(QStringLiteral("ca.pem"));
    const QString certificate = FileText(certificates.Path(QStringLiteral("good.pem")));
    const QString key = FileText(certificates.Path(QStringLiteral("good.key")));
    // In both rounds the proxy closes its own TLS session in order. Only the server's inner close
    // notice changes.
    for (const bool serverCloseNotice : {true, false}) {
        SCOPED_TRACE(serverCloseNotice ? "the server closes cleanly" : "the server's side cut short");
        RawServer server(certificate, key);
        server.secure = true;
        server.closeNotice = serverCloseNotice;
        server.answers["/n"] = "HTTP/1.1 200 OK\r\n\r\n1.0.0";
        OfficeProxy proxy(certificate, key);
        qputenv("https_proxy", proxy.Address());
        const HttpTransferResult got = Fetch(server.Url(QStringLiteral("/n")), limits);
        // A body ended by the close counts only if the server's own TLS session ended with its
        // close notice. The proxy's outer close notice is not enough.
        EXPECT_EQ(got.outcome, serverCloseNotice ? Outcome::Answered : Outcome::Failed) << got.error.toStdString();
        EXPECT_EQ(got.body, serverCloseNotice ? QByteArray("1.0.0") : QByteArray());
        EXPECT_EQ(proxy.requests, QList<QByteArray>{"CONNECT 127.0.0.1:" + QByteArray::number(server.Port()) + " HTTP/1.1"});
        EXPECT_EQ(server.requests.size(), 1);
    }
}

}  // namespace
}  // namespace dunel
