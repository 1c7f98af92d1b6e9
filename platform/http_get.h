// One HTTP/1.1 GET of a small file from a server we do not control, with hard limits: one deadline for
// the whole of it (name lookup, connection, TLS, redirects and answer), and caps on the status line and
// headers and on the body, each checked as the bytes come. Qt's network access (6.4) has only an idle
// time-out, which a server sending a byte now and then never reaches, and reads headers of any size.
#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>

namespace dunel {

struct HttpGetLimits {
    int deadlineMs = 20000;
    qint64 largestBody = 1024 * 1024;
    int largestHead = 32 * 1024;  // status line and headers, line ends included
    int mostHeaderLines = 100;
    int mostRedirects = 5;
};

struct HttpGetResult {
    enum class Outcome {
        Answered,   // a whole answer: `status` and `body` hold it, whatever the status
        Failed,     // no connection, a broken or cut-off answer, a refused redirect
        TooLarge,   // past a limit of HttpGetLimits
        TimedOut,   // past the deadline
        Cancelled,  // `cancelled` said so, or the event loop was told to end
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;
    QByteArray body;
};

// GETs `url` (http or https; redirects followed, never from https to http). The event loop runs while it
// waits, user input included; `cancelled`, when given, is asked every tenth of a second.
HttpGetResult HttpGet(const QUrl& url, const HttpGetLimits& limits, const std::function<bool()>& cancelled = {});

}  // namespace dunel
