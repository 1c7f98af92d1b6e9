#include "platform/audio/audio_file.h"

#include <sndfile.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/resolve_path.h"

namespace dunel {

namespace {

// A chunk larger than this is a caller's mistake; refusing it keeps a bad size from exhausting memory.
constexpr qint64 kLargestChunkBytes = qint64(64) << 20;

// What keeps a file from being played, in the user's words: libsndfile says "does not exist ... (possibly
// a pipe?)" of every file it cannot open, also of one that exists but holds no sound it can decode.
QString OpenFailureText(const QString& path, const QString& resolved) {
    const QFileInfo file(resolved);
    if (resolved.isEmpty() || !file.exists()) return QStringLiteral("%1: the file does not exist.").arg(path);
    if (!file.isFile()) return QStringLiteral("%1: this is not a file (a folder or a device).").arg(path);
    if (!file.isReadable()) return QStringLiteral("%1: the file cannot be read (no permission).").arg(path);
    return QStringLiteral("%1: this is not a sound file that the program can play.").arg(path);
}

}  // namespace

AudioFile::~AudioFile() { Close(); }

void AudioFile::Open(const QString& path) {
    Close();
    status_ = 0;
    errorText_.clear();
    const QString resolved = QString::fromStdString(ResolvePath(path.toStdString()));
    SF_INFO info{};
    SNDFILE* file = resolved.isEmpty() ? nullptr : sf_open(QFile::encodeName(resolved).constData(), SFM_READ, &info);
    if (!file) {
        status_ = resolved.isEmpty() ? SF_ERR_SYSTEM : sf_error(nullptr);
        if (status_ == SF_ERR_NO_ERROR) status_ = SF_ERR_UNRECOGNISED_FORMAT;
        errorText_ = OpenFailureText(path, resolved);
        return;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        status_ = SF_ERR_MALFORMED_FILE;
        errorText_ = OpenFailureText(path, resolved);
        return;
    }
    file_ = file;
    sampleRate_ = info.samplerate;
    channels_ = info.channels;
    // A stream whose length the header does not tell (SF_COUNT_MAX) is read to its end all the same.
    totalFrames_ = info.frames >= 0 && info.frames < SF_COUNT_MAX / 64 ? info.frames : kUnknownLength;
    // Floating-point sources are scaled into the 16-bit range instead of being clipped.
    sf_command(file_, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
}

int AudioFile::Ready() const { return file_ && totalFrames_ != 0 ? 1 : 0; }

qint64 AudioFile::TotalBytes() const { return std::max<qint64>(totalFrames_, 0) * BytesPerFrame(); }

QByteArray AudioFile::ReadChunk(qint64 bytes) {
    if (!file_ || ended_ || bytes <= 0) return {};
    // Not limited by the header's length: an estimate for some mp3 files, which must not cut the end off.
    const qint64 frames = std::min(bytes, kLargestChunkBytes) / BytesPerFrame();
    if (frames <= 0) return {};
    QByteArray chunk(frames * BytesPerFrame(), Qt::Uninitialized);
    const sf_count_t got = sf_readf_short(file_, reinterpret_cast<short*>(chunk.data()), frames);
    if (got < frames) ended_ = true;  // the end came early: a short or damaged file
    const qint64 read = std::max<sf_count_t>(got, 0);
    positionFrames_ += read;
    chunk.truncate(read * BytesPerFrame());
    return chunk;
}

qint64 AudioFile::Seek(qint64 bytePosition) {
    if (!file_) return 0;
    qint64 frame = std::max<qint64>(bytePosition / BytesPerFrame(), 0);
    if (totalFrames_ != kUnknownLength) frame = std::min(frame, totalFrames_);
    const sf_count_t reached = sf_seek(file_, frame, SEEK_SET);
    if (reached >= 0) {
        positionFrames_ = reached;
        ended_ = false;
    }
    return Position();
}

qint64 AudioFile::Position() const { return file_ ? positionFrames_ * BytesPerFrame() : 0; }

void AudioFile::Close() {
    if (file_) sf_close(file_);
    file_ = nullptr;
    sampleRate_ = 0;
    channels_ = 0;
    totalFrames_ = 0;
    positionFrames_ = 0;
    ended_ = false;
}

}  // namespace dunel
