/*
 * Tests the streaming audio player against a timed output that moves only when a test advances it,
 * so every event lands at a known millisecond. Feeder drives a play the way the main window does:
 * it opens the file, queues one-second chunks, feeds on array ends and requests, and logs each
 * signal with the time heard. The fixture hands each player a TimedAudioOutput that records what
 * it takes, and the player deletes that output with itself. Later cases check set-up limits, frame
 * fractions in the timed output, the chunk queue, and fake outputs installed against a fake clock.
 */
#include "platform/audio/audio_player.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/audio/audio_file.h"
#include "platform/audio/chunk_queue.h"
#include "platform/audio/pulse_audio_output.h"
#include "platform/audio/timed_audio_output.h"
#include "platform/clock_service.h"
#include "platform/program_log.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::SoundKind;
using testing::TempFolder;
using testing::WriteSound;

// Mono 16-bit samples are 2 bytes a frame, so 8000 frames a second make 16000 bytes a second, 16 a
// millisecond; logs divide played bytes by this.
constexpr int kRate = 8000;  // mono: 16 bytes a millisecond
constexpr qint64 kBytesPerMs = 16;

// Plays a file the way the main window streams the athan: two one-second chunks at the start, one more
// for every EndArrayPlay and RequestOnLoadArray, and a log of the events with the time heard.
class Feeder {
public:
    // With feedOnArrayEnd false only requests refill the queue, which shows that requests alone
    // keep the sound going without a gap.
    Feeder(AudioPlayer& player, const QString& path, bool feedOnArrayEnd = true) : player_(player) {
        file.Open(path);
        QObject::connect(&player_, &AudioPlayer::EndArrayPlay, [this, feedOnArrayEnd] {
            Log("array");
            if (feedOnArrayEnd) Feed();
        });
        QObject::connect(&player_, &AudioPlayer::RequestOnLoadArray, [this] {
            Log("request");
            Feed();
        });
        QObject::connect(&player_, &AudioPlayer::EndPlay, [this] { Log("end"); });
    }
    void Begin() {
        ASSERT_EQ(file.Status(), 0);
        ASSERT_TRUE(player_.SetUp(file.SampleRate(), file.Channels()));
        // At 8000 Hz mono BufferSize(1000) is 16000 bytes, one second, and every Feed reads that
        // much.
        chunk_ = player_.BufferSize(1000);
        player_.Start();
        // Queueing just after Start works because the player raises no request from inside a call;
        // the first request waits for the output to advance.
        Feed();
        Feed();
        player_.SetFurtherSetting(0);
    }
    void Feed() {
        const QByteArray data = file.ReadChunk(chunk_);
        // A read at the end of the file comes back empty and queues nothing.
        if (data.size() > 1) player_.Queue(data);
    }
    void Log(const char* what) {
        // With base 0 and 16000 bytes played this logs "array@1000"; base adds the milliseconds
        // heard before a pause.
        log.push_back(std::string(what) + "@" + std::to_string(base + player_.PlayedBytes() / kBytesPerMs));
    }

    AudioFile file;
    std::vector<std::string> log;
    qint64 base = 0;  // heard before the last start, for logs across a pause

private:
    AudioPlayer& player_;
    qint64 chunk_ = 0;
};

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = new TimedAudioOutput;
        // Keeping every byte the output takes lets Heard() be compared with the whole file.
        output->RecordHeard(true);
        player = std::make_unique<AudioPlayer>(output);
        path = QString::fromStdString((folder / "athan.wav").string());
        // 8000 * 7 / 2 is 28000 frames, 56000 bytes, 3.5 seconds.
        ASSERT_TRUE(WriteSound(path.toStdString(), SoundKind::Wav, kRate, 1, kRate * 7 / 2));  // 3.5 s
    }
    // Lets `ms` pass in steps of 100 ms, as a device would report.
    void Play(qint64 ms) {
        for (qint64 t = 0; t < ms; t += 100) output->Advance(100);
    }
    QByteArray WholeFile() {
        AudioFile file;
        file.Open(path);
        // TotalBytes is a whole number of frames, so one chunk reads the whole file.
        return file.ReadChunk(file.TotalBytes());
    }

    TempFolder folder;
    QString path;
    TimedAudioOutput* output = nullptr;
    std::unique_ptr<AudioPlayer> player;
};

