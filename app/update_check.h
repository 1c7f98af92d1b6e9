// The update check: the notice file "/update/update.txt" of the maker's web server is fetched and its
// last line compared, as exact text, with this program's version. The settings window runs it (Update,
// VisitWebSiteLabel_Click) and shows its steps; these are the pieces it is made of.
//
// The server address is the registry value "Update Server" (app/maker_addresses.h), empty unless set.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace dunel {

class HttpTransfer;

// Major, minor and revision of the program as plain decimal numbers: "1.0.0".
QString ProgramVersionText();

// Longest notice accepted: a larger answer counts as a failed download.
inline constexpr qint64 kLargestUpdateNotice = 1024 * 1024;
// How long the whole download may take, from the name lookup to the notice's last byte; tests shorten it.
inline constexpr int kUpdateDeadlineMs = 20000;
int UpdateDeadlineMs();
void SetUpdateDeadlineMs(int ms);

// Where the notice lies for a server address: "update/update.txt" joined to the address's path, which
// counts as a folder whether or not it ends in "/"; a query or a fragment of the address is dropped.
// "http://host/same?x=1" gives "http://host/same/update/update.txt".
QUrl UpdateNoticeUrl(const QString& serverAddress);

// Starts the GET of the notice under `serverAddress` (UpdateNoticeUrl) on `transfer`, which says when it
// has finished; the program goes on meanwhile.
void StartUpdateNoticeDownload(HttpTransfer& transfer, const QString& serverAddress, int deadlineMs);
// The notice a finished transfer brought: the body as the server sent it with a status of 2xx, or nothing
// when the transfer failed, passed the deadline, kLargestUpdateNotice or the limit of the headers, was
// cancelled, or ended in another status (a server's or a proxy's error page is no notice).
std::optional<QByteArray> DownloadedUpdateNotice(const HttpTransfer& transfer);

// The last line of the notice as lines of text are read: "" for a file without lines or whose last
// line is empty. CR, LF and CRLF all end a line; a line break at the very end starts no further line.
QString LastNoticeLine(const QByteArray& notice);

}  // namespace dunel
