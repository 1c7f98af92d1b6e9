#include "platform/audio/pulse_audio_output.h"

#include <pulse/channelmap.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>

#include <QPointer>
#include <algorithm>

#include "platform/audio/chunk_queue.h"
#include "platform/audio/pulse_connection.h"
#include "platform/audio/timed_audio_output.h"
#include "platform/program_log.h"

namespace dunel {

namespace {
// An array end that the stream's clock has not quite reached is looked at again after at least this long.
constexpr qint64 kShortestWaitMs = 10;

QString PulseError(int error) { return QString::fromUtf8(pa_strerror(error)); }
}  // namespace

PulseAudioOutput::PulseAudioOutput(QObject* parent) : AudioOutput(parent) {
    report_.setSingleShot(true);
    report_.setTimerType(Qt::PreciseTimer);
    connect(&report_, &QTimer::timeout, this, &PulseAudioOutput::Report);
    silence_ = new TimedAudioOutput(this);
    silence_->RunInRealTime(true);
    connect(silence_, &AudioOutput::Progressed, this, &AudioOutput::Progressed);
    PulseConnection& connection = PulseConnection::Get();
    connect(&connection, &PulseConnection::StateChanged, this, &PulseAudioOutput::OnConnectionChanged);
    // Made now, so that the first sound finds it ready.
    connection.Connect();
}

PulseAudioOutput::~PulseAudioOutput() { Stop(); }

void PulseAudioOutput::Start(ChunkQueue* source, const AudioFormat& format) {
    Stop();
    source_ = source;
    running_ = source_ && format.IsValid();
    if (!running_) return;
    format_ = format;
    runFrom_ = source_->BytesRead();
    heardBefore_ = 0;
    problem_.clear();
    lost_ = false;
    sinceStart_.start();

    PulseConnection& connection = PulseConnection::Get();
    connection.Connect();
    QString why;
    if (pa_context* context = connection.Ready(&why)) {
        BeginStreaming(context);
        return;
    }
    awaitingConnection_ = connection.Connecting();
    FallBackToSilence(why);
}

void PulseAudioOutput::BeginStreaming(pa_context* context) {
    streamFrom_ = source_->BytesRead();
    partialFrame_.clear();
    // Silence that ended inside a frame: the stream's first frame is made whole from the next bytes.
    const qint64 cut = (streamFrom_ - runFrom_) % format_.BytesPerFrame();
    if (cut > 0) {
        streamFrom_ -= cut;
        heardBefore_ -= cut;
        partialFrame_ = QByteArray(cut, '\0');
    }
    arrayEnds_.clear();
    reportedDry_ = false;
    drainFrom_ = 0;
    heardFloor_ = 0;
    OpenStream(context);
    if (!stream_) return;
    connect(source_, &ChunkQueue::ArrayTaken, this, &PulseAudioOutput::OnArrayTaken);
    // What the player queues while the server still has room goes out at once.
    connect(source_, &ChunkQueue::readyRead, this, [this] { WriteRequested(run_); });
    // From the event loop, never from here: a queue that is dry at the start.
    if (Dry()) ScheduleReport(0);
}

void PulseAudioOutput::OnConnectionChanged() {
    if (!running_ || !silent_ || !awaitingConnection_) return;
    PulseConnection& connection = PulseConnection::Get();
    QString why;
    pa_context* context = connection.Ready(&why);
    if (!context) {
        awaitingConnection_ = connection.Connecting();
        problem_ = why;
        return;
    }
    awaitingConnection_ = false;
    problem_.clear();
    silence_->Stop();
    silent_ = false;
    heardBefore_ = source_->BytesRead() - runFrom_;  // the stand-in took only what it played
    BeginStreaming(context);
}

void PulseAudioOutput::OpenStream(pa_context* context) {
    QString why;
    {
        PulseLock lock;
        const pa_sample_spec spec{PA_SAMPLE_S16NE, uint32_t(format_.sampleRate), uint8_t(format_.channels)};
        pa_channel_map map;
        // Channels past the standard layouts (7 and 8) become auxiliary ones rather than a refusal.
        pa_channel_map_init_extend(&map, unsigned(format_.channels), PA_CHANNEL_MAP_DEFAULT);
        stream_ = pa_stream_new(context, "Dunel", &spec, &map);
        if (stream_) {
            pa_stream_set_state_callback(stream_, &PulseAudioOutput::OnStreamState, this);
            pa_stream_set_write_callback(stream_, &PulseAudioOutput::OnWriteRequest, this);
            pa_buffer_attr attributes;
            attributes.maxlength = uint32_t(-1);
            attributes.tlength = uint32_t(format_.UsToBytes(qint64(kServerBufferMs) * 1000));
            attributes.prebuf = uint32_t(format_.BytesPerFrame());  // plays as soon as sound arrives
            attributes.minreq = uint32_t(format_.UsToBytes(qint64(kRequestMs) * 1000));
            attributes.fragsize = uint32_t(-1);
            // Timing interpolated between the server's reports, which libpulse asks for by itself, ever
            // more seldom. The device's latency is left to the server: asked to follow the buffer, an idle
            // null sink ended a short sound later still.
            const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
            if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
                why = PulseError(pa_context_errno(context));
                DropStream();
            }
        } else {
            why = PulseError(pa_context_errno(context));
        }
    }
    if (!stream_) FallBackToSilence(QStringLiteral("The sound server refused the sound (%1).").arg(why));
}

