// The player on the real sound device path: a private sound server with a null sink when one can be
// started (the test skips otherwise), and no sound server at all. The program's one connection to the
// sound server connects again to each case's new server.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <vector>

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

// A short tone's worth of sound for the player's set-up: 0.3 s at 22,050 Hz, mono.
constexpr int kToneRate = 22050;
QByteArray ShortTone() { return QByteArray(kToneRate * 3 / 10 * 2, '\x10'); }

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

// Streams begun and stopped before the server confirmed them: each is taken off the server once it
// answers. Left behind, they stayed for the program's life and kept the sink from suspending.
TEST_F(SoundOnANullSink, SoundsStoppedBeforeTheServerAnswersLeaveNoStreamOnIt) {
    AudioPlayer player;
    ASSERT_TRUE(player.SetUp(kToneRate, 1));
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::EndPlay, [&] { ++ends; });
    const QByteArray tone = ShortTone();
    const auto playToTheEnd = [&] {
        const int before = ends;
        player.Queue(tone);
        player.Start();
        return WaitUntil([&] { return ends > before; }, 10000);
    };
    ASSERT_TRUE(playToTheEnd());  // connected: every start below opens a stream at once

    for (int i = 0; i < 20; ++i) {  // one turn of the event loop: no answer of the server comes between
        player.Queue(tone);
        player.Start();
        player.Stop();
    }
    ASSERT_TRUE(playToTheEnd());
    EXPECT_EQ(player.PlayedBytes(), tone.size());
    EXPECT_TRUE(player.OutputProblem().isEmpty()) << player.OutputProblem().toStdString();
    int streams = server.PlayingStreams();
    for (int look = 0; look < 30 && streams != 0; ++look) {
        WaitUntil([] { return false; }, 100);
        streams = server.PlayingStreams();
    }
    EXPECT_EQ(streams, 0);
}

// A server that accepts the connection and answers nothing (stopped, overloaded): starts return at once
// and the program goes on as without a server, silent, the alarm's round ringing the desktop's bell (it
// does so when the output tells of a problem); once the server answers, sound plays again.
TEST_F(SoundOnANullSink, AServerThatDoesNotAnswerHoldsNoStartAndPlaysOnceItAnswers) {
    ASSERT_TRUE(server.Freeze(true));
    AudioPlayer player;
    ASSERT_TRUE(player.SetUp(kToneRate, 1));
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::EndPlay, [&] { ++ends; });
    const QByteArray tone = ShortTone();
    for (int sound = 0; sound < 2; ++sound) {
        SCOPED_TRACE(sound);
        QElapsedTimer wall;
        wall.start();
        bool fired = false;
        QTimer::singleShot(50, [&] { fired = true; });
        player.Stop();
        player.Queue(tone);
        player.Start();
        EXPECT_FALSE(player.OutputProblem().isEmpty());  // the alarm's round rings the bell
        EXPECT_TRUE(WaitUntil([&] { return fired; }, 5000));
        EXPECT_LT(wall.elapsed(), 500);
        ASSERT_TRUE(WaitUntil([&] { return ends == sound + 1; }, 10000));  // silence in real time
        EXPECT_EQ(player.PlayedBytes(), tone.size());
    }

    ASSERT_TRUE(server.Freeze(false));
    player.Queue(tone);
    player.Start();
    ASSERT_TRUE(WaitUntil([&] { return ends == 3; }, 10000));
    EXPECT_EQ(player.PlayedBytes(), tone.size());
    EXPECT_TRUE(player.OutputProblem().isEmpty()) << player.OutputProblem().toStdString();
}

// Arrays that are not whole frames, fed as the main window feeds (two at the start, one per event): the
// null sink plays exactly the bytes queued, a frame cut by an array's end joined with the next array's
// bytes. Padding each write's cut frame shifted every later byte into noise.
TEST_F(SoundOnANullSink, ArraysOfAnySizeReachTheSinkExactly) {
    constexpr int kRate = 44100;  // the sink's own format: its monitor gives back the samples unchanged
    constexpr int kChannels = 2;
    const std::vector<int16_t> samples = testing::PatternFrames(0, kRate / 2, kChannels);  // 0.5 s
    const QByteArray pattern(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 2));
    struct Case {
        const char* name;
        std::vector<int> sizes;  // in turn, over again
        int cutAtEnd;            // bytes left off the pattern's end: the last frame is a part of one
    };
    const std::vector<Case> cases = {
        {"arrays of 4,001 bytes", {4001}, 0},
        {"odd sizes, odd total", {1, 4099, 3, 777, 2, 10001, 5, 8191}, 3},
    };
    // The sink kept at a short latency, so that its monitor hands out what it plays at once (mixed with
    // the other client's silence, our samples stay as they are).
    ASSERT_TRUE(server.KeepPlaying()) << "pacat (pulseaudio-utils) is needed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A quarter of a second of silence first: the sink mixes a new stream into what it had already
        // rendered, and the monitor keeps the version it had first for those few milliseconds.
        const QByteArray lead(kRate / 4 * kChannels * 2, '\0');
        const QByteArray sound = pattern.left(pattern.size() - c.cutAtEnd);
        const QByteArray queued = lead + sound;
        QProcess recorder;
        ASSERT_TRUE(server.RecordMonitor(recorder, kRate, kChannels)) << "parec (pulseaudio-utils) is needed";

        AudioPlayer player;
        ASSERT_TRUE(player.SetUp(kRate, kChannels));
        qsizetype fed = 0;
        size_t next = 0;
        const auto feed = [&] {
            if (fed >= queued.size()) return;
            const qsizetype size = std::min<qsizetype>(c.sizes[next++ % c.sizes.size()], queued.size() - fed);
            player.Queue(queued.mid(fed, size));
            fed += size;
        };
        int ends = 0;
        QObject::connect(&player, &AudioPlayer::EndArrayPlay, feed);
        QObject::connect(&player, &AudioPlayer::RequestOnLoadArray, feed);
        QObject::connect(&player, &AudioPlayer::EndPlay, [&] { ++ends; });
        player.Start();
        feed();
        feed();
        ASSERT_TRUE(WaitUntil([&] { return ends == 1; }, 15000));
        EXPECT_EQ(player.PlayedBytes(), queued.size());
        EXPECT_TRUE(player.OutputProblem().isEmpty()) << player.OutputProblem().toStdString();
        WaitUntil([] { return false; }, 300);  // the recording's own latency
        recorder.terminate();
        recorder.waitForFinished(3000);
        const QByteArray recorded = recorder.readAllStandardOutput();

        // The sound starts at the first frame that is not silence.
        const qsizetype frame = kChannels * 2;
        qsizetype start = 0;
        while (start + frame <= recorded.size() && recorded.mid(start, frame) == QByteArray(frame, '\0')) start += frame;
        const QByteArray heard = recorded.mid(start, sound.size());
        ASSERT_EQ(heard.size(), sound.size()) << recorded.size() << " bytes recorded";
        qsizetype brokenFrames = 0;
        for (qsizetype at = 0; at < sound.size(); at += frame)
            if (heard.mid(at, frame) != sound.mid(at, frame)) ++brokenFrames;
        EXPECT_EQ(brokenFrames, 0) << "of " << (sound.size() + frame - 1) / frame << " frames";
        // The cut frame is made whole with silence, and nothing follows.
        const QByteArray after = recorded.mid(start + sound.size(), 64);
        EXPECT_EQ(after, QByteArray(after.size(), '\0'));
    }
}

}  // namespace
}  // namespace dunel
