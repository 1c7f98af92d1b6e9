// A sound file read as a stream of PCM bytes: the athan player's source.
//
// Any file that libsndfile reads (wav, mp3, ogg and more) is decoded to 16-bit signed samples in the
// machine's byte order, channels interleaved, so that a byte position is always
// frame * 2 * Channels() and seeking by bytes is exact.
//
// Open never throws and never shows anything: the caller asks Status() (0 when the file opened) and
// Ready() (non-zero when it holds sound to play). The first and second format values are the sample
// rate in Hz and the number of channels; the player is set up with them in that order.
#pragma once

#include <QByteArray>
#include <QString>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace dunel {

class AudioFile {
public:
    static constexpr int kBytesPerSample = 2;

    AudioFile() = default;
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    // Closes what was open and opens `path` ("\" is a separator; a name not found exactly is matched
    // without regard to case).
    void Open(const QString& path);
    // 0 after a successful open (and before any); otherwise libsndfile's error number of the failed open.
    int Status() const { return status_; }
    // Non-zero while a file is open whose header does not say it holds no sound.
    int Ready() const;
    // What went wrong in the last open, for messages; empty after a successful one.
    QString ErrorText() const { return errorText_; }

    int SampleRate() const { return sampleRate_; }  // first format value
    int Channels() const { return channels_; }      // second format value
    int BytesPerFrame() const { return channels_ * kBytesPerSample; }
    // Length of the decoded sound in bytes as the file's header tells it: exact for wav and ogg, an
    // estimate for an mp3 without a length header. 0 when nothing is open or the length is unknown.
    qint64 TotalBytes() const;

    // The next whole frames that fit in `bytes` (at most 64 MiB), from the current position on. Empty
    // at the end of the sound, when nothing is open, or when `bytes` is less than one frame. A decoding
    // error ends the sound early: what was decoded before it is returned, then empty arrays.
    QByteArray ReadChunk(qint64 bytes);
    // Moves to `bytePosition` rounded down to a whole frame and limited to the sound; returns the byte
    // position reached (the old position when the file cannot seek there, 0 when nothing is open).
    qint64 Seek(qint64 bytePosition);
    qint64 Position() const;
    void Close();

private:
    sf_private_tag* file_ = nullptr;
    int status_ = 0;
    QString errorText_;
    int sampleRate_ = 0;
    int channels_ = 0;
    static constexpr qint64 kUnknownLength = -1;
    qint64 totalFrames_ = 0;
    qint64 positionFrames_ = 0;
    bool ended_ = false;
};

}  // namespace dunel
