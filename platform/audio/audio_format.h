// The PCM format the player and its outputs share: 16-bit signed samples in the machine's byte order,
// channels interleaved, as AudioFile decodes them.
#pragma once

#include <QtGlobal>

namespace dunel {

struct AudioFormat {
    static constexpr int kBytesPerSample = 2;

    int sampleRate = 0;  // Hz
    int channels = 0;

    bool IsValid() const { return sampleRate > 0 && channels > 0; }
    int BytesPerFrame() const { return channels * kBytesPerSample; }
    // Whole frames to microseconds and back, rounded down as the sound server counts.
    qint64 BytesToUs(qint64 bytes) const { return bytes / BytesPerFrame() * 1000000 / sampleRate; }
    qint64 UsToBytes(qint64 us) const { return us * sampleRate / 1000000 * BytesPerFrame(); }
};

}  // namespace dunel
