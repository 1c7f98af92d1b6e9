/*
 * Sounds the application beep, or, while a RecordingBeeps lives, appends the clock's time to the
 * latest one made; each recorder restores the one before it when destroyed.
 */
#include "platform/system_beep.h"

#include <QApplication>

#include "platform/clock_service.h"

namespace dunel {

namespace {
RecordingBeeps* recorder = nullptr;
}  // namespace

void SystemBeep() {
    if (recorder) {
        recorder->at.push_back(Clock().Now());
        return;
    }
    QApplication::beep();
}

RecordingBeeps::RecordingBeeps() : previous_(recorder) { recorder = this; }

RecordingBeeps::~RecordingBeeps() { recorder = previous_; }

}  // namespace dunel