TEST_F(AudioPlayerTest, OnePlayRaisesItsEventsInOrderAndPlaysTheWholeFile) {
    Feeder feeder(*player, path);
    feeder.Begin();
    Play(5000);
    // Chunks end at 1, 2 and 3 seconds, and the last, half a chunk, at 3.5; at array@3000 and
    // array@3500 the file is spent, so the queue runs dry, asks once, and ends.
    EXPECT_EQ(feeder.log, (std::vector<std::string>{"array@1000", "array@2000", "array@3000", "array@3500",
                                                    "request@3500", "end@3500"}));
    EXPECT_EQ(output->Heard(), WholeFile());
    EXPECT_FALSE(player->Started());  // ended by itself
    // 3500 ms times 16 bytes is 56000 bytes, the whole file.
    EXPECT_EQ(player->PlayedBytes(), 3500 * kBytesPerMs);
    EXPECT_EQ(player->FurtherSetting(), 0);
}

TEST_F(AudioPlayerTest, AnsweringOnlyRequestsStillPlaysWithoutAGap) {
    Feeder feeder(*player, path, /*feedOnArrayEnd=*/false);
    feeder.Begin();
    Play(5000);
    EXPECT_EQ(output->Heard(), WholeFile());
    EXPECT_EQ(feeder.log.back(), "end@3500");
}

TEST_F(AudioPlayerTest, NoEventOfARunComesAfterStop) {
    Feeder feeder(*player, path);
    feeder.Begin();
    Play(1500);
    player->Stop();
    // The count survives the stop, which is what the main window adds up when it pauses.
    EXPECT_EQ(player->PlayedBytes(), 1500 * kBytesPerMs);  // kept after the stop
    Play(5000);
    EXPECT_EQ(feeder.log, std::vector<std::string>{"array@1000"});

    // A handler that stops the player ends the round at once: no request, no end.
    feeder.log.clear();
    feeder.file.Seek(0);
    // This connection comes after the Feeder's, so the Feeder logs and feeds at array@1000 before
    // the stop runs.
    QObject::connect(player.get(), &AudioPlayer::EndArrayPlay, player.get(), &AudioPlayer::Stop);
    feeder.Begin();
    EXPECT_EQ(player->PlayedBytes(), 0);  // counted from the new start
    Play(5000);
    EXPECT_EQ(feeder.log, std::vector<std::string>{"array@1000"});
    EXPECT_FALSE(player->Started());
}

TEST_F(AudioPlayerTest, PausingTwiceAndResumingFromTheSummedPositionLosesNothing) {
    Feeder feeder(*player, path);
    feeder.Begin();
    qint64 saved = 0;  // the main window's PlayedBytes
    for (qint64 pauseAfter : {1300, 900}) {
        Play(pauseAfter);
        // Pauses after 1300 and then 900 ms sum to 2200 ms, 35200 bytes, a whole frame, so Seek
        // returns it unchanged.
        saved += player->PlayedBytes();  // pause: add the played bytes, stop
        player->Stop();
        Play(700);                       // paused time plays nothing
        feeder.base = saved / kBytesPerMs;
        // Seek returns the position reached, a frame start, which becomes the saved count for the
        // next pause.
        saved = feeder.file.Seek(saved);  // resume: seek, two chunks, start
        feeder.Feed();
        feeder.Feed();
        player->Start();
    }
    Play(5000);
    EXPECT_EQ(output->Heard(), WholeFile());
    EXPECT_EQ(feeder.log.back(), "end@3500");
}

TEST_F(AudioPlayerTest, AStartWithNothingQueuedAsksOnceThenEnds) {
    QSignalSpy requests(player.get(), &AudioPlayer::RequestOnLoadArray);
    QSignalSpy ends(player.get(), &AudioPlayer::EndPlay);
    ASSERT_TRUE(player->SetUp(kRate, 1));
    player->Start();
    EXPECT_EQ(requests.size(), 0);  // never from inside a call
    // Ten milliseconds with an empty queue bring exactly one request and one end; further time
    // adds no second end.
    output->Advance(10);
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(ends.size(), 1);
    output->Advance(1000);
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(player->PlayedBytes(), 0);

    // Queued while stopped: kept for the next start.
    player->Queue(QByteArray(160, '\1'));
    // An empty array is dropped, so it neither counts as data nor ends an array.
    player->Queue(QByteArray());  // ignored
    player->Start();
    output->Advance(20);
    EXPECT_EQ(ends.size(), 2);
    EXPECT_EQ(player->PlayedBytes(), 160);
}

