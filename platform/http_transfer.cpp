#include "platform/http_transfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

namespace dunel {

namespace {

using Outcome = HttpTransferResult::Outcome;

bool LibraryReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QByteArray Environment(const char* name) {
    const QByteArray lower = qgetenv(name);
    return lower.isEmpty() ? qgetenv(QByteArray(name).toUpper().constData()) : lower;
}

// The proxy for a scheme as the desktop names it. libcurl reads these itself, all but HTTP_PROXY in
// capitals (a web server's CGI programs get a client's Proxy header under that name); a desktop program
// has no such caller, and desktops set the capital form as often as the small one.
QByteArray ProxyFor(const QString& scheme) {
    const QByteArray named = Environment(scheme == QLatin1String("https") ? "https_proxy" : "http_proxy");
    return named.isEmpty() ? Environment("all_proxy") : named;
}

}  // namespace

class HttpTransferRun {
public:
    HttpTransferRun(HttpTransfer* owner, const HttpTransferLimits& limits) : owner_(owner), limits_(limits) {
        multi_ = curl_multi_init();
        easy_ = curl_easy_init();
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &HttpTransferRun::OnSocketChange);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &HttpTransferRun::OnTimerChange);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
        elapsed_.start();
    }

    ~HttpTransferRun() {
        // Quick exit: a name lookup still running is left to its thread instead of being waited for.
        if (added_) {
            added_ = false;
            curl_multi_remove_handle(multi_, easy_);
        }
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
        for (auto& [socket, watch] : watches_) Retire(watch);
        for (QSocketNotifier* notifier : retired_) delete notifier;
    }

    void Begin(const QUrl& url) {
        if (!LibraryReady() || !multi_ || !easy_) return Fail(QStringLiteral("libcurl could not start"));
        StartHop(url);
    }

