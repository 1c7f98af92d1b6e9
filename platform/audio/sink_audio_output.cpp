#include "platform/audio/sink_audio_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QPointer>
#include <algorithm>

#include "platform/audio/chunk_queue.h"
#include "platform/audio/timed_audio_output.h"

namespace dunel {

namespace {

// A device running slow is looked at again after at least this long.
constexpr qint64 kShortestWaitMs = 10;
// Time the device gets, beyond the length of what it still holds, to report the end of the sound.
constexpr qint64 kDrainGraceMs = 2000;

// Whole frames to microseconds and back, rounded down as the sound server counts.
qint64 BytesToUs(const QAudioFormat& format, qint64 bytes) {
    return bytes / format.bytesPerFrame() * 1000000 / format.sampleRate();
}
qint64 UsToBytes(const QAudioFormat& format, qint64 us) {
    return us * format.sampleRate() / 1000000 * format.bytesPerFrame();
}

}  // namespace

SinkAudioOutput::SinkAudioOutput(QObject* parent) : AudioOutput(parent) {
    report_.setSingleShot(true);
    report_.setTimerType(Qt::PreciseTimer);
    connect(&report_, &QTimer::timeout, this, &SinkAudioOutput::Report);
    silence_ = new TimedAudioOutput(this);
    silence_->RunInRealTime(true);
    connect(silence_, &AudioOutput::Progressed, this, &AudioOutput::Progressed);
}

SinkAudioOutput::~SinkAudioOutput() { Stop(); }

void SinkAudioOutput::Start(ChunkQueue* source, const QAudioFormat& format) {
    Stop();
    source_ = source;
    running_ = source_ && format.isValid();
    if (!running_) return;
    readAtStart_ = source_->BytesRead();
    heardFloor_ = 0;
    arrayEnds_.clear();
    reportedDry_ = false;
    drainWatch_.invalidate();
    problem_.clear();
    format_ = format;
    sinceStart_.start();

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        FallBackToSilence(QStringLiteral("No sound output device is available."));
        return;
    }
    // A new sink for every start: Qt 6.4's PulseAudio sink, started again and again, stops taking sound
    // on a later start (the seventh in a row), with no error. Without a parent: see DropSink.
    sink_ = new QAudioSink(device, format_);
    sink_->setBufferSize(UsToBytes(format_, qint64(kDeviceBufferMs) * 1000));
    connect(source_, &ChunkQueue::ArrayTaken, this, &SinkAudioOutput::OnArrayTaken, Qt::UniqueConnection);
    sink_->start(source_);
    if (sink_->state() == QAudio::StoppedState || sink_->error() != QAudio::NoError) {
        FallBackToSilence(QStringLiteral("The sound device could not be opened (error %1).").arg(int(sink_->error())));
        DropSink();
        return;
    }
    connect(sink_, &QAudioSink::stateChanged, this, &SinkAudioOutput::OnSinkStateChanged);
    // From the event loop, never from here: what the sink took while starting, or a dry queue at once.
    if (source_->Pending() == 0) ScheduleReport(0);
    else ScheduleNextReport();
}

void SinkAudioOutput::Stop() {
    running_ = false;
    report_.stop();
    arrayEnds_.clear();
    DropSink();
    silence_->Stop();
    silent_ = false;
}

qint64 SinkAudioOutput::RunningMs() const { return running_ ? sinceStart_.elapsed() : 0; }

void SinkAudioOutput::DropSink() {
    if (!sink_) return;
    disconnect(sink_, nullptr, this, nullptr);
    sink_->stop();
    // Later: the sink's destructor runs the event loop, which must not happen under our callers. That
    // loop may deliver this very deletion again to a sink that a parent deletes meanwhile, so no parent
    // holds a sink (nor the device object that Qt gives the sink's parent).
    sink_->deleteLater();
    sink_ = nullptr;
}

void SinkAudioOutput::FallBackToSilence(const QString& why) {
    problem_ = why;
    report_.stop();
    // What the device took but did not play is gone with it; counting it as heard keeps the player's
    // count of queued bytes and heard bytes able to meet.
    heardBeforeSilence_ = ReadSinceStart();
    silent_ = true;
    silence_->Start(source_, format_);
}

