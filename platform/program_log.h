// The program's log: one line on standard error for what goes wrong where no window would show it.
// Tests keep the lines instead.
#pragma once

#include <QString>
#include <vector>

namespace dunel {

void LogLine(const QString& line);

// Keeps every logged line while it lives, and nothing reaches standard error meanwhile.
class RecordingLog {
public:
    RecordingLog();
    ~RecordingLog();
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    std::vector<QString> lines;

private:
    RecordingLog* previous_;
};

}  // namespace dunel