private:
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    void StartHop(const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        if ((scheme != QLatin1String("https") && (secureOnly_ || scheme != QLatin1String("http"))) ||
            url.host().isEmpty()) {
            return Fail(QStringLiteral("refused address: ") + url.toDisplayString());
        }
        // Once on https, every further hop stays on it.
        secureOnly_ = scheme == QLatin1String("https");
        const qint64 remaining = limits_.deadlineMs - elapsed_.elapsed();
        if (remaining <= 0) return Finish(Outcome::TimedOut, QStringLiteral("deadline passed"));

        body_.clear();
        headBytes_ = 0;
        headLines_ = 0;
        tooLarge_ = false;
        closeNotified_ = false;
        error_[0] = '\0';
        const char* protocols = secureOnly_ ? "https" : "http,https";
        const QByteArray address = url.toEncoded();
        const QByteArray proxy = ProxyFor(scheme);
        const QByteArray noProxy = Environment("no_proxy");
        curl_easy_reset(easy_);
        curl_easy_setopt(easy_, CURLOPT_URL, address.constData());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, protocols);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        // Redirects are followed here, hop by hop: libcurl's own following keeps one proxy and one set
        // of protocols for all hops, so http to https to http would pass.
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining));
        curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Dunel");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROXY, proxy.constData());  // "" for none
        curl_easy_setopt(easy_, CURLOPT_NOPROXY, noProxy.constData());
        // Asked first, the proxy names its scheme (Digest, NTLM, Negotiate, Basic) and the credentials of
        // the proxy's address answer it; offered unasked, they would go out as Basic, readable on the way.
        curl_easy_setopt(easy_, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray trusted = limits_.trustedCertificates.toLocal8Bit();
        if (!trusted.isEmpty()) {
            curl_easy_setopt(easy_, CURLOPT_CAINFO, trusted.constData());
            curl_easy_setopt(easy_, CURLOPT_PROXY_CAINFO, trusted.constData());
        }
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &HttpTransferRun::OnTlsContext);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.largestBody));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransferRun::OnBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransferRun::OnHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return Fail(QStringLiteral("libcurl refused the transfer"));
        added_ = true;
        https_ = scheme == QLatin1String("https");
    }

    void HopDone(CURLcode code) {
        added_ = false;
        curl_multi_remove_handle(multi_, easy_);
        const QString error = QString::fromUtf8(error_[0] ? error_ : curl_easy_strerror(code));
        if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) return Finish(Outcome::TooLarge, error);
        if (code == CURLE_OPERATION_TIMEDOUT) return Finish(Outcome::TimedOut, error);
        if (code != CURLE_OK) return Fail(error);
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        const char* next = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &next);
        if (IsRedirect(status) && next) {
            if (++redirects_ > limits_.mostRedirects) return Fail(QStringLiteral("too many redirects"));
            return StartHop(QUrl::fromEncoded(next));
        }
        if (https_ && BodyEndedByClose(status) && !closeNotified_) {
            // libcurl takes the connection's end as the body's end even without TLS's close notice, by
            // which anyone on the way could cut the answer short.
            return Fail(QStringLiteral("the answer ended without the TLS close notice"));
        }
        HttpTransferResult result;
        result.outcome = Outcome::Answered;
        result.status = static_cast<int>(status);
        result.body = std::move(body_);
        owner_->Finish(std::move(result));
    }

    // True when neither a length nor chunks framed the body: only the connection's end did.
    bool BodyEndedByClose(long status) {
        if (status == 204 || status == 304) return false;
        curl_off_t length = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0) return false;
        curl_header* coding = nullptr;
        if (curl_easy_header(easy_, "Transfer-Encoding", 0, CURLH_HEADER, -1, &coding) == CURLHE_OK &&
            QByteArray(coding->value).toLower().contains("chunked")) {
            return false;
        }
        return true;
    }

    void Fail(const QString& error) { Finish(Outcome::Failed, error); }

    void Finish(Outcome outcome, const QString& error) {
        HttpTransferResult result;
        result.outcome = outcome;
        result.error = error;
        owner_->Finish(std::move(result));
    }

    void Act(curl_socket_t socket, int events) {
        int running = 0;
        curl_multi_socket_action(multi_, socket, events, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
                HopDone(message->data.result);
                return;  // a new hop's messages come with its own events
            }
        }
    }

    static int OnSocketChange(CURL*, curl_socket_t socket, int what, void* self, void*) {
        static_cast<HttpTransferRun*>(self)->WatchSocket(socket, what);
        return 0;
    }

    void WatchSocket(curl_socket_t socket, int what) {
        auto found = watches_.find(socket);
        if (found != watches_.end()) {
            Retire(found->second);
            watches_.erase(found);
        }
        if (what == CURL_POLL_REMOVE) return;
        Watch& watch = watches_[socket];
        if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) {
            watch.read = new QSocketNotifier(socket, QSocketNotifier::Read);
            QObject::connect(watch.read, &QSocketNotifier::activated, [this, socket] { Act(socket, CURL_CSELECT_IN); });
        }
        if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) {
            watch.write = new QSocketNotifier(socket, QSocketNotifier::Write);
            QObject::connect(watch.write, &QSocketNotifier::activated, [this, socket] { Act(socket, CURL_CSELECT_OUT); });
        }
    }

    // A notifier may be the one whose signal is being handled: it is silenced now and deleted with the run.
    void Retire(Watch& watch) {
        for (QSocketNotifier* notifier : {watch.read, watch.write}) {
            if (!notifier) continue;
            notifier->setEnabled(false);
            QObject::disconnect(notifier, nullptr, nullptr, nullptr);
            retired_.push_back(notifier);
        }
        watch = {};
    }

    static int OnTimerChange(CURLM*, long timeoutMs, void* self) {
        auto* run = static_cast<HttpTransferRun*>(self);
        if (timeoutMs < 0) run->timer_.stop();
        else run->timer_.start(static_cast<int>(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
        return 0;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* run = static_cast<HttpTransferRun*>(self);
        const size_t bytes = size * count;
        if (run->body_.size() + static_cast<qint64>(bytes) > run->limits_.largestBody) {
            run->tooLarge_ = true;
            return 0;
        }
        run->body_.append(data, static_cast<qsizetype>(bytes));
        return bytes;
    }

    // One line of a head (a status line, a header, the empty line) or of the trailers.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* run = static_cast<HttpTransferRun*>(self);
        const size_t bytes = size * count;
        const QByteArray line = QByteArray::fromRawData(data, static_cast<qsizetype>(bytes)).trimmed();
        run->headBytes_ += static_cast<qint64>(bytes);
        if (line.startsWith("HTTP/")) run->headLines_ = 0;  // an interim answer's head, then the answer's
        else if (!line.isEmpty()) ++run->headLines_;
        if (run->headBytes_ > run->limits_.largestHead || run->headLines_ > run->limits_.mostHeaderLines) {
            run->tooLarge_ = true;
            return 0;
        }
        return bytes;
    }

    static CURLcode OnTlsContext(CURL*, void* context, void* self) {
        auto* ssl = static_cast<SSL_CTX*>(context);
        SSL_CTX_set_msg_callback(ssl, &HttpTransferRun::OnTlsMessage);
        SSL_CTX_set_msg_callback_arg(ssl, self);
        return CURLE_OK;
    }

    // Every TLS session of the transfer reports here: through an https proxy the proxy's as well as the
    // server's, and a proxy's close notice says nothing about the server's answer.
    static void OnTlsMessage(int written, int, int type, const void* data, size_t length, SSL* ssl, void* self) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        auto* run = static_cast<HttpTransferRun*>(self);
        if (!written && type == SSL3_RT_ALERT && length >= 2 && bytes[1] == SSL_AD_CLOSE_NOTIFY && run->IsServerSession(ssl))
            run->closeNotified_ = true;
    }

    // libcurl names the session with the server itself, never the proxy's. Outside a hop under way (the
    // handle being taken out, a connection of an earlier hop closing) nothing counts.
    bool IsServerSession(const SSL* ssl) const {
        if (!added_) return false;
        curl_tlssessioninfo* session = nullptr;
        return curl_easy_getinfo(easy_, CURLINFO_TLS_SSL_PTR, &session) == CURLE_OK && session &&
               session->backend == CURLSSLBACKEND_OPENSSL && session->internals == ssl;
    }

    HttpTransfer* const owner_;
    const HttpTransferLimits limits_;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    bool added_ = false;
    QTimer timer_;
    QElapsedTimer elapsed_;
    std::map<curl_socket_t, Watch> watches_;
    std::vector<QSocketNotifier*> retired_;
    int redirects_ = 0;
    bool secureOnly_ = false;

    // The hop under way.
    bool https_ = false;
    QByteArray body_;
    qint64 headBytes_ = 0;
    int headLines_ = 0;
    bool tooLarge_ = false;
    bool closeNotified_ = false;
    char error_[CURL_ERROR_SIZE] = {};
};

