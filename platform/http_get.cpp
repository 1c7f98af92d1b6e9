/*
 * Fetches one URL with a blocking HTTP/1.1 GET over QTcpSocket or QSslSocket, following redirects.
 * HttpGetRun spins a local event loop while socket signals feed Read, which fills a buffer.
 * Process consumes that buffer stage by stage: status line, headers, then a body framed by
 * Content-Length, by chunks or by the connection closing. A redirect reruns Connect on the new
 * location. Finish is the single exit: it fixes the outcome, stops the timers, detaches the socket
 * and quits the loop.
 */
#include "platform/http_get.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace dunel {

namespace {

using Outcome = HttpGetResult::Outcome;

// The cancel callback is asked at this interval, so a cancel is noticed within about this time.
constexpr int kCancelPollMs = 100;
constexpr qint64 kSocketBuffer = 64 * 1024;  // what the socket holds before we read it
// Longest chunk-size line, line end included.
constexpr int kLongestChunkLine = 1024;

// Only these statuses are followed; any other 3xx is read as an ordinary answer.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool AllDigits(const QByteArray& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "HTTP/1.x NNN reason": the status, or 0.
int StatusOf(const QByteArray& line) {
    // In "HTTP/1.1 200 OK", index 8 is the blank and 9 to 11 hold the digits. Index 12 must be a
    // blank or the end, so "HTTP/1.1 200" passes and "HTTP/1.1 2000" gives 0.
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ') return 0;
    if (line.size() > 12 && line[12] != ' ') return 0;
    const QByteArray digits = line.mid(9, 3);
    return AllDigits(digits) ? digits.toInt() : 0;
}

class HttpGetRun : public QObject {
public:
    HttpGetRun(const HttpGetLimits& limits, std::function<bool()> cancelled)
        : limits_(limits), cancelled_(std::move(cancelled)) {}

    // A negative deadline is clamped to zero, which times out on the loop's first pass. The loop
    // is skipped when Connect has already finished, as for an unsupported scheme.
    HttpGetResult Run(const QUrl& url) {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] { Finish(Outcome::TimedOut); });
        deadline_.start(std::max(0, limits_.deadlineMs));
        if (cancelled_) {
            connect(&poll_, &QTimer::timeout, this, [this] {
                if (cancelled_()) Finish(Outcome::Cancelled);
            });
            poll_.start(kCancelPollMs);
        }
        Connect(url);
        if (!done_) loop_.exec();
        // The loop was ended from outside: the program is ending.
        Finish(Outcome::Cancelled);
        return result_;
    }

