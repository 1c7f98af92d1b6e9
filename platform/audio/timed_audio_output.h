// An output that hears nothing and only lets time pass: the tests' fake output, and the stand-in the
// sound device output falls back to when there is no device.
//
// Advance(ms) takes the bytes of `ms` of sound from the queue, array end by array end, and reports
// progress after each step, so the player's events come in the order a real device would raise them
// and a chunk that a handler queues in between is played within the same span. When the queue runs
// dry the rest of the span is silence.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/audio/audio_output.h"

namespace dunel {

class TimedAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    explicit TimedAudioOutput(QObject* parent = nullptr);

    void Start(ChunkQueue* source, const AudioFormat& format) override;
    void Stop() override;
    qint64 PlayedBytes() const override { return played_; }
    qint64 RunningMs() const override { return running_ ? ranMs_ : 0; }

    bool Running() const { return running_; }
    // Lets `ms` of playing time pass (nothing when stopped or for ms <= 0).
    void Advance(qint64 ms);
    // Lets the time pass that the program's clock (Clock(), a FakeClock in tests) has moved since the
    // start or the last catch-up.
    void CatchUpWithClock();
    // Keeps time by itself on a monotonic clock while started, looked at when the array being played
    // ends (every 50 ms while the queue is dry).
    void RunInRealTime(bool on);
    // For tests: a device that stops taking sound without an error. Time passes and nothing is played.
    void Stall(bool on) { stalled_ = on; }
    // For tests: keeps a copy of every byte played, so that a test can compare it with the file.
    void RecordHeard(bool on) { recordHeard_ = on; }
    const QByteArray& Heard() const { return heard_; }

private:
    void OnRealTimeTick();
    void ArmRealTimeTick();

    ChunkQueue* source_ = nullptr;
    AudioFormat format_;
    bool running_ = false;
    quint64 run_ = 0;         // counts Start and Stop, so a step knows when a handler restarted us
    qint64 played_ = 0;
    qint64 ranMs_ = 0;
    qint64 frameRemainder_ = 0;  // sample rate x ms not yet worth a whole frame, in thousandths
    bool realTime_ = false;
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 clockMs_ = 0;
    QDateTime caughtUp_;  // the program's clock at the start or the last catch-up
    bool recordHeard_ = false;
    bool stalled_ = false;
    QByteArray heard_;
};

}  // namespace dunel