void PulseAudioOutput::Stop() {
    running_ = false;
    report_.stop();
    arrayEnds_.clear();
    DropStream();
    if (source_) disconnect(source_, nullptr, this, nullptr);
    silence_->Stop();
    silent_ = false;
    awaitingConnection_ = false;
}

// After this, libpulse's thread calls nothing of ours; calls already posted find another run and drop out.
void PulseAudioOutput::DropStream() {
    if (!stream_ && !drain_) {  // nothing of libpulse knows us
        ++run_;
        return;
    }
    PulseLock lock;
    ++run_;
    writePosted_ = false;
    if (drain_) {
        pa_operation_cancel(drain_);
        pa_operation_unref(drain_);
        drain_ = nullptr;
    }
    if (!stream_) return;
    ReleaseStream(stream_);
    stream_ = nullptr;
}

// Under the lock. The stream's own reference passes to its state callback, which needs no output.
void PulseAudioOutput::ReleaseStream(pa_stream* stream) {
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, &PulseAudioOutput::OnReleasedStreamState, nullptr);
    OnReleasedStreamState(stream, nullptr);
}

void PulseAudioOutput::OnReleasedStreamState(pa_stream* stream, void*) {
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_CREATING:
            return;  // the server's answer, ready or failed, comes back here
        case PA_STREAM_READY:
            // Its end (terminated) comes back here. Refused only while the connection fails, which
            // fails the stream as well and so comes back here too.
            pa_stream_disconnect(stream);
            return;
        case PA_STREAM_UNCONNECTED:  // never reached the server
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_unref(stream);
            return;
    }
}

void PulseAudioOutput::Suspend() {
    PulseLock lock;
    if (!stream_) return;
    if (pa_operation* cork = pa_stream_cork(stream_, 1, nullptr, nullptr)) pa_operation_unref(cork);
}

void PulseAudioOutput::FallBackToSilence(const QString& why) {
    problem_ = why;
    report_.stop();
    heardBefore_ = source_->BytesRead() - runFrom_;
    silent_ = true;
    silence_->Start(source_, format_);
}

qint64 PulseAudioOutput::RunningMs() const { return running_ ? sinceStart_.elapsed() : 0; }

qint64 PulseAudioOutput::ReadIntoStream() const { return source_ ? source_->BytesRead() - streamFrom_ : 0; }

