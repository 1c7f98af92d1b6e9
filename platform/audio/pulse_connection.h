// The program's one connection to the sound server: libpulse's threaded main loop and a context on it.
//
// The loop's thread runs for the program's life. Connecting never waits: Connect() begins it and the
// context's state comes back through the event loop (StateChanged), as a stream's callbacks do, so a
// server that accepts the connection and answers nothing holds no window. A context that was ready and
// failed (the server went away) is made again once at once; one that never became ready is made again
// on the next Connect(), which also reads the server's address afresh.
//
// Everything that touches the context or a stream of it does so under the loop's lock (PulseLock), from
// the program's own thread; the callbacks that libpulse calls on the loop's thread run under that lock
// too, so whoever clears a callback under the lock knows that no call of it is running or will come.
#pragma once

#include <QObject>
#include <QString>

struct pa_context;
struct pa_threaded_mainloop;

namespace dunel {

class PulseConnection : public QObject {
    Q_OBJECT
public:
    // The program's connection; its loop's thread starts here on the first call, on the program's thread.
    static PulseConnection& Get();

    // Begins connecting unless the context is ready or connecting. Called without the lock held.
    void Connect();
    // The context when it is ready, else nullptr with `why` filled (still connecting, or why the last
    // attempt failed). Never waits. Called without the lock held.
    pa_context* Ready(QString* why);
    // True while an attempt is under way: a StateChanged will follow.
    bool Connecting();

    pa_threaded_mainloop* Loop() const { return loop_; }

    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

signals:
    // The context became ready or failed; from the event loop.
    void StateChanged();

private:
    PulseConnection();
    ~PulseConnection() override;
    // Under the lock.
    void BeginConnecting();
    void DropContext();
    QString FailureOf(pa_context* context) const;
    // On the event loop, after the context's state changed.
    void OnStateChanged();
    // On the loop's thread.
    static void OnContextState(pa_context* context, void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    bool loopRunning_ = false;
    // Under the lock.
    pa_context* context_ = nullptr;
    bool contextWasReady_ = false;
    QString failure_;  // why the last attempt failed
};

// Holds the loop's lock for its scope. The lock may be taken again by the same thread.
class PulseLock {
public:
    PulseLock();
    ~PulseLock();
    PulseLock(const PulseLock&) = delete;
    PulseLock& operator=(const PulseLock&) = delete;
};

}  // namespace dunel
