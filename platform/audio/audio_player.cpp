/*
 * Runs one sound at a time over an output and a ChunkQueue. Start hands the queue to the output,
 * Queue appends arrays and notes where each ends in the stream, and OnProgressed turns the
 * output's heard bytes into EndArrayPlay, RequestOnLoadArray and EndPlay. EndedAsStalled runs
 * first on every report and on the watch timer, and ends a run whose output was lost or stood
 * still. Every end of a run goes through Reset, which bumps run_ so that a loop in progress
 * notices it.
 */
#include "platform/audio/audio_player.h"

#include <QPointer>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/chunk_queue.h"
#include "platform/program_log.h"

namespace dunel {

namespace {
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;
constexpr int kMostChannels = 8;
constexpr int kWatchIntervalMs = 1000;
}  // namespace

// The output is made without a parent; the delegating constructor gives it to the player, which
// then deletes it with itself.
AudioPlayer::AudioPlayer(QObject* parent) : AudioPlayer(MakeAudioOutput(nullptr), parent) {}

AudioPlayer::AudioPlayer(AudioOutput* output, QObject* parent) : QObject(parent), output_(output) {
    output_->setParent(this);
    queue_ = new ChunkQueue(this);
    connect(output_, &AudioOutput::Progressed, this, &AudioPlayer::OnProgressed);
    watch_ = new QTimer(this);
    watch_->setInterval(kWatchIntervalMs);
    connect(watch_, &QTimer::timeout, this, &AudioPlayer::EndedAsStalled);
}

// The output is stopped here, before Qt deletes the children, so it no longer reads the queue,
// which is a child too.
AudioPlayer::~AudioPlayer() { output_->Stop(); }

bool AudioPlayer::SetUp(int sampleRate, int channels) {
    // A run in progress never goes on in the new format, and a failed set-up leaves the format
    // invalid, so Start does nothing.
    Stop();
    format_ = AudioFormat();
    if (sampleRate < kLowestRate || sampleRate > kHighestRate || channels < 1 || channels > kMostChannels) {
        errorText_ = QStringLiteral("Unsupported sound format: %1 Hz, %2 channels.").arg(sampleRate).arg(channels);
        return false;
    }
    errorText_.clear();
    format_ = AudioFormat{sampleRate, channels};
    static_assert(AudioFile::kBytesPerSample == AudioFormat::kBytesPerSample, "the player expects the file's samples");
    return true;
}

qint64 AudioPlayer::BufferSize(int ms) const {
    if (!format_.IsValid() || ms <= 0) return 0;
    // For 44100 Hz stereo and 10 ms: 441 frames, and at 4 bytes a frame that gives 1764 bytes.
    const qint64 frames = std::max<qint64>(qint64(format_.sampleRate) * ms / 1000, 1);
    return frames * format_.BytesPerFrame();
}

void AudioPlayer::Start() {
    if (started_ || !format_.IsValid()) return;
    started_ = true;
    requested_ = false;
    // Any report loop of the previous run sees a new run_ and drops out.
    ++run_;
    // These count from zero because the output counts played bytes from this Start.
    playedAtStop_ = 0;
    playedAtLook_ = 0;
    progressAtMs_ = 0;
    output_->Start(queue_, format_);
    watch_->start();
}

void AudioPlayer::Stop() {
    // The count is taken before the output's Stop, so PlayedBytes keeps it after the stop.
    if (started_) playedAtStop_ = output_->PlayedBytes();
    Reset();
}

void AudioPlayer::Reset() {
    started_ = false;
    ++run_;
    watch_->stop();
    output_->Stop();
    queue_->Clear();
    chunkEnds_.clear();
    queuedTotal_ = 0;
    requested_ = false;
}

void AudioPlayer::Queue(const QByteArray& data) {
    if (data.isEmpty()) return;
    queue_->Append(data);
    queuedTotal_ += data.size();
    // Arrays of 100 and 50 bytes give ends 100 and 150.
    chunkEnds_.push_back(queuedTotal_);
    // Something new was queued, so a later dry spell may ask again.
    requested_ = false;
}

qint64 AudioPlayer::PlayedBytes() const { return started_ ? output_->PlayedBytes() : playedAtStop_; }

QString AudioPlayer::OutputProblem() const { return output_->Problem(); }

bool AudioPlayer::EndedAsStalled() {
    if (!started_) return false;
    const qint64 played = output_->PlayedBytes();
    if (output_->Lost()) {  // the output wrote its own line on why
        playedAtStop_ = played;
        Reset();
        emit EndPlay();
        return true;
    }
    // Any growth restarts the stall clock at the output's own time, not the wall clock.
    if (played != playedAtLook_) {
        playedAtLook_ = played;
        progressAtMs_ = output_->RunningMs();
        return false;
    }
    const qint64 stillMs = output_->RunningMs() - progressAtMs_;
    // For example, bytes unchanged since 2000 ms of output time and now 6500 ms gives 4500 ms
    // still, so the run goes on.
    if (stillMs < kStallMs) return false;
    LogLine(QStringLiteral("the sound output made no progress for %1 s (%2 of %3 bytes heard); the sound is ended")
                .arg(stillMs / 1000.0)
                .arg(played)
                .arg(queuedTotal_));
    playedAtStop_ = played;
    Reset();
    emit EndPlay();
    return true;
}

void AudioPlayer::OnProgressed() {
    // EndedAsStalled may already have ended the run and raised EndPlay.
    if (!started_ || EndedAsStalled()) return;
    const QPointer<AudioPlayer> alive(this);
    const quint64 run = run_;
    // A handler may stop, restart or delete the player; the rest of this round then belongs to no one.
    const auto stillOurs = [&] { return alive && started_ && run == run_; };

    const qint64 played = output_->PlayedBytes();
    // One event for each array whose end has been heard, oldest first.
    while (!chunkEnds_.empty() && chunkEnds_.front() <= played) {
        chunkEnds_.pop_front();
        emit EndArrayPlay();
        if (!stillOurs()) return;
    }
    // The output still has queued bytes to take, so it is not dry yet.
    if (queue_->Pending() > 0) return;
    if (!requested_) {
        requested_ = true;
        emit RequestOnLoadArray();
        // A handler that queues at once keeps the run going; its bytes are looked at on the next
        // report.
        if (!stillOurs() || queue_->Pending() > 0) return;
    }
    if (output_->PlayedBytes() < queuedTotal_) return;  // the output still plays what it holds
    playedAtStop_ = output_->PlayedBytes();
    Reset();
    emit EndPlay();
}

}  // namespace dunel
