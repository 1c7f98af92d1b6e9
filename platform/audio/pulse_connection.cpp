#include "platform/audio/pulse_connection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/thread-mainloop.h>

namespace dunel {

namespace {
const QString& NotAnsweredYet() {
    static const QString text = QStringLiteral("The sound server has not answered yet.");
    return text;
}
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
    contextWasReady_ = false;
}

QString PulseConnection::FailureOf(pa_context* context) const {
    return QStringLiteral("No sound server could be reached (%1).").arg(QString::fromUtf8(pa_strerror(pa_context_errno(context))));
}

// Only the ends of an attempt reach the event loop; the steps between tell the program nothing.
void PulseConnection::OnContextState(pa_context* context, void* self) {
    const pa_context_state_t state = pa_context_get_state(context);
    if (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) return;
    auto* connection = static_cast<PulseConnection*>(self);
    QMetaObject::invokeMethod(connection, [connection] { connection->OnStateChanged(); }, Qt::QueuedConnection);
}

void PulseConnection::OnStateChanged() {
    {
        PulseLock lock;
        if (context_) {
            const pa_context_state_t state = pa_context_get_state(context_);
            if (state == PA_CONTEXT_READY) {
                contextWasReady_ = true;
            } else if (!PA_CONTEXT_IS_GOOD(state)) {
                failure_ = FailureOf(context_);
                const bool lost = contextWasReady_;
                DropContext();
                // A server that went away is mostly one that starts again (restarted, or started on
                // demand by its socket): the next sound finds it. An attempt that failed is not repeated
                // here, so that no server at all costs no loop of attempts.
                if (lost) BeginConnecting();
            }
        }
    }
    emit StateChanged();
}

void PulseConnection::BeginConnecting() {
    // A new context reads the server's address (PULSE_SERVER) afresh.
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Dunel");
    if (!context_) {
        failure_ = QStringLiteral("The sound server's client could not be set up.");
        return;
    }
    pa_context_set_state_callback(context_, &PulseConnection::OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        failure_ = FailureOf(context_);
        DropContext();
    }
}

void PulseConnection::Connect() {
    if (!loopRunning_) return;
    PulseLock lock;
    if (context_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return;
    DropContext();
    BeginConnecting();
}

bool PulseConnection::Connecting() {
    if (!loopRunning_) return false;
    PulseLock lock;
    if (!context_) return false;
    const pa_context_state_t state = pa_context_get_state(context_);
    return state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state);
}

pa_context* PulseConnection::Ready(QString* why) {
    if (!loopRunning_) {
        *why = QStringLiteral("The sound server's client could not start its thread.");
        return nullptr;
    }
    PulseLock lock;
    const pa_context_state_t state = context_ ? pa_context_get_state(context_) : PA_CONTEXT_FAILED;
    if (state == PA_CONTEXT_READY) return context_;
    if (PA_CONTEXT_IS_GOOD(state)) *why = NotAnsweredYet();
    else if (context_) *why = FailureOf(context_);
    else *why = failure_.isEmpty() ? QStringLiteral("No sound server has been asked yet.") : failure_;
    return nullptr;
}

PulseLock::PulseLock() { pa_threaded_mainloop_lock(PulseConnection::Get().Loop()); }
PulseLock::~PulseLock() { pa_threaded_mainloop_unlock(PulseConnection::Get().Loop()); }

}  // namespace dunel
