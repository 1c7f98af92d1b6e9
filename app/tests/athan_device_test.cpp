// The athan on the real sound device path: through a private sound server's null sink when one can be
// started (skipped otherwise), and with no sound server at all. The recording plays in real time.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/alarm_tone.h"
#include "app/program_wiring.h"
#include "app/tests/athan_fixture.h"
#include "platform/audio/pulse_audio_output.h"
#include "platform/program_log.h"
#include "tests/support/pulse_null_sink.h"
#include "tests/support/wait_until.h"

namespace dunel {
namespace {

using testing::AthanTest;
using testing::WaitUntil;

class AthanDeviceTest : public AthanTest {
protected:
    // The sound device in place of the fake outputs.
    AthanDeviceTest() { SetAudioOutputFactory({}); }

    // The program, its player's ends counted.
    frmMain& StartCounting() {
        frmMain& main = StartProgram();
        QObject::connect(main.AudioPlayer, &AudioPlayer::EndPlay, [this] { ++ends; });
        return main;
    }

    // Announces a prayer (Fajr: its 1.5-second recording) and waits for its recording to end; false when
    // it never did.
    bool AnnounceAndWait(int16_t prayer = 0) {
        Forms::TavorinMainForm().sub04F9(prayer);
        if (!Forms::Loaded<frmAzan>() || !Forms::Loaded<frmAzan>()->isVisible()) {
            ADD_FAILURE() << "no pop-up";
            return false;
        }
        return WaitUntil([] { return !appState().AthanPlaying; }, 15000);
    }

    // The program announcing a Fajr of 8 s, long enough that the device has not taken all of it when
    // something goes wrong, once its first bytes were heard; false when they never were.
    bool StartLongFajr(frmMain*& main) {
        if (!testing::WriteSound(RecordingPath(kLongFajr), testing::SoundKind::Wav, kLongFajr.rate,
                                 kLongFajr.channels, kLongFajr.frames))
            return false;
        main = &StartCounting();
        Forms::TavorinMainForm().sub04F9(0);
        return WaitUntil([main] { return main->AudioPlayer->PlayedBytes() > 0; }, 5000);
    }

    static constexpr testing::Recording kLongFajr{"fagr_athan.mp3", 8000, 1, 8000 * 8};

    // Runs the test on a private sound server; false (the test skipped) when there is none.
    bool UseNullSink() {
        if (!server.Ready()) return false;
        qputenv("PULSE_SERVER", server.Address().toUtf8());
        return true;
    }

