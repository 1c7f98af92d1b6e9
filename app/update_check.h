// The update check: the notice file "/update/update.txt" of the maker's web server is fetched and its
// last line compared, as exact text, with this program's version. The settings window runs it (Update,
// VisitWebSiteLabel_Click) and shows its steps; these are the pieces it is made of.
//
// The server address is the registry value "Update Server" (app/maker_addresses.h), empty unless set.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dunel {

// Major, minor and revision of the program as plain decimal numbers: "1.0.0".
QString ProgramVersionText();

// Longest notice accepted: a larger answer counts as a failed download.
inline constexpr qint64 kLargestUpdateNotice = 1024 * 1024;
// How long the check waits for the server's answer; tests shorten it.
inline constexpr int kUpdateTimeoutMs = 20000;
int UpdateTimeoutMs();
void SetUpdateTimeoutMs(int ms);

// GET of `serverAddress` + "/update/update.txt". The body as the server sent it, whatever the HTTP
// status (an error page is an answer too), or nothing when the transfer failed, timed out or passed
// kLargestUpdateNotice. The event loop runs while it waits, so the clock keeps ticking.
std::optional<QByteArray> DownloadUpdateNotice(const QString& serverAddress, int timeoutMs);

// The last line of the notice as lines of text are read: "" for a file without lines or whose last
// line is empty. CR, LF and CRLF all end a line; a line break at the very end starts no further line.
QString LastNoticeLine(const QByteArray& notice);

}  // namespace dunel
