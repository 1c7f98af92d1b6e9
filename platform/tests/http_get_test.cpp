// The small HTTP GET against a server on 127.0.0.1 that sends whatever a case gives it: the answers a
// web server may send besides the plain one (chunks, interim answers, redirects, a close as the end)
// and broken ones.
#include "platform/http_get.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace dunel {
namespace {

using Outcome = HttpGetResult::Outcome;

// Sends the answer kept for the requested path, then closes; another path gets no answer at all.
class RawServer {
public:
    // Listening on port 0 of the loopback address lets the system pick a free port, and Url reads
    // it back. Each RawServer therefore gets its own port, and cases never meet each other's
    // connections.
    RawServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several accepted sockets, so the loop drains
            // them all. Each readyRead handler has its socket as context, so the handler goes away
            // with the socket.
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
        });
    }
    QUrl Url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

    // Keyed by the exact request target, query included, as in "/new?v=1". A target with no entry
    // is recorded but never answered.
    QHash<QByteArray, QByteArray> answers;
    // Holds each complete request head in arrival order, whether or not it was answered. The tests
    // count these to learn how many requests the client made.
    QList<QByteArray> requests;

private:
    // A request head may arrive over several reads, so bytes build up per socket until the blank
    // line that ends the head shows up.
    void Read(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        requests << request;
        // The target is the second space-separated token of the request line, so "GET /notice
        // HTTP/1.1" gives "/notice". value(1) yields an empty array if the line has no space.
        const QByteArray path = request.split(' ').value(1);
        // An unknown target leaves the connection open and silent, which the deadline and cancel
        // test relies on.
        if (!answers.contains(path)) return;
        socket->write(answers.value(path));
        // disconnectFromHost writes out the pending answer before closing, so the close can serve
        // as the end of a body that has no length.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    // Holds the partial request for each connection, keyed by socket.
    QHash<QTcpSocket*, QByteArray> pending_;
};

TEST(HttpGet, AnswersAsWebServersSendThemAndBrokenOnes) {
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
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
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\n7",
         Outcome::Answered, 200, "7"},
        {"an error page", "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", Outcome::Answered, 404, "gone"},
        {"a length never reached", ok + "Content-Length: 9\r\n\r\n1.0.0", Outcome::Failed, 0, ""},
        {"chunks cut off", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\n1.0.0\r\n", Outcome::Failed, 0, ""},
        {"a chunk size that is no number", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", Outcome::Failed, 0, ""},
        {"two lengths", ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n1.0.0", Outcome::Failed, 0, ""},
        {"a coding we did not ask for", ok + "Transfer-Encoding: gzip\r\n\r\nxx", Outcome::Failed, 0, ""},
        {"no status line", "1.0.0\r\n", Outcome::Failed, 0, ""},
        {"a body past the limit", ok + "Content-Length: 2000\r\n\r\n", Outcome::TooLarge, 0, ""},
        {"chunks past the limit", ok + "Transfer-Encoding: chunked\r\n\r\n400\r\n" + QByteArray(1024, 'x') + "\r\n401\r\n",
         Outcome::TooLarge, 0, ""},
        {"the close past the limit", ok + "\r\n" + QByteArray(1025, 'x'), Outcome::TooLarge, 0, ""},
    };
    // The limit is set to 1024 so that the size cases stay small. For example, chunk size 400 is
    // hex for 1024 bytes, which exactly fills the limit, and the following 401 pushes past it.
    HttpGetLimits limits;
    limits.largestBody = 1024;
    for (const auto& c : cases) {
        // A fresh server for each case keeps both the port and the request list from carrying over
        // between cases.
        RawServer server;
        server.answers["/notice"] = c.answer;
        const HttpGetResult got = HttpGet(server.Url(QStringLiteral("/notice")), limits);
        EXPECT_EQ(got.outcome, c.outcome) << c.name;
        // The status is compared only for answered cases, because the table gives 0 for the
        // others.
        if (c.outcome == Outcome::Answered) {
            EXPECT_EQ(got.status, c.status) << c.name;
        }
        // Failing cases expect an empty body, so partial data read before the failure must not be
        // returned.
        EXPECT_EQ(got.body, c.body) << c.name;
        // Exactly one request per case: an interim 100 answer is read past within the same
        // exchange and does not lead to a second request.
        ASSERT_EQ(server.requests.size(), 1) << c.name;
        EXPECT_TRUE(server.requests[0].startsWith("GET /notice HTTP/1.1\r\nHost: 127.0.0.1:")) << c.name;
    }
}

TEST(HttpGet, RedirectsAreFollowedAFewTimes) {
    RawServer server;
    // The relative Location is resolved against the first address, with its query kept, so the
    // second request targets "/new?v=1".
    server.answers["/old"] = "HTTP/1.1 301 Moved\r\nLocation: /new?v=1\r\nContent-Length: 0\r\n\r\n";
    server.answers["/new?v=1"] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0.0";
    // This answer sends the request back to /loop under its full address, so the redirect never
    // ends.
    server.answers["/loop"] = "HTTP/1.1 302 Found\r\nLocation: " + server.Url(QStringLiteral("/loop")).toEncoded() +
                              "\r\n\r\n";
    server.answers["/ftp"] = "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/notice\r\n\r\n";

    HttpGetResult got = HttpGet(server.Url(QStringLiteral("/old")), HttpGetLimits{});
    EXPECT_EQ(got.outcome, Outcome::Answered);
    EXPECT_EQ(got.body, "1.0.0");
    EXPECT_EQ(server.requests.size(), 2);

    server.requests.clear();
    EXPECT_EQ(HttpGet(server.Url(QStringLiteral("/loop")), HttpGetLimits{}).outcome, Outcome::Failed);
    // The count is one first request plus one request for each redirect followed, up to the limit,
    // before the loop is given up as Failed.
    EXPECT_EQ(server.requests.size(), HttpGetLimits{}.mostRedirects + 1);
    // A Location with the ftp scheme ends the fetch as Failed.
    EXPECT_EQ(HttpGet(server.Url(QStringLiteral("/ftp")), HttpGetLimits{}).outcome, Outcome::Failed);
}

TEST(HttpGet, TheDeadlineAndACancelEndTheWaitForASilentServer) {
    RawServer server;
    HttpGetLimits limits;
    // A deadline of 0 against a target with no answer leaves only the deadline to end the wait.
    limits.deadlineMs = 0;
    EXPECT_EQ(HttpGet(server.Url(QStringLiteral("/x")), limits).outcome, Outcome::TimedOut);
    limits.deadlineMs = 60'000;
    // The deadline is 60 s here, so only the callback returning true can make the outcome
    // Cancelled.
    EXPECT_EQ(HttpGet(server.Url(QStringLiteral("/x")), limits, [] { return true; }).outcome, Outcome::Cancelled);
    // A file address ends as Failed.
    EXPECT_EQ(HttpGet(QUrl(QStringLiteral("file:///etc/hostname")), limits).outcome, Outcome::Failed);
}

}  // namespace
}  // namespace dunel
