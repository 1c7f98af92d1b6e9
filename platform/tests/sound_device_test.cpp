// The player on the real sound device path: a private sound server with a null sink when one can be
// started (the test skips otherwise), and no sound server at all. The program's one connection to the
// sound server connects again to each case's new server.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_player.h"
#include "platform/program_log.h"
#include "tests/support/pulse_null_sink.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

namespace dunel {
namespace {

using testing::SoundKind;
using testing::TempFolder;
using testing::WaitUntil;
using testing::WriteSound;

// Streams a file through a player as the main window does and notes what happened.
struct Streamed {
    int arrays = 0;
    int ends = 0;
    int reports = 0;  // the output's progress reports
    qint64 playedAtEnd = -1;
    qint64 totalBytes = 0;
    QString problem;
    qint64 wallMs = 0;
};

Streamed Stream(const QString& path, const std::function<void()>& afterHalfASecond = {}) {
    Streamed result;
    AudioFile file;
    file.Open(path);
    EXPECT_EQ(file.Status(), 0);
    result.totalBytes = file.TotalBytes();
    AudioPlayer player;  // the sound device output
    EXPECT_TRUE(player.SetUp(file.SampleRate(), file.Channels()));
    const qint64 chunk = player.BufferSize(1000);
    const auto feed = [&] {
        const QByteArray data = file.ReadChunk(chunk);
        if (data.size() > 1) player.Queue(data);
    };
    QObject::connect(&player, &AudioPlayer::EndArrayPlay, [&] {
        ++result.arrays;
        feed();
    });
    QObject::connect(&player, &AudioPlayer::RequestOnLoadArray, feed);
    QObject::connect(&player, &AudioPlayer::EndPlay, [&] {
        ++result.ends;
        result.playedAtEnd = player.PlayedBytes();
    });
    QObject::connect(player.Output(), &AudioOutput::Progressed, [&] { ++result.reports; });
    QElapsedTimer wall;
    wall.start();
    player.Start();
    feed();
    feed();
    if (afterHalfASecond) {
        WaitUntil([] { return false; }, 500);
        afterHalfASecond();
    }
    EXPECT_TRUE(WaitUntil([&] { return result.ends > 0; }, 30000));
    result.wallMs = wall.elapsed();
    result.problem = player.OutputProblem();
    WaitUntil([] { return false; }, 300);  // nothing more may come
    return result;
}

// The cases that play into a private sound server's null sink; they skip when none can be started.
class SoundOnANullSink : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.Ready()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
        qputenv("PULSE_SERVER", server.Address().toUtf8());
    }

    testing::PulseNullSink server;
};

TEST(SoundDevice, WithoutASoundServerNothingPlaysAndThePlayerStillEnds) {
    TempFolder folder;
    qputenv("PULSE_SERVER", QByteArray("unix:") + (folder / "no-server").string().c_str());
    const std::string path = (folder / "short.wav").string();
    ASSERT_TRUE(WriteSound(path, SoundKind::Wav, 8000, 1, 4000));  // 0.5 s

    const Streamed s = Stream(QString::fromStdString(path));
    EXPECT_FALSE(s.problem.isEmpty());
    EXPECT_EQ(s.ends, 1);
    EXPECT_EQ(s.arrays, 1);
    EXPECT_EQ(s.playedAtEnd, s.totalBytes);
    EXPECT_GE(s.wallMs, 400);  // silence takes the sound's own time, so a pop-up stays as long
    // Silence, too, wakes when an array ends rather than every 50 ms (about 11 reports here).
    EXPECT_LE(s.reports, 6);
}

TEST_F(SoundOnANullSink, PlaysARealFileThroughANullSink) {
    TempFolder folder;
    const std::string path = (folder / "tone.ogg").string();
    ASSERT_TRUE(WriteSound(path, SoundKind::Ogg, 44100, 2, 44100 * 3 / 2));  // 1.5 s

    const Streamed s = Stream(QString::fromStdString(path));
    EXPECT_TRUE(s.problem.isEmpty()) << s.problem.toStdString();
    EXPECT_EQ(s.ends, 1);
    EXPECT_EQ(s.arrays, 2);
    EXPECT_EQ(s.playedAtEnd, s.totalBytes);
    EXPECT_GE(s.wallMs, 1300);  // heard in real time, not skipped
    // Reports come when arrays end, when the queue runs dry and at the end, not on a timer: a 50 ms
    // poll made 30.
    EXPECT_LE(s.reports, 6);
}

// A pause is a stop and a fresh start from the heard position: nothing of the stopped run may come
// after the stop, and the resumed run plays to its end.
TEST_F(SoundOnANullSink, AStoppedRunIsSilentAndAFreshStartPlaysToTheEnd) {
    AudioPlayer player;
    ASSERT_TRUE(player.SetUp(8000, 1));
    int events = 0;
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::EndArrayPlay, [&] { ++events; });
    QObject::connect(&player, &AudioPlayer::RequestOnLoadArray, [&] { ++events; });
    QObject::connect(&player, &AudioPlayer::EndPlay, [&] { ++ends; });
    player.Start();
    player.Queue(QByteArray(player.BufferSize(1500), '\0'));
    WaitUntil([] { return false; }, 300);
    player.Stop();
    const qint64 heardAtStop = player.PlayedBytes();
    EXPECT_LT(heardAtStop, player.BufferSize(1500));
    const int eventsAtStop = events;
    WaitUntil([] { return false; }, 1800);  // past the end the stopped run would have had
    EXPECT_EQ(events, eventsAtStop);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(player.PlayedBytes(), heardAtStop);

    player.Start();
    player.Queue(QByteArray(player.BufferSize(300), '\0'));
    EXPECT_TRUE(WaitUntil([&] { return ends == 1; }, 10000));
    EXPECT_EQ(player.PlayedBytes(), player.BufferSize(300));
    EXPECT_TRUE(player.OutputProblem().isEmpty()) << player.OutputProblem().toStdString();
}

// Every format the player accepts either plays on the device or falls back to silence; none hangs.
TEST_F(SoundOnANullSink, EveryAcceptedChannelCountPlaysToItsEnd) {
    AudioPlayer player;
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::EndPlay, [&] { ++ends; });
    for (int channels = 1; channels <= 8; ++channels) {
        for (int rate : {8000, 48000}) {
            ASSERT_TRUE(player.SetUp(rate, channels));
            player.Start();
            player.Queue(QByteArray(player.BufferSize(200), '\0'));
            const int before = ends;
            EXPECT_TRUE(WaitUntil([&] { return ends > before; }, 10000)) << channels << " channels at " << rate;
            EXPECT_EQ(player.PlayedBytes(), player.BufferSize(200));
            EXPECT_TRUE(player.OutputProblem().isEmpty()) << channels << " channels at " << rate;
        }
    }
}

// The sound ends when its server goes: at once, with a line in the log, not after the player's watchdog.
TEST_F(SoundOnANullSink, ASoundServerThatGoesAwayWhilePlayingEndsTheSound) {
    TempFolder folder;
    const std::string path = (folder / "tone.wav").string();
    ASSERT_TRUE(WriteSound(path, SoundKind::Wav, 22050, 1, 22050 * 4));  // 4 s

    RecordingLog log;
    const Streamed s = Stream(QString::fromStdString(path), [&] { server.Stop(); });
    EXPECT_FALSE(s.problem.isEmpty());
    EXPECT_EQ(s.ends, 1);
    EXPECT_LT(s.playedAtEnd, s.totalBytes);
    EXPECT_LT(s.wallMs, 2500);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("sound server went away"))) << log.lines[0].toStdString();
}

}  // namespace
}  // namespace dunel