HttpTransfer::HttpTransfer(QObject* parent) : QObject(parent) {}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Start(const QUrl& url, const HttpTransferLimits& limits) {
    run_.reset();
    ++generation_;
    finishing_ = false;
    result_ = {};
    run_ = std::make_unique<HttpTransferRun>(this, limits);
    run_->Begin(url);
}

void HttpTransfer::Cancel() {
    if (!Running()) return;
    HttpTransferResult result;
    result.outcome = Outcome::Cancelled;
    Finish(std::move(result));
    run_.reset();
}

bool HttpTransfer::Running() const { return run_ && !finishing_; }

void HttpTransfer::Finish(HttpTransferResult result) {
    if (finishing_) return;
    finishing_ = true;
    result_ = std::move(result);
    if (result_.outcome != Outcome::Answered) result_.body.clear();
    // Emitted from the event loop: a receiver may then drop this object, and libcurl is not on the stack.
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_] {
            if (generation != generation_) return;
            run_.reset();
            finishing_ = false;
            emit finished();
        },
        Qt::QueuedConnection);
}

QString HttpTransferLibraryText() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    QString text = QString::fromLatin1(info->version);
    if (info->features & CURL_VERSION_ASYNCHDNS) text += QStringLiteral(", AsynchDNS");
    if (info->ssl_version) text += QStringLiteral(", ") + QString::fromLatin1(info->ssl_version);
    return text;
}

}  // namespace dunel
