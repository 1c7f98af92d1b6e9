// The update check: the notice file "/update/update.txt" of the maker's web server is fetched and its
// last line compared, as exact text, with this program's version. The settings window runs it (Update,
// VisitWebSiteLabel_Click) and shows its steps; these are the pieces it is made of.
//
// The server address is the registry value "Update Server" (app/maker_addresses.h), empty unless set.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace dunel {

// Major, minor and revision of the program as plain decimal numbers: "1.0.0".
QString ProgramVersionText();

// Longest notice accepted: a larger answer counts as a failed download.
inline constexpr qint64 kLargestUpdateNotice = 1024 * 1024;
// How long the whole download may take, from the name lookup to the notice's last byte; tests shorten it.
inline constexpr int kUpdateDeadlineMs = 20000;
int UpdateDeadlineMs();
void SetUpdateDeadlineMs(int ms);

// GET of `serverAddress` + "/update/update.txt". The body as the server sent it, whatever the HTTP
// status (an error page is an answer too), or nothing when the transfer failed, passed the deadline,
// kLargestUpdateNotice or the limit of the headers, or `cancelled` said so. The event loop runs while
// it waits, so the clock, the face and a Cancel button keep working.
std::optional<QByteArray> DownloadUpdateNotice(const QString& serverAddress, int deadlineMs,
                                               const std::function<bool()>& cancelled = {});

// The last line of the notice as lines of text are read: "" for a file without lines or whose last
// line is empty. CR, LF and CRLF all end a line; a line break at the very end starts no further line.
QString LastNoticeLine(const QByteArray& notice);

}  // namespace dunel
