#include "platform/audio/sink_audio_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>

#include "platform/audio/chunk_queue.h"
#include "platform/audio/timed_audio_output.h"

namespace dunel {

namespace {

constexpr int kPollMs = 50;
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
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &SinkAudioOutput::Poll);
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
    drainWatch_.invalidate();
    problem_.clear();

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        format_ = format;
        FallBackToSilence(QStringLiteral("No sound output device is available."));
        return;
    }
    if (sink_ && (format != format_ || sink_->error() == QAudio::FatalError)) DropSink();
    format_ = format;
    if (!sink_) {
        sink_ = new QAudioSink(device, format_, this);
        sink_->setBufferSize(UsToBytes(format_, qint64(kDeviceBufferMs) * 1000));
    }
    sink_->start(source_);
    if (sink_->state() == QAudio::StoppedState || sink_->error() != QAudio::NoError) {
        FallBackToSilence(QStringLiteral("The sound device could not be opened (error %1).").arg(int(sink_->error())));
        DropSink();
        return;
    }
    connect(sink_, &QAudioSink::stateChanged, this, &SinkAudioOutput::OnSinkStateChanged, Qt::UniqueConnection);
    poll_.start();
}

void SinkAudioOutput::Stop() {
    running_ = false;
    poll_.stop();
    if (sink_) {
        disconnect(sink_, &QAudioSink::stateChanged, this, &SinkAudioOutput::OnSinkStateChanged);
        sink_->stop();
    }
    silence_->Stop();
    silent_ = false;
}

void SinkAudioOutput::DropSink() {
    if (!sink_) return;
    disconnect(sink_, nullptr, this, nullptr);
    sink_->stop();
    // Later: the sink's destructor runs the event loop, which must not happen under our callers.
    sink_->deleteLater();
    sink_ = nullptr;
}

void SinkAudioOutput::FallBackToSilence(const QString& why) {
    problem_ = why;
    poll_.stop();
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

void SinkAudioOutput::Poll() {
    if (!running_ || silent_) return;
    const qint64 read = ReadSinceStart();
    const qint64 heard = HeardOnDevice();
    if (source_->Pending() == 0 && heard < read) {
        if (!drainWatch_.isValid()) {
            drainWatch_.start();
            drainAllowanceMs_ = BytesToUs(format_, read - heard) / 1000 + kDrainGraceMs;
        } else if (drainWatch_.elapsed() > drainAllowanceMs_) {
            heardFloor_ = read;
        }
    } else {
        drainWatch_.invalidate();
    }
    emit Progressed();
}

}  // namespace dunel
