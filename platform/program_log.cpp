/*
 * Routes each line to qWarning, or to the innermost living RecordingLog instead.
 */
#include "platform/program_log.h"

#include <QtGlobal>

namespace dunel {

namespace {
RecordingLog* recorder = nullptr;
}  // namespace

void LogLine(const QString& line) {
    if (recorder) {
        recorder->lines.push_back(line);
        return;
    }
    qWarning("Dunel: %s", qPrintable(line));
}

// Logs nest as a stack: each remembers the one it hides, so they must end in reverse order.
RecordingLog::RecordingLog() : previous_(recorder) { recorder = this; }

RecordingLog::~RecordingLog() { recorder = previous_; }

}  // namespace dunel