    testing::PulseNullSink server;
    int ends = 0;
};

TEST_F(AthanDeviceTest, TheAthanPlaysThroughANullSinkAndItsEndClosesThePopUp) {
    if (!UseNullSink()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
    frmMain& main = StartCounting();
    ASSERT_TRUE(AnnounceAndWait());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(main.AudioPlayer->OutputProblem().isEmpty()) << main.AudioPlayer->OutputProblem().toStdString();
    EXPECT_EQ(main.AudioPlayer->PlayedBytes(), testing::kFajrRecording.Bytes());
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AthanDeviceTest, WithoutASoundServerThePopUpStillShowsAndGoesAtTheEnd) {
    qputenv("PULSE_SERVER", QByteArray("unix:") + (folder / "no-server").string().c_str());
    frmMain& main = StartCounting();
    ASSERT_TRUE(AnnounceAndWait());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(main.AudioPlayer->OutputProblem().isEmpty());
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

// The alarm's tone goes to the sound device as the athan does; without a device the desktop's bell rings.
TEST_F(AthanDeviceTest, TheAlarmsToneReachesTheSoundServer) {
    if (!UseNullSink()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
    frmMain& main = StartCounting();
    ASSERT_NE(main.AlarmPlayer, nullptr);
    int toneEnds = 0;
    QObject::connect(main.AlarmPlayer, &AudioPlayer::EndPlay, [&] { ++toneEnds; });
    appHooks().AlarmBeep();
    ASSERT_TRUE(WaitUntil([&] { return toneEnds == 1; }, 10000));
    EXPECT_EQ(main.AlarmPlayer->PlayedBytes(), AlarmTone().size());
    EXPECT_TRUE(main.AlarmPlayer->OutputProblem().isEmpty()) << main.AlarmPlayer->OutputProblem().toStdString();
    EXPECT_TRUE(beeps.at.empty());
}

TEST_F(AthanDeviceTest, WithoutASoundServerTheAlarmRingsTheDesktopBell) {
    qputenv("PULSE_SERVER", QByteArray("unix:") + (folder / "no-server").string().c_str());
    StartProgram();
    Forms::TavorinMainForm().sub04F9(7);
    EXPECT_EQ(alarmBeeps.size(), 20u);
    EXPECT_EQ(beeps.at, alarmBeeps);
    EXPECT_TRUE(messages.shown.empty());
}

// A sound device used for one start after another stopped taking sound on its seventh start: the
// athan never ended and no later prayer was announced.
TEST_F(AthanDeviceTest, TenRecordingsInARowEachPlayToTheirEnd) {
    if (!UseNullSink()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
    frmMain& main = StartCounting();
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(AnnounceAndWait());
        EXPECT_EQ(ends, i);
        EXPECT_EQ(main.AudioPlayer->PlayedBytes(), testing::kFajrRecording.Bytes());
    }
    EXPECT_TRUE(main.AudioPlayer->OutputProblem().isEmpty()) << main.AudioPlayer->OutputProblem().toStdString();
}

// A device that stops taking sound in the middle of the athan, without an error: the athan is ended after
// a few seconds, with a line in the log, and the next one plays.
TEST_F(AthanDeviceTest, ASinkThatStopsTakingSoundIsEndedAndTheNextAthanPlays) {
    if (!UseNullSink()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
    RecordingLog log;
    frmMain* started = nullptr;
    ASSERT_TRUE(StartLongFajr(started));
    frmMain& main = *started;
    auto* output = qobject_cast<PulseAudioOutput*>(main.AudioPlayer->Output());
    ASSERT_TRUE(output && output->Streaming());
    output->Suspend();  // it takes no more, as the stuck device did, and reports no error

    EXPECT_TRUE(WaitUntil([] { return !appState().AthanPlaying; }, 15000));
    EXPECT_EQ(ends, 1);
    EXPECT_LT(main.AudioPlayer->PlayedBytes(), kLongFajr.Bytes() / 2);
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("no progress"))) << log.lines[0].toStdString();

    ASSERT_TRUE(AnnounceAndWait(kZuhr));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(main.AudioPlayer->PlayedBytes(), testing::kOtherRecording.Bytes());
}

// The sound server killed in the middle of an athan: the athan is over within the player's watchdog time,
// with a line in the log; the server started again, the next athan connects again and plays to its end.
TEST_F(AthanDeviceTest, AServerKilledMidAthanEndsItAndTheNextAthanPlaysOnTheServerStartedAgain) {
    if (!UseNullSink()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
    RecordingLog log;
    frmMain* started = nullptr;
    ASSERT_TRUE(StartLongFajr(started));
    frmMain& main = *started;
    QElapsedTimer sinceKill;
    sinceKill.start();
    server.Kill();

    EXPECT_TRUE(WaitUntil([] { return !appState().AthanPlaying; }, AudioPlayer::kStallMs + 1000));
    EXPECT_LE(sinceKill.elapsed(), AudioPlayer::kStallMs + 1000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());

    ASSERT_TRUE(server.Restart()) << server.Why().toStdString();
    ASSERT_TRUE(AnnounceAndWait(kZuhr));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(main.AudioPlayer->PlayedBytes(), testing::kOtherRecording.Bytes());
    EXPECT_TRUE(main.AudioPlayer->OutputProblem().isEmpty()) << main.AudioPlayer->OutputProblem().toStdString();
}

// A recalculation closes its notice on its own time: the clock's commit after two days, Set, a new year.
// An athan that started behind the notice, or plays when it comes, plays to its end all the same.
TEST_F(AthanDeviceTest, ARecalculationAndItsNoticeLeaveTheAthanPlayingToItsEnd) {
    if (!UseNullSink()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
    const QDate march12(2026, 3, 12);
    const QDateTime newYearsEve(QDate(2026, 12, 31), QTime(23, 59, 50));
    const struct {
        const char* what;
        QDateTime startAt;  // of the program
        std::function<void()> recalculate;
    } cases[] = {
        // The computer's clock brought two days on to just before Fajr, as after a long suspend: the clock
        // commits the settings, and a tick during the notice reaches Fajr and announces it.
        {"two-day commit just before Fajr", {},
         [&] {
             appHooks().SetSettings = ProgramAppHooks().SetSettings;
             const QDateTime fajr = TimeOfEvent(march12, kFajr, 0);
             QTimer::singleShot(0, [this, fajr] {
                 EXPECT_TRUE(Forms::Loaded<fMessage>() && Forms::Loaded<fMessage>()->isVisible());
                 TickAt(fajr.addMSecs(100));
                 EXPECT_TRUE(appState().AthanPlaying);
             });
             TickAt(fajr.addMSecs(-500));
             EXPECT_EQ(notified, std::vector<int16_t>{kFajr});
         }},
        {"Set during the athan", {},
         [this] {
             Forms::TavorinMainForm().sub04F9(kFajr);
             ASSERT_TRUE(appState().AthanPlaying);
             Forms::TavorinMainForm().SettingsSet_Click();
             EXPECT_EQ(messages.shown.size(), 0u);
         }},
        {"new year during the athan", newYearsEve,
         [this] {
             Forms::TavorinMainForm().sub04F9(kFajr);
             ASSERT_TRUE(appState().AthanPlaying);
             TickAt(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)));
             EXPECT_EQ(engineState().CalcYear, 2027);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.startAt.isValid()) clock.Set(c.startAt);
        frmMain& main = StartCounting();
        played.clear();
        c.recalculate();
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);  // the notice is closed
        ASSERT_TRUE(WaitUntil([] { return !appState().AthanPlaying; }, 15000));
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(main.AudioPlayer->PlayedBytes(), testing::kFajrRecording.Bytes());
        EXPECT_EQ(played.size(), 1u);
        TearDown();
        SetUp();
        ends = 0;
        clock.Set(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0)));
    }
}

}  // namespace
}  // namespace dunel