void SinkAudioOutput::OnSinkStateChanged() {
    if (!running_ || silent_ || !sink_) return;
    if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        FallBackToSilence(QStringLiteral("The sound device failed while playing (error %1).").arg(int(sink_->error())));
        DropSink();
        emit Progressed();
    }
}

qint64 SinkAudioOutput::ReadSinceStart() const { return source_ ? source_->BytesRead() - readAtStart_ : 0; }

qint64 SinkAudioOutput::HeardOnDevice() const {
    const qint64 read = ReadSinceStart();
    if (!sink_) return std::max(heardFloor_, read);
    // Compared in microseconds as the device counts them, so that the last frame is not lost to rounding.
    const qint64 us = sink_->processedUSecs();
    const qint64 heard = us >= BytesToUs(format_, read) ? read : std::min(read, UsToBytes(format_, us));
    return std::max(heardFloor_, heard);
}

qint64 SinkAudioOutput::PlayedBytes() const {
    if (silent_) return heardBeforeSilence_ + silence_->PlayedBytes();
    return running_ ? HeardOnDevice() : 0;
}

void SinkAudioOutput::OnArrayTaken(qint64 end) {
    if (!running_ || silent_ || sender() != source_) return;
    arrayEnds_.push_back(end - readAtStart_);
    reportedDry_ = false;
    // Called from inside the sink's read, where the sink is not asked how much it played.
    if (source_->Pending() == 0) ScheduleReport(0);
    else if (!report_.isActive())
        QMetaObject::invokeMethod(this, &SinkAudioOutput::ScheduleNextReport, Qt::QueuedConnection);
}

void SinkAudioOutput::ScheduleReport(qint64 delayMs) {
    if (report_.isActive() && report_.remainingTime() <= delayMs) return;
    report_.start(int(std::clamp<qint64>(delayMs, 0, 24 * 3600 * 1000)));
}

// The next moment the player must hear of: the end of the next array taken, or, once the queue is
// dry, the end of everything taken.
void SinkAudioOutput::ScheduleNextReport() {
    if (!running_ || silent_) return;
    const qint64 heard = HeardOnDevice();
    while (!arrayEnds_.empty() && arrayEnds_.front() <= heard) arrayEnds_.pop_front();
    qint64 target = -1;
    if (!arrayEnds_.empty()) target = arrayEnds_.front();
    else if (source_->Pending() == 0 && heard < ReadSinceStart()) target = ReadSinceStart();
    if (target < 0) return;
    // Rounded up, so that the bytes are heard when the timer comes.
    const qint64 waitMs = (BytesToUs(format_, target - heard) + 999) / 1000;
    ScheduleReport(std::max(waitMs, kShortestWaitMs));
}

void SinkAudioOutput::Report() {
    if (!running_ || silent_) return;
    const qint64 read = ReadSinceStart();
    const bool dry = source_->Pending() == 0;
    if (dry && HeardOnDevice() < read) {
        if (!drainWatch_.isValid()) {
            drainWatch_.start();
            drainAllowanceMs_ = BytesToUs(format_, read - HeardOnDevice()) / 1000 + kDrainGraceMs;
        } else if (drainWatch_.elapsed() > drainAllowanceMs_) {
            heardFloor_ = read;
        }
    } else {
        drainWatch_.invalidate();
    }
    // The device's count of played time runs unevenly: a timer that came early only waits again.
    const qint64 heard = HeardOnDevice();
    const bool arrayHeard = !arrayEnds_.empty() && arrayEnds_.front() <= heard;
    if (arrayHeard || (dry && (!reportedDry_ || heard >= read))) {
        reportedDry_ = reportedDry_ || dry;
        const QPointer<SinkAudioOutput> alive(this);
        emit Progressed();
        // The player may have stopped or restarted us meanwhile; a restart scheduled its own report.
        if (!alive || !running_) return;
    }
    if (!report_.isActive()) ScheduleNextReport();
}

}  // namespace dunel
