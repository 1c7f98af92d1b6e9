// Runs the event loop until a condition holds or the time is up; for the few tests that must let real
// time pass (a real sound device). Returns whether the condition held.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace dunel::testing {

template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    QTimer wake;  // so that a wait for events that never come still looks at the time
    wake.start(20);
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace dunel::testing