// A device that stops taking sound, without an error, would hold the player, and whatever waits for its
// end, forever: after five seconds without progress the player stops and tells of the end, and says so in
// the log. A pause is no stall.
TEST_F(AudioPlayerTest, AnOutputThatStopsTakingSoundIsEndedAfterFiveSeconds) {
    RecordingLog log;
    Feeder feeder(*player, path);
    feeder.Begin();
    Play(1200);
    // The stalled output takes nothing; after 4900 ms the player still plays and has logged
    // nothing, and 200 ms more pass the five-second limit.
    output->Stall(true);
    Play(4900);
    EXPECT_TRUE(player->Started());
    EXPECT_TRUE(log.lines.empty());
    Play(200);
    EXPECT_FALSE(player->Started());
    EXPECT_EQ(feeder.log, (std::vector<std::string>{"array@1000", "end@1200"}));
    EXPECT_EQ(player->PlayedBytes(), 1200 * kBytesPerMs);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("no progress"))) << log.lines[0].toStdString();

    // The next start plays the whole file, with a stop of eight seconds in the middle.
    output->Stall(false);
    feeder.log.clear();
    feeder.file.Seek(0);
    feeder.Begin();
    Play(2000);
    player->Stop();
    // Eight seconds stopped exceed five, but a stopped player is not watched, so no second log
    // line follows.
    Play(8000);
    feeder.base = 2000;
    feeder.file.Seek(2000 * kBytesPerMs);
    feeder.Feed();
    feeder.Feed();
    player->Start();
    Play(5000);
    EXPECT_EQ(feeder.log.back(), "end@3500");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AudioPlayerTest, AHandlerMayDeleteThePlayer) {
    Feeder feeder(*player, path);
    feeder.Begin();
    QObject::connect(player.get(), &AudioPlayer::EndArrayPlay, [this] { player.reset(); });
    TimedAudioOutput* out = output;  // deleted with the player inside the next step
    // The QPointer turns null when the output is deleted, so the loop stops before stepping an
    // output that no longer exists.
    QPointer<TimedAudioOutput> watch(out);
    for (int i = 0; i < 20 && watch; ++i) out->Advance(100);
    EXPECT_FALSE(watch);
    EXPECT_EQ(player, nullptr);
}

TEST(AudioPlayer, SetUpAcceptsPlayableFormatsAndSizesBuffers) {
    const struct {
        int rate;
        int channels;
        bool ok;
        qint64 bytes1000;  // BufferSize(1000)
        qint64 bytes1;     // BufferSize(1)
    } cases[] = {
        {44100, 2, true, 176400, 176},
        {22050, 1, true, 44100, 44},
        {8000, 1, true, 16000, 16},
        {48000, 8, true, 768000, 768},
        {1000, 1, true, 2000, 2},
        {999, 1, false, 0, 0},
        {0, 2, false, 0, 0},
        {44100, 0, false, 0, 0},
        {44100, 9, false, 0, 0},
        {384001, 2, false, 0, 0},
        {-44100, 2, false, 0, 0},
    };
    // Accepted formats here run from 1000 to 384000 Hz and 1 to 8 channels; BufferSize is rate
    // times channels times 2 bytes per second, e.g. 44100 * 2 * 2 = 176400, and 176.4 bytes for
    // one millisecond becomes 176.
    for (const auto& c : cases) {
        AudioPlayer player(new TimedAudioOutput);
        EXPECT_EQ(player.SetUp(c.rate, c.channels), c.ok) << c.rate << " " << c.channels;
        EXPECT_EQ(player.ErrorText().isEmpty(), c.ok);
        EXPECT_EQ(player.BufferSize(1000), c.bytes1000) << c.rate << " " << c.channels;
        EXPECT_EQ(player.BufferSize(1), c.bytes1) << c.rate << " " << c.channels;
        EXPECT_EQ(player.BufferSize(0), 0);
        player.Start();
        // Start after a refused set-up leaves the player stopped.
        EXPECT_EQ(player.Started(), c.ok);  // a bad set-up plays nothing
    }
    AudioPlayer player(new TimedAudioOutput);
    EXPECT_EQ(player.BufferSize(1000), 0);  // before any set-up
    ASSERT_TRUE(player.SetUp(1000, 1));
    // At 1000 Hz mono one millisecond is exactly 2 bytes, one frame.
    EXPECT_EQ(player.BufferSize(1), 2);  // at least one frame
}

TEST(AudioPlayer, SettingUpAgainStopsWhatPlays) {
    auto output = new TimedAudioOutput;
    AudioPlayer player(output);
    QSignalSpy ends(&player, &AudioPlayer::EndPlay);
    ASSERT_TRUE(player.SetUp(kRate, 1));
    player.Queue(QByteArray(1600, '\0'));
    player.Start();
    output->Advance(50);
    // A second set-up stops the running play, and no EndPlay follows for it.
    ASSERT_TRUE(player.SetUp(44100, 2));
    EXPECT_FALSE(player.Started());
    output->Advance(1000);
    EXPECT_EQ(ends.size(), 0);
}

