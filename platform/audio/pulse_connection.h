// The program's one connection to the sound server: libpulse's threaded main loop and a context on it.
//
// The loop's thread runs for the program's life; the context is made on the first use and made again on
// the first use after the server went away. Everything that touches the context or a stream of it does so
// under the loop's lock (PulseLock), from the program's own thread; the callbacks that libpulse calls on
// the loop's thread run under that lock too, so whoever clears a callback under the lock knows that no
// call of it is running or will come.
#pragma once

#include <QString>

struct pa_context;
struct pa_threaded_mainloop;

namespace dunel {

class PulseConnection {
public:
    // The program's connection; its loop's thread starts here on the first call.
    static PulseConnection& Get();

    // The context, connected and ready, or nullptr with `why` filled when no server answers within a
    // short wait. A context that failed (the server went away) is dropped and a new one connects.
    // Called without the lock held.
    pa_context* Ready(QString* why);

    pa_threaded_mainloop* Loop() const { return loop_; }

    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

private:
    PulseConnection();
    ~PulseConnection();
    // Under the lock.
    void DropContext();
    static void OnContextState(pa_context* context, void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool loopRunning_ = false;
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