qint64 PulseAudioOutput::Written() const { return ReadIntoStream() - partialFrame_.size(); }

// A part of a frame still held waits for the next array, or for the drain.
bool PulseAudioOutput::Dry() const { return source_->Pending() == 0; }

qint64 PulseAudioOutput::HeardOnServer() const {
    const qint64 written = Written();
    qint64 heard = 0;
    {
        PulseLock lock;
        pa_usec_t us = 0;
        if (stream_ && pa_stream_get_time(stream_, &us) == 0) heard = format_.UsToBytes(qint64(us));
    }
    // The stream's clock runs on between the server's reports, and the server may hold the tail ahead of
    // its device for a while: the last frame counts as heard only when the server says it drained.
    heard = std::min(heard, std::max<qint64>(written - format_.BytesPerFrame(), 0));
    // Kept, as a stream that failed tells its time no more.
    heardFloor_ = std::max(heard, heardFloor_);
    return heardFloor_;
}

qint64 PulseAudioOutput::PlayedBytes() const {
    if (silent_) return heardBefore_ + silence_->PlayedBytes();
    return running_ ? heardBefore_ + HeardOnServer() : 0;
}

void PulseAudioOutput::OnStreamState(pa_stream* stream, void* self) {
    auto* output = static_cast<PulseAudioOutput*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (PA_STREAM_IS_GOOD(state)) return;
    const quint64 run = output->run_;
    const QString why = PulseError(pa_context_errno(pa_stream_get_context(stream)));
    QMetaObject::invokeMethod(output, [output, run, why] { output->StreamFailed(run, why); }, Qt::QueuedConnection);
}

void PulseAudioOutput::OnWriteRequest(pa_stream*, size_t, void* self) {
    auto* output = static_cast<PulseAudioOutput*>(self);
    if (output->writePosted_) return;
    output->writePosted_ = true;
    const quint64 run = output->run_;
    QMetaObject::invokeMethod(output, [output, run] { output->WriteRequested(run); }, Qt::QueuedConnection);
}

void PulseAudioOutput::OnDrained(pa_stream*, int success, void* self) {
    auto* output = static_cast<PulseAudioOutput*>(self);
    const quint64 run = output->run_;
    QMetaObject::invokeMethod(output, [output, run, success] { output->Drained(run, success != 0); }, Qt::QueuedConnection);
}

void PulseAudioOutput::WriteRequested(quint64 run) {
    if (!running_ || silent_ || !stream_) return;
    bool wrote = false;
    QString refused;
    {
        PulseLock lock;
        if (run != run_) return;
        writePosted_ = false;
        if (pa_stream_get_state(stream_) != PA_STREAM_READY) return;
        const size_t room = pa_stream_writable_size(stream_);
        if (room == size_t(-1)) return;
        const qint64 frame = format_.BytesPerFrame();
        const qint64 take = std::min<qint64>(qint64(room) / frame * frame - partialFrame_.size(), source_->Pending());
        if (take > 0) {
            // The queue tells of the arrays taken here (OnArrayTaken), which touches nothing of libpulse.
            QByteArray data = partialFrame_ + source_->read(take);
            const qint64 whole = data.size() / frame * frame;
            partialFrame_ = data.mid(whole);
            if (whole > 0) {
                if (pa_stream_write(stream_, data.constData(), size_t(whole), nullptr, 0, PA_SEEK_RELATIVE) == 0)
                    wrote = true;
                else
                    refused = PulseError(pa_context_errno(pa_stream_get_context(stream_)));
            }
        }
    }
    if (!refused.isEmpty()) {
        StreamFailed(run, refused);
        return;
    }
    if (!wrote) return;
    if (Dry()) ScheduleReport(0);
    else if (!report_.isActive()) ScheduleNextReport();
}

