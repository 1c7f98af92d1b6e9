/*
 * Builds the update notice's address from a server address, starts its download with a deadline
 * and a body limit, accepts the body only from a finished 2xx answer, and takes the notice's last
 * line. The deadline kept here starts at kUpdateDeadlineMs and changes only through
 * SetUpdateDeadlineMs; the download itself takes its deadline as an argument.
 */
#include "app/update_check.h"

#include <QUrl>
#include <algorithm>

#include "platform/http_transfer.h"

namespace dunel {

namespace {
int updateDeadlineMs = kUpdateDeadlineMs;
}  // namespace

QString ProgramVersionText() { return QStringLiteral(DUNEL_VERSION_TEXT); }

int UpdateDeadlineMs() { return updateDeadlineMs; }
void SetUpdateDeadlineMs(int ms) { updateDeadlineMs = ms; }

QUrl UpdateNoticeUrl(const QString& serverAddress) {
    QUrl url(serverAddress);
    url.setQuery(QString());
    url.setFragment(QString());
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/')) path.chop(1);
    url.setPath(path + QStringLiteral("/update/update.txt"), QUrl::TolerantMode);
    return url;
}

void StartUpdateNoticeDownload(HttpTransfer& transfer, const QString& serverAddress, int deadlineMs) {
    HttpTransferLimits limits;
    limits.deadlineMs = deadlineMs;
    limits.largestBody = kLargestUpdateNotice;
    transfer.Start(UpdateNoticeUrl(serverAddress), limits);
}

std::optional<QByteArray> DownloadedUpdateNotice(const HttpTransfer& transfer) {
    const HttpTransferResult& result = transfer.Result();
    // A transfer still running or not answered yields nothing, even if a result is already stored.
    if (transfer.Running() || result.outcome != HttpTransferResult::Outcome::Answered) return {};
    // After the redirects only a success brings the notice: any other page would read as a newer version.
    if (result.status < 200 || result.status > 299) return {};
    return result.body;
}

QString LastNoticeLine(const QByteArray& notice) {
    QString text = QString::fromUtf8(notice);
    if (text.isEmpty()) return {};
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    // With no break left, both searches give -1, so mid(0) returns the whole text.
    // "1.0\r\n1.0.1\n" loses its final LF, the last LF sits at index 4, and the result is "1.0.1".
    const qsizetype lastBreak = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    return text.mid(lastBreak + 1);
}

}  // namespace dunel
