// The year timetable export: the applied place's whole year written to a text file the user chooses,
// one page per month, behind the message box with its progress and cancel button. The text is UTF-8;
// centring and the 78-character rows count characters, so an Arabic export lines up as well.
//
// The file is written beside the target (AtomicFileWriter) and put in its place at the end, so a failed,
// cancelled or killed export never destroys a file the user already had under that name. The target is
// a regular file or a new name; a link is followed to its file; anything else is refused with a message.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace dunel {

// How long the progress box stays up at least, unless the export is cancelled.
inline constexpr double kExportMinimumSeconds = 7.0;

// The menu's export: asks for the file name, then exports. A cancelled dialog writes nothing.
void ExportTimetable();

// Exports CalcYear's table to `path` with the progress box. True when the file was written; false when
// the user cancelled (the box's cancel or close) or it could not be written (a message says why).
bool ExportTimetableTo(const QString& path, double minimumSeconds = kExportMinimumSeconds);

// The line that says why a write failed: a write error that ends in the system's text of a common
// reason (disk full, read-only file system, no permission, a folder) gives that reason in `language`;
// any other error is shown as the system gave it.
QString WriteFailureReason(const std::string& error, int16_t language);

}  // namespace dunel