private:
    enum class Stage { Head, Body, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailers };

    // Also runs for each redirect. The previous socket is detached and aborted but kept alive in
    // retired_, since this may be running inside one of its signals. Parse state and result are
    // reset, while redirects_ counts across the whole chain.
    void Connect(const QUrl& url) {
        if (socket_) {
            socket_->disconnect(this);
            socket_->abort();
            retired_.push_back(std::move(socket_));
        }
        url_ = url;
        stage_ = Stage::Head;
        buffer_.clear();
        headBytes_ = 0;
        StartHead();
        result_ = {};
        const QString scheme = url.scheme().toLower();
        const bool secure = scheme == QLatin1String("https");
        if ((!secure && scheme != QLatin1String("http")) || url.host().isEmpty() ||
            (secure && !QSslSocket::supportsSsl())) {
            Finish(Outcome::Failed);
            return;
        }
        socket_ = secure ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
        socket_->setReadBufferSize(kSocketBuffer);
        connect(socket_.get(), &QTcpSocket::readyRead, this, &HttpGetRun::Read);
        connect(socket_.get(), &QTcpSocket::disconnected, this, &HttpGetRun::Closed);
        // The peer closing is a normal end, which answers read until close need.
        connect(socket_.get(), &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError) Closed();
            else Finish(Outcome::Failed);
        });
        const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
        if (secure) {
            auto* tls = static_cast<QSslSocket*>(socket_.get());
            connect(tls, &QSslSocket::encrypted, this, &HttpGetRun::SendRequest);
            tls->connectToHostEncrypted(url.host(), port);
        } else {
            connect(socket_.get(), &QTcpSocket::connected, this, &HttpGetRun::SendRequest);
            socket_->connectToHost(url.host(), port);
        }
    }

    void SendRequest() {
        QByteArray target = url_.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty()) target = "/";
        if (url_.hasQuery()) target += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = url_.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':')) host = '[' + host + ']';
        if (url_.port() != -1) host += ':' + QByteArray::number(url_.port());
        socket_->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                       "\r\nUser-Agent: Dunel\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
    }

    void Read() {
        if (done_ || !socket_) return;
        buffer_ += socket_->readAll();
        Process();
    }

    void Closed() {
        Read();  // what came with the close
        if (done_) return;
        // Any stage but UntilClose means the answer was cut short.
        Finish(stage_ == Stage::UntilClose ? Outcome::Answered : Outcome::Failed);
    }

    // One line of the buffer without its line end, when a whole one of at most `longest` bytes (line
    // end included) is there; a longer one ends the transfer.
    bool TakeLine(QByteArray& line, qsizetype longest) {
        const qsizetype end = buffer_.indexOf('\n');
        // longest counts the line end: with 2, "\r\n" passes and "x\r\n" is TooLarge. Without a
        // newline yet, more bytes are awaited unless the buffer already exceeds the limit.
        if ((end < 0 && buffer_.size() > longest) || end + 1 > longest) {
            Finish(Outcome::TooLarge);
            return false;
        }
        if (end < 0) return false;
        line = buffer_.left(end);
        if (line.endsWith('\r')) line.chop(1);
        buffer_.remove(0, end + 1);
        return true;
    }

    // A line of the head or of the trailers, counted against the head's limits.
    bool TakeHeadLine(QByteArray& line) {
        const qsizetype before = buffer_.size();
        // The byte budget is what remains of largestHead, and the consumed bytes, line ends
        // included, are added afterwards. The status line counts too, hence the + 1, and trailers
        // add to the counts of the head they follow.
        if (!TakeLine(line, limits_.largestHead - headBytes_)) return false;
        headBytes_ += static_cast<int>(before - buffer_.size());
        if (++headLines_ > limits_.mostHeaderLines + 1) {
            Finish(Outcome::TooLarge);
            return false;
        }
        return true;
    }

    // Runs for each new head; headBytes_ is not reset here, so interim heads share one byte
    // budget.
    void StartHead() {
        headLines_ = 0;
        contentLength_ = -1;
        chunked_ = false;
        location_.clear();
    }

    // Each pass consumes input or returns to wait for more; the loop stops once Finish sets done_.
    void Process() {
        QByteArray line;
        while (!done_) {
            switch (stage_) {
                case Stage::Head:
                    if (!TakeHeadLine(line)) return;
                    HeadLine(line);
                    break;
                case Stage::Trailers:
                    if (!TakeHeadLine(line)) return;
                    if (line.isEmpty()) Finish(Outcome::Answered);
                    break;
                case Stage::Body:
                case Stage::ChunkData: {
                    // Takes no more than the body or the current chunk still owes; the size limit
                    // was checked before this stage was entered.
                    const qint64 n = std::min<qint64>(remaining_, buffer_.size());
                    result_.body += buffer_.left(n);
                    buffer_.remove(0, n);
                    remaining_ -= n;
                    if (remaining_ > 0) return;
                    if (stage_ == Stage::Body) Finish(Outcome::Answered);
                    else stage_ = Stage::ChunkEnd;
                    break;
                }
                case Stage::UntilClose:
                    // With no length given, the body ends only at Closed, so each arrival is
                    // checked against the limit.
                    if (result_.body.size() + buffer_.size() > limits_.largestBody) {
                        Finish(Outcome::TooLarge);
                        return;
                    }
                    result_.body += buffer_;
                    buffer_.clear();
                    return;
                case Stage::ChunkSize:
                    if (!TakeLine(line, kLongestChunkLine)) return;
                    ChunkSizeLine(line);
                    break;
                case Stage::ChunkEnd:
                    // The chunk's data must be followed by an empty line, at most two bytes with
                    // its line end.
                    if (!TakeLine(line, 2)) return;
                    if (!line.isEmpty()) Finish(Outcome::Failed);
                    stage_ = Stage::ChunkSize;
                    break;
            }
        }
    }

    void HeadLine(const QByteArray& line) {
        // TakeHeadLine has already counted this line, so 1 means the status line.
        if (headLines_ == 1) {
            result_.status = StatusOf(line);
            if (result_.status == 0) Finish(Outcome::Failed);
            return;
        }
        if (line.isEmpty()) {
            EndOfHead();
            return;
        }
        const qsizetype colon = line.indexOf(':');
        // Folded header lines are obsolete and refused, as a line without a name.
        if (colon <= 0 || line[0] == ' ' || line[0] == '\t') {
            Finish(Outcome::Failed);
            return;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // At most 18 digits keeps the value within qint64; repeated lengths must agree.
            const qint64 length = AllDigits(value) && value.size() <= 18 ? value.toLongLong() : -1;
            if (length < 0 || (contentLength_ >= 0 && length != contentLength_)) Finish(Outcome::Failed);
            contentLength_ = length;
        } else if (name == "transfer-encoding") {
            // We ask for the file as it is: chunks are the only coding we read.
            if (value.toLower() != "chunked") Finish(Outcome::Failed);
            chunked_ = true;
        } else if (name == "location") {
            location_ = value;
        }
    }

    void EndOfHead() {
        const int status = result_.status;
        // The order matters. An interim 1xx head is dropped and the next one is read, except 101.
        // A redirect needs a Location, or its body is read. 204 and 304 carry no body. Chunking
        // wins over Content-Length. An oversized declared length fails before any body arrives.
        if (status >= 100 && status < 200) {
            // An interim answer: the real one follows.
            if (status == 101) Finish(Outcome::Failed);
            StartHead();
        } else if (IsRedirect(status) && !location_.isEmpty()) {
            Redirect();
        } else if (status == 204 || status == 304) {
            Finish(Outcome::Answered);
        } else if (chunked_) {
            stage_ = Stage::ChunkSize;
        } else if (contentLength_ > limits_.largestBody) {
            Finish(Outcome::TooLarge);
        } else if (contentLength_ >= 0) {
            stage_ = Stage::Body;
            remaining_ = contentLength_;
            if (remaining_ == 0) Finish(Outcome::Answered);
        } else {
            stage_ = Stage::UntilClose;
        }
    }

    void ChunkSizeLine(const QByteArray& line) {
        const qsizetype extension = line.indexOf(';');
        const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
        // 15 hex digits are 60 bits and fit qint64. "1a;name=x" gives 26, since the extension
        // after ';' is ignored. A size of 0 leads to the trailers.
        bool ok = !digits.isEmpty() && digits.size() <= 15;
        const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
        if (!ok || size < 0) {
            Finish(Outcome::Failed);
        } else if (result_.body.size() + size > limits_.largestBody) {
            Finish(Outcome::TooLarge);
        } else if (size == 0) {
            stage_ = Stage::Trailers;
        } else {
            remaining_ = size;
            stage_ = Stage::ChunkData;
        }
    }

    void Redirect() {
        const QUrl next = url_.resolved(QUrl::fromEncoded(location_));
        const QString scheme = next.scheme().toLower();
        const bool downgrade = url_.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http");
        if (++redirects_ > limits_.mostRedirects || !next.isValid() || downgrade) {
            Finish(Outcome::Failed);
            return;
        }
        Connect(next);
    }

    void Finish(Outcome outcome) {
        if (done_) return;
        done_ = true;
        result_.outcome = outcome;
        // A transfer that did not end Answered never returns a partial body.
        if (outcome != Outcome::Answered) result_.body.clear();
        deadline_.stop();
        poll_.stop();
        if (socket_) {
            socket_->disconnect(this);
            socket_->abort();
        }
        loop_.quit();
    }

    const HttpGetLimits limits_;
    const std::function<bool()> cancelled_;
    QEventLoop loop_;
    QTimer deadline_;
    QTimer poll_;
    std::unique_ptr<QTcpSocket> socket_;
    std::vector<std::unique_ptr<QTcpSocket>> retired_;  // sockets of earlier redirects, still in their signals
    QUrl url_;
    int redirects_ = 0;
    bool done_ = false;
    HttpGetResult result_;

    // The answer being read.
    Stage stage_ = Stage::Head;
    // Received bytes not yet consumed by Process.
    QByteArray buffer_;
    int headBytes_ = 0;
    int headLines_ = 0;
    qint64 contentLength_ = -1;
    // Bytes still owed by a Content-Length body or by the current chunk.
    qint64 remaining_ = 0;
    bool chunked_ = false;
    QByteArray location_;
};

}  // namespace

// Blocks the caller until the run ends, while the nested event loop keeps handling the program's
// other events.
HttpGetResult HttpGet(const QUrl& url, const HttpGetLimits& limits, const std::function<bool()>& cancelled) {
    HttpGetRun run(limits, cancelled);
    return run.Run(url);
}

}  // namespace dunel
