// The sound device: a QAudioSink in pull mode that reads the player's queue, a new one for each start.
//
// Nothing polls: when the sink takes the last bytes of a queued array, a single-shot timer is set for
// the moment the device will have played them, and Progressed comes then (at once when the queue ran
// dry, so that the player can ask for more while the device still plays what it holds).
//
// Without a device (no sound server, as on a server or in CI), or when the device fails to start or
// fails while playing, the output goes on silently: a TimedAudioOutput takes the bytes in real time,
// so the player's events still come and EndPlay follows the end of the data as it would have with
// sound. Problem() then says why nothing is heard; nothing is shown to the user.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <deque>

#include "platform/audio/audio_output.h"

class QAudioSink;

namespace dunel {

class SinkAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    explicit SinkAudioOutput(QObject* parent = nullptr);
    ~SinkAudioOutput() override;

    void Start(ChunkQueue* source, const QAudioFormat& format) override;
    void Stop() override;
    qint64 PlayedBytes() const override;
    qint64 RunningMs() const override;
    QString Problem() const override { return problem_; }
    // The device's sink of this start; nullptr while stopped or silent.
    QAudioSink* Sink() const { return sink_; }

    // What the device holds ahead of what is heard.
    static constexpr int kDeviceBufferMs = 1000;

private:
    void OnArrayTaken(qint64 end);
    void Report();
    void ScheduleReport(qint64 delayMs);
    void ScheduleNextReport();
    void OnSinkStateChanged();
    void FallBackToSilence(const QString& why);
    void DropSink();
    qint64 ReadSinceStart() const;
    qint64 HeardOnDevice() const;

    QAudioSink* sink_ = nullptr;
    ChunkQueue* source_ = nullptr;
    QAudioFormat format_;
    bool running_ = false;
    QTimer report_;
    std::deque<qint64> arrayEnds_;  // ends of arrays the sink has taken and the device not yet played
    bool reportedDry_ = false;      // the player has heard that the queue ran dry
    QString problem_;
    qint64 readAtStart_ = 0;
    QElapsedTimer sinceStart_;

    // Silence after a failure: bytes counted as heard before it, then the stand-in's own count.
    TimedAudioOutput* silence_ = nullptr;
    bool silent_ = false;
    qint64 heardBeforeSilence_ = 0;

    // A device that never reports the last bytes as played must not hold the player forever.
    QElapsedTimer drainWatch_;
    qint64 drainAllowanceMs_ = 0;
    qint64 heardFloor_ = 0;
};

}  // namespace dunel
