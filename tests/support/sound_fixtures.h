// Small sound files written by libsndfile for the audio tests and benchmarks.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace dunel::testing {

enum class SoundKind { Wav, Ogg, Mp3 };

inline int SndFormat(SoundKind kind) {
    switch (kind) {
        case SoundKind::Wav: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case SoundKind::Ogg: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case SoundKind::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

// The sample a wav fixture holds at `frame` on `channel`: distinct per frame and channel, so that a
// wrong offset or a swapped channel shows.
inline int16_t PatternSample(int64_t frame, int channel) {
    return static_cast<int16_t>((frame * 7 + channel * 5000) % 30000 - 15000);
}

// Writes `frames` frames; a wav holds the exact pattern, the lossy kinds a quiet 440 Hz tone.
inline bool WriteSound(const std::string& path, SoundKind kind, int rate, int channels, int64_t frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SndFormat(kind);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<int16_t> block;
    constexpr int64_t kBlockFrames = 4096;
    for (int64_t start = 0; start < frames; start += kBlockFrames) {
        const int64_t count = std::min(kBlockFrames, frames - start);
        block.assign(static_cast<size_t>(count * channels), 0);
        for (int64_t f = 0; f < count; ++f)
            for (int c = 0; c < channels; ++c)
                block[static_cast<size_t>(f * channels + c)] =
                    kind == SoundKind::Wav
                        ? PatternSample(start + f, c)
                        : static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * double(start + f) / rate));
        sf_writef_short(file, block.data(), count);
    }
    return sf_close(file) == 0;
}

// The exact bytes of a wav fixture's frames [first, first + count), as the audio file decodes them.
inline std::vector<int16_t> PatternFrames(int64_t first, int64_t count, int channels) {
    std::vector<int16_t> samples;
    for (int64_t f = first; f < first + count; ++f)
        for (int c = 0; c < channels; ++c) samples.push_back(PatternSample(f, c));
    return samples;
}

}  // namespace dunel::testing
