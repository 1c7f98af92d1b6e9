// Small operations that many windows share: centring, padding a text to a field, waiting with the
// event loop running, the Save As dialog of the timetable export, and the hook that does nothing.
#pragma once

#include <QString>

class QWidget;

namespace dunel {

class FileDialogService;

// Moves the window to the middle of its screen, keeping its size. Does nothing without a window or
// a screen.
void CenterForm(QWidget* window);

// The text centred in exactly `width` characters: an odd blank goes to the right; a longer text is
// cut to its first `width` characters. A width below 1 gives "".
QString CenterPadText(const QString& text, int width);

// Waits `span` (a fraction of a day: seven seconds is 7.0 / 86400) while the event loop runs, so
// timers, clicks and other windows' handlers run inside the wait. Time is taken from the clock
// service: with the system clock the thread sleeps in the event dispatcher between events (well under
// 1% of a core); with a FakeClock the wait moves the fake time on at once and handles the pending
// events once, so a test of a long wait takes no real time (platform/clock_service.h). A span of 0 or
// less runs exactly one turn of the event loop. A clock set back during the wait does not make it
// longer: only forward steps count.
void PauseFor(double span);

// The Save As dialog of the export: default extension ".txt", the text, document, any-file and HTML
// filters, a prompt before overwriting. The chosen file name, or "" when the user cancels.
QString ShowSaveAsDialog(FileDialogService& dialog);
QString ShowSaveAsDialog();

}  // namespace dunel
