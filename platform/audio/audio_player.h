// The athan player: plays a queue of PCM byte arrays and asks for more by events.
//
// Set up with the sound file's two format values (sample rate in Hz, channel count; samples are 16-bit
// signed, as AudioFile decodes them), then Start, Queue arrays (before or after the start), and feed it
// from its events, which always come from the event loop, never from inside a call to the player:
//   EndArrayPlay        one queued array has been played to its end (one event per array, in order);
//   RequestOnLoadArray  everything queued has gone to the output and it wants more (once per dry spell:
//                       raised again only after something was queued);
//   EndPlay             nothing was queued in answer and all of it has been heard: the player has
//                       stopped by itself (Started() is false) and its queue is empty. Also when the
//                       output has made no progress for kStallMs of its own time (a stuck device): the
//                       player then stops as well, and writes a line in the program's log. And when
//                       the output has lost its way to the sound (the sound server went away).
// Stop() drops the queue at once and no event of that run comes after it. PlayedBytes() counts the
// bytes heard since the last Start; after a Stop or EndPlay it keeps the count at that moment.
//
// Without a sound device the output plays silence in real time (see PulseAudioOutput): the events come
// as with sound, and OutputProblem() tells why nothing was heard.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

#include "platform/audio/audio_format.h"

namespace dunel {

class AudioOutput;
class ChunkQueue;

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    // An output that plays nothing of what it holds for this long has stopped for good.
    static constexpr qint64 kStallMs = 5000;

    // Plays through MakeAudioOutput(): the sound device unless a test installed another.
    explicit AudioPlayer(QObject* parent = nullptr);
    // Plays through `output`, which the player takes over.
    explicit AudioPlayer(AudioOutput* output, QObject* parent = nullptr);
    ~AudioPlayer() override;

    // Stops, then takes the format. False, with ErrorText(), for a rate outside 1000..384000 Hz or a
    // channel count outside 1..8; the player then plays nothing until a good set-up.
    bool SetUp(int sampleRate, int channels);
    QString ErrorText() const { return errorText_; }
    // Bytes of `ms` of sound in the set-up format, rounded down to whole frames but at least one frame
    // for ms > 0; 0 before a good set-up.
    qint64 BufferSize(int ms) const;

    void Start();
    void Stop();
    void Queue(const QByteArray& data);
    qint64 PlayedBytes() const;
    bool Started() const { return started_; }

    // The further setting given after a fresh start: kept, and it changes nothing.
    void SetFurtherSetting(int value) { furtherSetting_ = value; }
    int FurtherSetting() const { return furtherSetting_; }

    QString OutputProblem() const;
    AudioOutput* Output() const { return output_; }

signals:
    void EndArrayPlay();
    void RequestOnLoadArray();
    void EndPlay();

private:
    void OnProgressed();
    void Reset();
    // Ends a run whose output has stopped making progress or has lost the sound server; true when it did.
    bool EndedAsStalled();

    AudioOutput* output_ = nullptr;
    ChunkQueue* queue_ = nullptr;
    AudioFormat format_;
    QString errorText_;
    std::deque<qint64> chunkEnds_;  // stream positions where queued arrays end
    qint64 queuedTotal_ = 0;
    bool started_ = false;
    bool requested_ = false;
    quint64 run_ = 0;  // counts starts and stops, so an event loop notices a handler's restart
    qint64 playedAtStop_ = 0;
    int furtherSetting_ = 0;
    // The watchdog: the bytes heard at its last look and the output's time when they last grew. It
    // looks at every report of the output and once a second, for an output that reports nothing.
    QTimer* watch_ = nullptr;
    qint64 playedAtLook_ = 0;
    qint64 progressAtMs_ = 0;
};

}  // namespace dunel
