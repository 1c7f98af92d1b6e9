#include "platform/clock_service.h"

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

FakeClock::FakeClock(const QDateTime& start) : now_(start), previous_(currentClock) { SetClockService(this); }

FakeClock::~FakeClock() { SetClockService(previous_); }

}  // namespace dunel
