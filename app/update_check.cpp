#include "app/update_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>

namespace dunel {

namespace {
int updateTimeoutMs = kUpdateTimeoutMs;
}  // namespace

QString ProgramVersionText() { return QStringLiteral(DUNEL_VERSION_TEXT); }

int UpdateTimeoutMs() { return updateTimeoutMs; }
void SetUpdateTimeoutMs(int ms) { updateTimeoutMs = ms; }

std::optional<QByteArray> DownloadUpdateNotice(const QString& serverAddress, int timeoutMs) {
    QString address = serverAddress;
    while (address.endsWith(u'/')) address.chop(1);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(address + QStringLiteral("/update/update.txt")));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);

    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > kLargestUpdateNotice) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Timers run meanwhile (the clock, the athan); clicks wait until the answer is in.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!tooLarge) body += reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    delete reply;
    // An HTTP error status still brings a page; a transfer that failed or broke off (network and proxy
    // errors, a broken protocol) brings nothing, even after the status line arrived.
    const bool transferFailed = (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
                                error == QNetworkReply::ProtocolFailure;
    if (tooLarge || body.size() > kLargestUpdateNotice || transferFailed || (!answered && error != QNetworkReply::NoError))
        return {};
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) return {};
    return body;
}

QString LastNoticeLine(const QByteArray& notice) {
    QString text = QString::fromUtf8(notice);
    if (text.isEmpty()) return {};
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    const qsizetype lastBreak = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    return text.mid(lastBreak + 1);
}

}  // namespace dunel
