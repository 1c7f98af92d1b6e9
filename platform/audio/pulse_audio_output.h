// The sound device: a stream on the sound server (libpulse) for each start, on the program's one
// connection (PulseConnection).
//
// The server asks for sound in large pieces (it holds two seconds); each request reaches the event loop
// and is answered there from the player's queue, so the program wakes a few times a second while a
// sound plays. The queue's arrays need not be whole frames: a frame cut by an array's end waits for the
// next array, and only the drain makes a last part of a frame whole with silence. What was heard comes
// from the stream's timing (the server's clock of what left its device, interpolated between its
// reports). Once the player has nothing more to queue the stream is drained: the sound ends when the
// server reports that its last sample has been played. Progressed comes when an array written will have
// been heard, when the queue ran dry and at the end, never from inside Start or Stop.
//
// The server's thread never reaches this object directly: its callbacks only post to the event loop,
// and they are cleared under the loop's lock before the object stops or goes. A stream stopped before
// the server confirmed it cannot be taken off the server yet: it is handed over to a callback of its own
// that takes it off and releases it once the server answers, so that no stream outlives its sound.
//
// Without a ready connection at the start the output goes on silently: a TimedAudioOutput takes the bytes
// in real time, so the player's events still come and EndPlay follows the end of the data as it would
// have with sound; Problem() says why nothing is heard (and the alarm rings the desktop's bell). When the
// connection was still being made, the rest of the sound goes to a stream once it is ready. When the
// server goes away while a sound plays, the output writes a line in the program's log and is Lost(): the
// player ends the sound at once. The next start connects again.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <deque>

#include "platform/audio/audio_output.h"

struct pa_context;
struct pa_operation;
struct pa_stream;

namespace dunel {

class PulseAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    explicit PulseAudioOutput(QObject* parent = nullptr);
    ~PulseAudioOutput() override;

    void Start(ChunkQueue* source, const AudioFormat& format) override;
    void Stop() override;
    qint64 PlayedBytes() const override;
    qint64 RunningMs() const override;
    QString Problem() const override { return problem_; }
    bool Lost() const override { return lost_; }

    // True while this start's sound goes to a stream of the sound server.
    bool Streaming() const { return stream_ != nullptr; }
    // For tests: the stream stops taking sound, without an error, as a stuck device does.
    void Suspend();

    // What the server holds ahead of what is heard, and the smallest piece it asks for.
    static constexpr int kServerBufferMs = 2000;
    static constexpr int kRequestMs = 500;

private:
    // Sends the sound from the queue's present position on to a new stream (or to silence when the server
    // refuses it).
    void BeginStreaming(pa_context* context);
    void OpenStream(pa_context* context);
    void DropStream();
    void FallBackToSilence(const QString& why);
    // The connection that this start waited for is ready (the rest of the sound goes to a stream) or failed.
    void OnConnectionChanged();
    // Moves what the server asked for from the queue into the stream.
    void WriteRequested(quint64 run);
    void StreamFailed(quint64 run, const QString& why);
    void Drained(quint64 run, bool success);
    void StartDrain();
    void OnArrayTaken(qint64 end);
    void Report();
    void ScheduleReport(qint64 delayMs);
    void ScheduleNextReport();
    qint64 ReadIntoStream() const;
    qint64 Written() const;
    bool Dry() const;
    qint64 HeardOnServer() const;

    // libpulse's callbacks, on its thread under the loop's lock.
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWriteRequest(pa_stream* stream, size_t bytes, void* self);
    static void OnDrained(pa_stream* stream, int success, void* self);
    // Takes a stream that no output knows any more off the server and releases it, now or once the
    // server has answered its creation.
    static void ReleaseStream(pa_stream* stream);
    static void OnReleasedStreamState(pa_stream* stream, void* unused);

    // Touched by libpulse's thread as well: only under the loop's lock.
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    quint64 run_ = 0;            // counts starts and stops; a posted call of another run is dropped
    bool writePosted_ = false;   // a write request is on its way to the event loop

    ChunkQueue* source_ = nullptr;
    AudioFormat format_;
    bool running_ = false;
    bool lost_ = false;
    QTimer report_;
    std::deque<qint64> arrayEnds_;  // ends of arrays written and not yet heard
    bool reportedDry_ = false;      // the player has heard that the queue ran dry
    QString problem_;
    qint64 runFrom_ = 0;            // the queue's read position at the start
    qint64 streamFrom_ = 0;         // the queue's read position where the stream's bytes begin
    QByteArray partialFrame_;       // bytes read from the queue that make no whole frame yet
    qint64 drainFrom_ = 0;          // bytes written when the pending drain was asked for
    mutable qint64 heardFloor_ = 0; // heard on the stream for certain: drained, or counted before
    QElapsedTimer sinceStart_;

    // A run goes to the stream, to silence, or to silence and then to the stream once the connection is
    // ready: the bytes heard before the present part, then the stream's or the stand-in's own count.
    qint64 heardBefore_ = 0;
    TimedAudioOutput* silence_ = nullptr;
    bool silent_ = false;
    bool awaitingConnection_ = false;
};

}  // namespace dunel
