// Runs the event loop until a condition holds or the time is up; for the few tests that must let real
// time pass (a real sound device). Returns whether the condition held.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace dunel::testing {

template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

}  // namespace dunel::testing
