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

private:
    QDateTime now_;
    ClockService* previous_;
};

}  // namespace dunel
