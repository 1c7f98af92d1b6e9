#include "platform/audio/pulse_connection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace dunel {

namespace {
// A server that accepts the connection but never answers (stopped, overloaded) holds a start this long.
constexpr pa_usec_t kConnectWaitUs = 3 * PA_USEC_PER_SEC;
}  // namespace

PulseConnection& PulseConnection::Get() {
    // Ended at exit, after every output: the loop's thread is stopped before the loop is freed.
    static PulseConnection connection;
    return connection;
}

PulseConnection::PulseConnection() {
    loop_ = pa_threaded_mainloop_new();
    if (loop_) {
        pa_threaded_mainloop_set_name(loop_, "dunel-sound");
        loopRunning_ = pa_threaded_mainloop_start(loop_) == 0;
    }
}

PulseConnection::~PulseConnection() {
    if (!loop_) return;
    if (loopRunning_) {
        pa_threaded_mainloop_lock(loop_);
        DropContext();
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
    }
    pa_threaded_mainloop_free(loop_);
}

void PulseConnection::DropContext() {
    if (!context_) return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseConnection::OnContextState(pa_context*, void* self) {
    pa_threaded_mainloop_signal(static_cast<PulseConnection*>(self)->loop_, 0);
}

pa_context* PulseConnection::Ready(QString* why) {
    if (!loopRunning_) {
        *why = QStringLiteral("The sound server's client could not start its thread.");
        return nullptr;
    }
    PulseLock lock;
    if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) return context_;
    // Gone or never made: a new context reads the server's address (PULSE_SERVER) afresh.
    DropContext();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Dunel");
    if (!context_) {
        *why = QStringLiteral("The sound server's client could not be set up.");
        return nullptr;
    }
    pa_context_set_state_callback(context_, &PulseConnection::OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        *why = QStringLiteral("No sound server could be reached (%1).").arg(QString::fromUtf8(pa_strerror(pa_context_errno(context_))));
        DropContext();
        return nullptr;
    }
    bool timedOut = false;
    pa_time_event* deadline = pa_context_rttime_new(
        context_, pa_rtclock_now() + kConnectWaitUs,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* flag) {
            *static_cast<bool*>(flag) = true;
            pa_threaded_mainloop_signal(Get().loop_, 0);
        },
        &timedOut);
    pa_context_state_t state = pa_context_get_state(context_);
    while (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state) && !timedOut) {
        pa_threaded_mainloop_wait(loop_);
        state = pa_context_get_state(context_);
    }
    if (deadline) pa_threaded_mainloop_get_api(loop_)->time_free(deadline);
    if (state == PA_CONTEXT_READY) return context_;
    *why = timedOut ? QStringLiteral("The sound server did not answer.")
                    : QStringLiteral("No sound server could be reached (%1).").arg(QString::fromUtf8(pa_strerror(pa_context_errno(context_))));
    DropContext();
    return nullptr;
}

PulseLock::PulseLock() { pa_threaded_mainloop_lock(PulseConnection::Get().Loop()); }
PulseLock::~PulseLock() { pa_threaded_mainloop_unlock(PulseConnection::Get().Loop()); }

}  // namespace dunel
