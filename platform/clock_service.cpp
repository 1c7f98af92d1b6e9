/*
 * Gives the program's clock: Clock() returns whatever SetClockService installed, else a static
 * system clock. The real WaitOnEventLoop runs one event-loop turn of at most 250 ms and just
 * sleeps when no application object exists. FakeClock only moves when told; each one installs
 * itself on construction and restores the clock it replaced on destruction, so nested fakes unwind
 * in reverse order.
 */
#include "platform/clock_service.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace dunel {

namespace {

class SystemClock : public ClockService {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
ClockService* currentClock = nullptr;

}  // namespace

ClockService& Clock() { return currentClock ? *currentClock : systemClock; }

void SetClockService(ClockService* clock) { currentClock = clock; }

void ClockService::WaitOnEventLoop(qint64 ms) {
    constexpr qint64 kLongestTurnMs = 250;  // the wall clock is looked at again after this
    // A request of 1000 ms waits only 250 ms here; the caller loops until its span has passed.
    const qint64 turn = std::clamp<qint64>(ms, 0, kLongestTurnMs);
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(turn));
        return;
    }
    // Zero or negative `ms` handles pending events without blocking.
    if (turn == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Makes sure the blocking processEvents returns after `turn` ms even when no other event
    // comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(static_cast<int>(turn));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void ClockService::SleepThread(qint64 ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void FakeClock::WaitOnEventLoop(qint64 ms) {
    if (ms > 0) {
        now_ = now_.addMSecs(ms);
        waitedMs_ += ms;
    }
    ++waits_;
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void FakeClock::SleepThread(qint64 ms) {
    if (ms > 0) now_ = now_.addMSecs(ms);
}

FakeClock::FakeClock(const QDateTime& start) : now_(start), previous_(currentClock) { SetClockService(this); }

FakeClock::~FakeClock() { SetClockService(previous_); }

}  // namespace dunel
