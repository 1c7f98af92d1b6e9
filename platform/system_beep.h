// The system beep. Tests count the beeps instead of hearing them.
#pragma once

#include <QDateTime>
#include <vector>

namespace dunel {

// Sounds the desktop's bell (QApplication::beep), or records the beep while a RecordingBeeps lives.
void SystemBeep();

// Records every beep with the program's clock time (a FakeClock in tests). Installs itself while it
// lives.
class RecordingBeeps {
public:
    RecordingBeeps();
    ~RecordingBeeps();
    RecordingBeeps(const RecordingBeeps&) = delete;
    RecordingBeeps& operator=(const RecordingBeeps&) = delete;

    std::vector<QDateTime> at;

private:
    RecordingBeeps* previous_;
};

}  // namespace dunel