void PulseAudioOutput::StreamFailed(quint64 run, const QString& why) {
    if (!running_ || silent_ || run != run_) return;
    heardFloor_ = HeardOnServer();
    LogLine(QStringLiteral("the sound server went away while a sound played (%1; %2 of %3 bytes heard); the sound is ended")
                .arg(why)
                .arg(heardBefore_ + heardFloor_)
                .arg(heardBefore_ + Written()));
    problem_ = QStringLiteral("The sound server went away (%1).").arg(why);
    lost_ = true;
    report_.stop();
    DropStream();
    emit Progressed();
}

// Asked for once the player had its chance to queue more after the queue ran dry: the end of the sound.
void PulseAudioOutput::StartDrain() {
    PulseLock lock;
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY) return;
    if (!partialFrame_.isEmpty()) {
        // The sound's last frame, made whole with silence; counted as written no further than its bytes.
        QByteArray last = partialFrame_;
        last.append(QByteArray(format_.BytesPerFrame() - last.size(), '\0'));
        if (pa_stream_write(stream_, last.constData(), size_t(last.size()), nullptr, 0, PA_SEEK_RELATIVE) != 0) return;
        partialFrame_.clear();
    }
    if (drain_) {
        if (drainFrom_ == Written()) return;
        pa_operation_cancel(drain_);
        pa_operation_unref(drain_);
    }
    drainFrom_ = Written();
    drain_ = pa_stream_drain(stream_, &PulseAudioOutput::OnDrained, this);
}

void PulseAudioOutput::Drained(quint64 run, bool success) {
    {
        PulseLock lock;
        if (run != run_ || !drain_) return;
        pa_operation_unref(drain_);
        drain_ = nullptr;
    }
    if (!running_ || silent_) return;
    if (success) heardFloor_ = std::max(heardFloor_, drainFrom_);
    Report();
}

void PulseAudioOutput::OnArrayTaken(qint64 end) {
    if (!running_ || silent_ || sender() != source_) return;
    arrayEnds_.push_back(end - streamFrom_);
    reportedDry_ = false;
}

void PulseAudioOutput::ScheduleReport(qint64 delayMs) {
    if (report_.isActive() && report_.remainingTime() <= delayMs) return;
    report_.start(int(std::clamp<qint64>(delayMs, 0, 24 * 3600 * 1000)));
}

// The next moment the player must hear of: the end of the next array written. The end of the whole
// sound comes with the drain.
void PulseAudioOutput::ScheduleNextReport() {
    if (!running_ || silent_) return;
    const qint64 heard = HeardOnServer();
    while (!arrayEnds_.empty() && arrayEnds_.front() <= heard) arrayEnds_.pop_front();
    if (arrayEnds_.empty()) return;
    const qint64 target = arrayEnds_.front();
    if (target >= Written()) return;  // heard by the drain, or once more is written
    // Rounded up, so that the bytes are heard when the timer comes.
    const qint64 waitMs = (format_.BytesToUs(target - heard) + 999) / 1000;
    ScheduleReport(std::max(waitMs, kShortestWaitMs));
}

void PulseAudioOutput::Report() {
    if (!running_ || silent_) return;
    const qint64 heard = HeardOnServer();
    const bool dry = Dry();
    const bool arrayHeard = !arrayEnds_.empty() && arrayEnds_.front() <= heard;
    if (arrayHeard || (dry && (!reportedDry_ || heard >= ReadIntoStream()))) {
        reportedDry_ = reportedDry_ || dry;
        const QPointer<PulseAudioOutput> alive(this);
        const quint64 run = run_;
        emit Progressed();
        // The player may have stopped or restarted us meanwhile; a restart scheduled its own report.
        if (!alive || !running_ || run != run_) return;
    }
    // Nothing was queued in answer to the dry queue: what was written is the whole sound.
    if (reportedDry_ && Dry() && HeardOnServer() < ReadIntoStream()) StartDrain();
    if (!report_.isActive()) ScheduleNextReport();
}

}  // namespace dunel