TEST(TimedAudioOutput, KeepsTheFractionsOfFramesBetweenSteps) {
    const struct {
        int rate;
        int channels;
        qint64 step;
        int steps;
        qint64 bytes;
    } cases[] = {
        {22050, 1, 1, 1000, 44100},   // 22.05 frames a millisecond
        {44100, 2, 7, 1000, 1234800},
        {11025, 2, 3, 1, 132},        // 33.075 frames: 33
        {8000, 1, 1000, 3, 48000},
    };
    for (const auto& c : cases) {
        ChunkQueue queue;
        // Four megabytes keep the queue from running dry; the largest case reads 1234800 bytes.
        queue.Append(QByteArray(4 << 20, '\0'));
        const AudioFormat format{c.rate, c.channels};
        TimedAudioOutput output;
        output.Start(&queue, format);
        // Fractions of frames carry between steps: 22050 Hz over 1000 steps of 1 ms gives exactly
        // 22050 frames, 44100 bytes, while a single 3 ms step at 11025 Hz stereo is 33.075 frames,
        // so 33 frames of 4 bytes, 132.
        for (int i = 0; i < c.steps; ++i) output.Advance(c.step);
        EXPECT_EQ(output.PlayedBytes(), c.bytes) << c.rate;
        EXPECT_EQ(queue.BytesRead(), c.bytes);
        output.Stop();
        output.Advance(1000);
        EXPECT_EQ(queue.BytesRead(), c.bytes);  // nothing while stopped
    }
}

TEST(ChunkQueue, ReadsAcrossArraysAndAnnouncesNewData) {
    ChunkQueue queue;
    QSignalSpy ready(&queue, &QIODevice::readyRead);
    queue.Append("abc");
    queue.Append("");
    queue.Append("defgh");
    // Three appends raise readyRead twice, since the empty one announces nothing.
    EXPECT_EQ(ready.size(), 2);
    EXPECT_EQ(queue.Pending(), 8);
    EXPECT_EQ(queue.bytesAvailable(), 8);
    // BytesToChunkEnd counts only to the end of the array now being read: 3 for "abc", 1 after
    // "ab".
    EXPECT_EQ(queue.BytesToChunkEnd(), 3);
    EXPECT_EQ(queue.read(2), "ab");
    EXPECT_EQ(queue.BytesToChunkEnd(), 1);
    EXPECT_EQ(queue.read(4), "cdef");
    EXPECT_EQ(queue.BytesToChunkEnd(), 2);
    EXPECT_EQ(queue.BytesRead(), 6);
    EXPECT_EQ(queue.read(10), "gh");
    EXPECT_EQ(queue.read(10), "");
    EXPECT_TRUE(queue.atEnd());
    queue.Append("x");
    // Clear drops pending data and resets the read count.
    queue.Clear();
    EXPECT_EQ(queue.Pending(), 0);
    EXPECT_EQ(queue.BytesRead(), 0);
}

TEST(AudioOutputFactory, FakeOutputsFollowTheFakeClock) {
    FakeClock clock(QDateTime(QDate(2026, 3, 20), QTime(12, 0)));
    FakeAudioOutputs fakes;
    AudioPlayer player;
    QSignalSpy arrays(&player, &AudioPlayer::EndArrayPlay);
    QSignalSpy ends(&player, &AudioPlayer::EndPlay);
    ASSERT_TRUE(player.SetUp(kRate, 1));
    // Clock time before Start is not played.
    clock.AdvanceMs(5000);  // before the start: not played
    player.Start();
    player.Queue(QByteArray(1000 * kBytesPerMs, '\0'));
    player.Queue(QByteArray(500 * kBytesPerMs, '\0'));
    clock.AdvanceMs(999);
    // The fake outputs move only when told to catch up with the clock: at 999 ms the first 1000 ms
    // array has not ended, at 1000 it has.
    fakes.CatchUpWithClock();
    EXPECT_EQ(arrays.size(), 0);
    clock.AdvanceMs(1);
    fakes.CatchUpWithClock();
    EXPECT_EQ(arrays.size(), 1);
    clock.WaitOnEventLoop(60000);
    fakes.CatchUpWithClock();
    EXPECT_EQ(arrays.size(), 2);
    EXPECT_EQ(ends.size(), 1);
    // The two arrays make 1500 ms, 24000 bytes.
    EXPECT_EQ(player.PlayedBytes(), 1500 * kBytesPerMs);
}

TEST(AudioOutputFactory, FakeOutputsAreMadeWhileInstalled) {
    {
        FakeAudioOutputs fakes;
        AudioPlayer first;
        AudioPlayer second;
        // Each player made while FakeAudioOutputs lives gets a fake output, and Last() is the
        // newest.
        EXPECT_EQ(fakes.Made(), 2);
        EXPECT_EQ(second.Output(), fakes.Last());
    }
    AudioPlayer real;
    // Once the fakes are gone a new player gets a PulseAudioOutput.
    EXPECT_NE(dynamic_cast<PulseAudioOutput*>(real.Output()), nullptr);
}

}  // namespace
}  // namespace dunel
