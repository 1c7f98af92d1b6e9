#include "platform/audio/timed_audio_output.h"

#include <QPointer>
#include <algorithm>

#include "platform/audio/chunk_queue.h"
#include "platform/clock_service.h"

namespace dunel {

namespace {
// How often a dry queue is looked at in real time (at the start and the end of a sound).
constexpr int kDryQueueTickMs = 50;
}

TimedAudioOutput::TimedAudioOutput(QObject* parent) : AudioOutput(parent) {
    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, &TimedAudioOutput::OnRealTimeTick);
}

void TimedAudioOutput::Start(ChunkQueue* source, const AudioFormat& format) {
    source_ = source;
    format_ = format;
    running_ = source_ && format_.IsValid();
    ++run_;
    played_ = 0;
    ranMs_ = 0;
    frameRemainder_ = 0;
    caughtUp_ = Clock().Now();
    if (running_ && realTime_) {
        clock_.start();
        clockMs_ = 0;
        ArmRealTimeTick();
    }
}

void TimedAudioOutput::Stop() {
    running_ = false;
    ++run_;
    tick_.stop();
}

void TimedAudioOutput::RunInRealTime(bool on) {
    realTime_ = on;
    if (!on) {
        tick_.stop();
    } else if (running_ && !tick_.isActive()) {
        clock_.start();
        clockMs_ = 0;
        ArmRealTimeTick();
    }
}

// Wakes when the array being played ends, not on a fixed beat.
void TimedAudioOutput::ArmRealTimeTick() {
    const qint64 toArrayEnd = source_->BytesToChunkEnd();
    if (toArrayEnd == 0) {
        tick_.start(kDryQueueTickMs);
        return;
    }
    const qint64 frames = toArrayEnd / format_.BytesPerFrame();
    tick_.start(int(std::clamp<qint64>((frames * 1000 + format_.sampleRate - 1) / format_.sampleRate, 1, 24 * 3600 * 1000)));
}

void TimedAudioOutput::CatchUpWithClock() {
    const QDateTime now = Clock().Now();
    const qint64 span = caughtUp_.msecsTo(now);
    caughtUp_ = now;
    Advance(span);
}

void TimedAudioOutput::OnRealTimeTick() {
    const qint64 now = clock_.elapsed();
    const qint64 span = now - clockMs_;
    clockMs_ = now;
    const QPointer<TimedAudioOutput> alive(this);
    Advance(span);
    // A handler may have stopped or restarted us; a restart armed its own tick.
    if (alive && running_ && realTime_ && !tick_.isActive()) ArmRealTimeTick();
}

void TimedAudioOutput::Advance(qint64 ms) {
    if (!running_ || ms <= 0) return;
    ranMs_ += ms;
    if (stalled_) {
        emit Progressed();  // no progress, but time has passed: the player looks
        return;
    }
    frameRemainder_ += ms * format_.sampleRate;
    qint64 budget = frameRemainder_ / 1000 * format_.BytesPerFrame();
    frameRemainder_ %= 1000;

    const QPointer<TimedAudioOutput> alive(this);
    const quint64 run = run_;
    const auto stillOurs = [&] { return alive && run == run_; };
    // A queue that is dry already gets its chance to be filled before the time is spent in silence.
    if (source_->BytesToChunkEnd() == 0) {
        emit Progressed();
        if (!stillOurs()) return;
    }
    while (budget > 0) {
        const qint64 take = std::min(budget, source_->BytesToChunkEnd());
        if (take == 0) break;
        if (recordHeard_)
            heard_.append(source_->read(take));
        else
            source_->skip(take);
        played_ += take;
        budget -= take;
        emit Progressed();
        if (!stillOurs()) return;
    }
}

}  // namespace dunel
