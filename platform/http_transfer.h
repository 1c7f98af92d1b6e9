// One GET of a small file from a server we do not control, through libcurl and off the event loop's
// back: the transfer runs on the event loop's socket notifiers and timers, never in a wait of its own, so
// the program answers meanwhile and a timer's modal window cannot hold the deadline back. One deadline
// covers the whole of it (name lookup, proxy, connection, TLS, redirects and answer); the headers and
// the body have caps checked as the bytes come.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace dunel {

struct HttpTransferLimits {
    int deadlineMs = 20000;
    qint64 largestBody = 1024 * 1024;
    qint64 largestHead = 32 * 1024;  // status lines and headers of one answer, line ends included
    int mostHeaderLines = 100;       // besides the status line
    int mostRedirects = 5;
    // Certificates to trust instead of the system's (a PEM file), for the server and an https proxy;
    // tests only.
    QString trustedCertificates;
};

struct HttpTransferResult {
    enum class Outcome {
        Answered,   // a whole answer: `status` and `body` hold it, whatever the status
        Failed,     // no connection, a bad certificate, a broken or cut-off answer, a refused redirect
        TooLarge,   // past a limit of HttpTransferLimits
        TimedOut,   // past the deadline
        Cancelled,  // Cancel() was called
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;
    QByteArray body;
    QString error;  // libcurl's words on a failure, for the log and tests
};

class HttpTransferRun;

// GETs an http or https address: redirects are followed, never from https to http; the proxy is the one
// the desktop names in http_proxy / https_proxy (either case, else all_proxy) unless no_proxy exempts the
// host. `finished` is emitted once, from the event loop, never from within Start or Cancel.
class HttpTransfer : public QObject {
    Q_OBJECT
public:
    explicit HttpTransfer(QObject* parent = nullptr);
    // A transfer still running is abandoned at once: nothing waits for a name lookup or a server.
    ~HttpTransfer() override;

    void Start(const QUrl& url, const HttpTransferLimits& limits = {});
    // Abandons the transfer at once; `finished` follows with Outcome::Cancelled.
    void Cancel();
    bool Running() const;
    const HttpTransferResult& Result() const { return result_; }

signals:
    void finished();

private:
    friend class HttpTransferRun;
    void Finish(HttpTransferResult result);

    std::unique_ptr<HttpTransferRun> run_;
    HttpTransferResult result_;
    bool finishing_ = false;  // the result is in, `finished` not yet emitted
    int generation_ = 0;      // which Start a queued `finished` belongs to
};

// libcurl's version and whether it looks up names without blocking its caller ("7.88.1, AsynchDNS").
QString HttpTransferLibraryText();

}  // namespace dunel
