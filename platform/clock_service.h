// The system clock as the program sees it. Tests install a fake clock and move it by hand, so that a
// whole day, a midnight or a New Year runs in milliseconds.
#pragma once

#include <QDateTime>

namespace dunel {

class ClockService {
public:
    virtual ~ClockService() = default;
    // Local date and time of the computer.
    virtual QDateTime Now() const = 0;
    QDate Today() const { return Now().date(); }

    // One turn of the event loop that may wait up to `ms` of this clock's time for something to
    // happen; it returns after handling the events that came, possibly sooner. Waits such as PauseFor
    // call it until their span has passed. The real clock sleeps in the event dispatcher (a timer wakes
    // it, so no core is kept busy) and never waits longer than a quarter second in one turn; without
    // an application object it just sleeps.
    virtual void WaitOnEventLoop(qint64 ms);
    // The whole thread rests for `ms` of this clock's time and no event is handled meanwhile.
    virtual void SleepThread(qint64 ms);
};

// The clock in use: the system clock until another is installed.
ClockService& Clock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetClockService(ClockService* clock);

// A clock that stands still until it is set or advanced. Installs itself while it lives.
class FakeClock : public ClockService {
public:
    explicit FakeClock(const QDateTime& start);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    QDateTime Now() const override { return now_; }
    void Set(const QDateTime& now) { now_ = now; }
    void AdvanceMs(qint64 ms) { now_ = now_.addMSecs(ms); }

    // Time passes at once: the clock moves forward by `ms` (nothing for ms <= 0) and the pending
    // events are handled once, without waiting. A 312-second alarm thus runs in milliseconds; events
    // that a test posts beforehand (QTimer::singleShot(0, ...)) run inside the first wait.
    void WaitOnEventLoop(qint64 ms) override;
    // The clock moves forward by `ms` at once; no event is handled.
    void SleepThread(qint64 ms) override;
    // Fake time spent in waits so far, and the number of waits.
    qint64 WaitedMs() const { return waitedMs_; }
    int Waits() const { return waits_; }

private:
    QDateTime now_;
    qint64 waitedMs_ = 0;
    int waits_ = 0;
    ClockService* previous_;
};

}  // namespace dunel
