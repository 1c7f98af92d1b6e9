// The player on the real sound path for many sounds in a row, on a private sound server's null sink (the
// test skips when none can be started): the alarm's tone round after round, and recordings one after
// another, some stopped halfway. A sound output that the server's thread can still call after it was
// stopped and freed brought the program down within a few dozen of either.
//
// DUNEL_SOUND_STRESS=1 plays many more (3,000 tones, 1,000 recordings); run it pinned to one core, where
// the server's thread and ours interleave most:
//   DUNEL_SOUND_STRESS=1 taskset -c 0 build/platform/tests/sound_endurance_tests
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_player.h"
#include "platform/program_log.h"
#include "tests/support/pulse_null_sink.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

// Waits in a running event loop, as the program's own waits do: only there are objects that were deleted
// later (deleteLater) really deleted. Returns whether `done` held before the time was up.
bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    look.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}
void RunLoopFor(int ms) { RunLoopUntil([] { return false; }, ms); }

bool Stress() { return qEnvironmentVariableIntValue("DUNEL_SOUND_STRESS") == 1; }

// The alarm's beep: 0.4 s of 880 Hz, mono, 16-bit.
constexpr int kToneRate = 22050;
QByteArray Tone() {
    const int frames = kToneRate * 4 / 10;
    QByteArray samples(frames * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<int16_t*>(samples.data());
    for (int i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 880.0 * i / kToneRate));
    return samples;
}

// The pause after a round: 0.5 to 1.5 s, mostly short so that the rounds are many in little time.
int PauseMs(int round) { return 500 + (round % 20 == 19 ? 1000 : round * 37 % 100); }

class SoundEndurance : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Ready()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
        ASSERT_TRUE(server.KeepPlaying()) << "pacat (pulseaudio-utils) is needed";
        qputenv("PULSE_SERVER", server.Address().toUtf8());
    }

    testing::PulseNullSink server;
    RecordingLog log;  // a sound ended by the watchdog, or a lost server, writes a line
};

// The alarm's rounds: stop, queue the tone, start; each tone plays to its end, then a pause.
TEST_F(SoundEndurance, TheAlarmsToneRoundAfterRoundEachPlaysToItsEnd) {
    const int rounds = Stress() ? 3000 : 300;
    const QByteArray tone = Tone();
    AudioPlayer player;
    ASSERT_TRUE(player.SetUp(kToneRate, 1));
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::EndPlay, [&] { ++ends; });
    QElapsedTimer wall;
    wall.start();
    for (int round = 0; round < rounds; ++round) {
        player.Stop();
        player.Queue(tone);
        player.Start();
        ASSERT_TRUE(RunLoopUntil([&] { return ends == round + 1; }, 10000)) << "round " << round;
        ASSERT_EQ(player.PlayedBytes(), tone.size()) << "round " << round;
        ASSERT_TRUE(player.OutputProblem().isEmpty()) << "round " << round << ": " << player.OutputProblem().toStdString();
        RunLoopFor(PauseMs(round));
        ASSERT_EQ(ends, round + 1) << "round " << round;
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().toStdString();
    std::printf("%d tones in %.1f s\n", rounds, wall.elapsed() / 1000.0);
}

// Recordings of 2 s streamed as the main window streams them (two one-second chunks, one more per event):
// each ends once with its EndPlay; every fourth is stopped halfway and raises none, not even late.
TEST_F(SoundEndurance, RecordingsInARowEachEndOnceAndAStoppedOneRaisesNoEnd) {
    const int recordings = Stress() ? 1000 : 30;
    testing::TempFolder folder;
    const std::string path = (folder / "recording.wav").string();
    ASSERT_TRUE(testing::WriteSound(path, testing::SoundKind::Wav, 44100, 2, 44100 * 2));

    AudioFile file;
    AudioPlayer player;
    qint64 chunk = 0;
    const auto feed = [&] {
        const QByteArray data = file.ReadChunk(chunk);
        if (data.size() > 1) player.Queue(data);
    };
    std::vector<int> ends(recordings, 0);
    int current = 0;
    QObject::connect(&player, &AudioPlayer::EndArrayPlay, feed);
    QObject::connect(&player, &AudioPlayer::RequestOnLoadArray, feed);
    QObject::connect(&player, &AudioPlayer::EndPlay, [&] { ++ends[current]; });
    QElapsedTimer wall;
    wall.start();
    for (current = 0; current < recordings; ++current) {
        file.Open(QString::fromStdString(path));
        ASSERT_EQ(file.Status(), 0);
        ASSERT_TRUE(player.SetUp(file.SampleRate(), file.Channels()));
        chunk = player.BufferSize(1000);
        player.Start();
        feed();
        feed();
        if (current % 4 == 3) {
            RunLoopFor(1000);
            player.Stop();
            ASSERT_EQ(ends[current], 0) << "recording " << current;
        } else {
            ASSERT_TRUE(RunLoopUntil([&] { return ends[current] > 0; }, 10000)) << "recording " << current;
            EXPECT_EQ(player.PlayedBytes(), file.TotalBytes()) << "recording " << current;
            EXPECT_TRUE(player.OutputProblem().isEmpty()) << player.OutputProblem().toStdString();
        }
    }
    --current;
    RunLoopFor(1000);  // an end of the last one, or a late one of the stopped ones
    for (int i = 0; i < recordings; ++i) EXPECT_EQ(ends[i], i % 4 == 3 ? 0 : 1) << "recording " << i;
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().toStdString();
    std::printf("%d recordings in %.1f s\n", recordings, wall.elapsed() / 1000.0);
}

}  // namespace
}  // namespace dunel
