// Where the player's sound goes: the sound device, or a stand-in that only lets time pass.
//
// An output pulls PCM bytes from the player's ChunkQueue after Start() and reports how much of them has
// been heard. It tells of progress by the Progressed signal, always from the event loop (or from the
// test's Advance call), never from inside Start or Stop, so the player can raise its own events
// there without re-entering itself. It keeps its own time since the start, by which the player tells a
// device that stopped taking sound from one that is only slow.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/audio/audio_format.h"

namespace dunel {

class ChunkQueue;
class TimedAudioOutput;

class AudioOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts pulling from `source` (not owned) in `format`. Played bytes count from here.
    virtual void Start(ChunkQueue* source, const AudioFormat& format) = 0;
    // Stops at once; what the output still held is dropped.
    virtual void Stop() = 0;
    // Bytes heard since the last Start(), never more than the output has read from its source.
    virtual qint64 PlayedBytes() const = 0;
    // Playing time that has passed since the last Start(), heard or not: the wall clock's for the sound
    // device, the time a test lets pass for the fake. 0 while stopped.
    virtual qint64 RunningMs() const = 0;
    // Why nothing can be heard (no sound device, the device failed); empty while sound reaches a device.
    virtual QString Problem() const { return {}; }
    // True once nothing more of this run can be heard (the sound server went away while it played): the
    // player then ends the run at its next look. Cleared by the next Start.
    virtual bool Lost() const { return false; }

signals:
    void Progressed();
};

// The output a new player gets: the sound server (PulseAudioOutput) unless tests installed a factory.
AudioOutput* MakeAudioOutput(QObject* parent);
// Installs a factory and returns the one it replaces; an empty function goes back to the sound device.
std::function<AudioOutput*(QObject* parent)> SetAudioOutputFactory(std::function<AudioOutput*(QObject* parent)> factory);

// For tests: while it lives, every new player gets a TimedAudioOutput that plays only when the test
// advances it. The outputs made so far stay reachable (until their player deletes them).
class FakeAudioOutputs {
public:
    FakeAudioOutputs();
    ~FakeAudioOutputs();
    FakeAudioOutputs(const FakeAudioOutputs&) = delete;
    FakeAudioOutputs& operator=(const FakeAudioOutputs&) = delete;

    // The last output made, or nullptr.
    TimedAudioOutput* Last() const;
    int Made() const { return static_cast<int>(made_.size()); }
    // Every output still alive catches up with the program's clock (a FakeClock moved by the test).
    void CatchUpWithClock();

private:
    std::vector<QPointer<TimedAudioOutput>> made_;
    std::function<AudioOutput*(QObject*)> previous_;
};

}  // namespace dunel
