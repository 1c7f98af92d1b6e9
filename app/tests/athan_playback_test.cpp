// The main window's streaming playback on a fake output: whole files in one-second chunks, pause and
// resume, stop, the entry points every window uses, and files that cannot play.
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/athan_playback.h"
#include "app/program_instance.h"
#include "app/tests/athan_fixture.h"

namespace dunel {
namespace {

using testing::AthanTest;
using testing::kFajrRecording;
using testing::kOtherRecording;
using testing::RecordingBytes;

class AthanPlaybackTest : public AthanTest {
protected:
    // Counts the player's events as the main window receives them.
    void CountEvents(frmMain& main) {
        QObject::connect(main.AudioPlayer, &AudioPlayer::EndArrayPlay, [this] { ++arraysPlayed; });
        QObject::connect(main.AudioPlayer, &AudioPlayer::EndPlay, [this] { ++ends; });
    }
    int arraysPlayed = 0;
    int ends = 0;
};

TEST_F(AthanPlaybackTest, AFilePlaysWholeInOneSecondChunksAndItsEndClosesThePopUp) {
    frmMain& main = StartProgram();
    CountEvents(main);
    Forms::frmAzan().ShowMe();
    ASSERT_TRUE(appState().AthanPlaying);

    PlayOrResume(RecordingPath(kOtherRecording));
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(main.AudioPlayer->FurtherSetting(), 0);
    // Two chunks go at once; each one played fetches the next, so a long step hears everything.
    Play(1000);
    EXPECT_EQ(Heard().size(), kOtherRecording.SecondBytes());
    EXPECT_EQ(arraysPlayed, 1);
    EXPECT_TRUE(appState().AthanPlaying);
    Play(5000);
    EXPECT_EQ(arraysPlayed, 3);  // 1 s + 1 s + 0.5 s
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Heard(), RecordingBytes(kOtherRecording));
    EXPECT_FALSE(appState().AthanPlaying);
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);

    // Stopped and rewound: the same file plays again from its beginning.
    PlayOrResume(RecordingPath(kOtherRecording));
    Play(5000);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Heard(), RecordingBytes(kOtherRecording) + RecordingBytes(kOtherRecording));
}

TEST_F(AthanPlaybackTest, PausingAndResumingTwiceGoesOnFromTheSummedPosition) {
    frmMain& main = StartProgram();
    CountEvents(main);
    PlayOrResume(RecordingPath(kOtherRecording));
    Play(700);
    PauseSound();
    EXPECT_TRUE(main.flgPause);
    EXPECT_FALSE(Sounding());
    Play(3000);  // paused: no time is heard
    PauseSound();
    EXPECT_FALSE(main.flgPause);
    Play(900);
    PauseSound();
    // While paused, a request to play resumes the paused sound, whatever it names.
    PlayOrResume(RecordingPath(kFajrRecording));
    EXPECT_FALSE(main.flgPause);
    Play(5000);
    EXPECT_EQ(ends, 1);
    // Nothing heard twice, nothing skipped.
    EXPECT_EQ(Heard(), RecordingBytes(kOtherRecording));
}

TEST_F(AthanPlaybackTest, AnEmptyPathStopsAndPlaysNothing) {
    frmMain& main = StartProgram();
    CountEvents(main);
    PlayOrResume(RecordingPath(kOtherRecording));
    Play(500);
    const QByteArray before = Heard();
    PlayOrResume("");
    EXPECT_FALSE(Sounding());
    PauseSound();  // nothing plays, so nothing pauses
    EXPECT_FALSE(main.flgPause);
    PlayOrResume("");
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(Heard(), before);
    EXPECT_EQ(ends, 0);
}

TEST_F(AthanPlaybackTest, PauseAndStopWithNothingPlayingDoNothing) {
    frmMain& main = StartProgram();
    PauseSound();
    EXPECT_FALSE(main.flgPause);
    StopSound();
    main.PausePlay();
    EXPECT_FALSE(main.flgPause);
    EXPECT_FALSE(Sounding());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AthanPlaybackTest, StopRewindsAndAPauseAfterItDoesNothing) {
    frmMain& main = StartProgram();
    PlayOrResume(RecordingPath(kFajrRecording));
    Play(600);
    StopSound();
    EXPECT_FALSE(Sounding());
    PauseSound();
    EXPECT_FALSE(main.flgPause);
    main.StartPlay();  // the file is still open: it starts again from the beginning
    Play(5000);
    const QByteArray fajr = RecordingBytes(kFajrRecording);
    EXPECT_EQ(Heard(), fajr.left(kFajrRecording.SecondBytes() * 6 / 10) + fajr);
}

// The player raises no event after a stop; one that came all the same means the athan is over.
TEST_F(AthanPlaybackTest, APlayerEventAfterStopClearsTheAthanAndUnloadsThePopUp) {
    using Raise = void (*)(AudioPlayer*);
    const Raise events[] = {[](AudioPlayer* p) { emit p->EndArrayPlay(); },
                            [](AudioPlayer* p) { emit p->RequestOnLoadArray(); }};
    frmMain& main = StartProgram();
    for (Raise raise : events) {
        PlayOrResume(RecordingPath(kOtherRecording));
        Play(300);
        main.StopPlay();
        Forms::frmAzan().ShowMe();  // an announcement after the stop, without a sound of its own
        raise(main.AudioPlayer);
        EXPECT_FALSE(appState().AthanPlaying);
        EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    }
}

// However an athan's sound is stopped, the athan is over as when its sound ends: the pop-up goes (or is put
// away by its own stop) and the clock announces the next prayer. Stopped any other way than by its end,
// the athan used to stay "playing", and no later prayer was announced.
TEST_F(AthanPlaybackTest, EveryWayOfStoppingAnAthanEndsItsAnnouncement) {
    const struct {
        const char* how;
        std::function<void()> stop;
        bool putAway;  // the pop-up stays loaded above the screen
    } cases[] = {
        {"its own end", [this] { Play(5000); }, false},
        {"the alarm's end", [] { Forms::TavorinMainForm().sub04F9(7); }, false},
        {"the alarm's Close",
         [] {
             QTimer::singleShot(0, [] { Forms::fMessage().cmdAlarmClose->click(); });
             Forms::TavorinMainForm().sub04F9(7);
         },
         false},
        {"the message box's Cancel", [] { Forms::fMessage().CmdCancel->click(); }, false},
        {"the athan choice's Stop", [] { appHooks().StopSound(); }, false},
        {"the pop-up's stop",
         [] { Forms::frmAzan().Flash_FSCommand(QStringLiteral("IDC_FS_Stop"), QString()); },
         true},
        {"Exit", [] { Forms::frmMain().mnuExit_Click(); }, false},
        {"a new athan that ends",
         [this] {
             Forms::frmMain().mnuThanNow_Click();
             Play(5000);
         },
         false},
    };
    const QDate day = clock.Now().date();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        StartProgram();
        TickAt(TimeOfEvent(day, kZuhr, 1000));
        ASSERT_TRUE(Sounding());
        ASSERT_TRUE(appState().AthanPlaying);

        c.stop();
        EXPECT_FALSE(Sounding());
        EXPECT_FALSE(appState().AthanPlaying);
        const frmAzan* popup = Forms::Loaded<frmAzan>();
        if (c.putAway) EXPECT_TRUE(popup && !popup->isVisible());
        else EXPECT_EQ(popup, nullptr);
        if (!ProgramEnded()) {
            notified.clear();
            TickAt(TimeOfEvent(day, kAsr, 1000));
            EXPECT_EQ(notified, std::vector<int16_t>{kAsr});
            EXPECT_TRUE(Forms::Loaded<frmAzan>() && Forms::Loaded<frmAzan>()->isVisible());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AthanPlaybackTest, AFileThatCannotBeReadPlaysNothingSilently) {
    const std::string garbage = ProgramFile("Athan/garbage.mp3").string();
    const std::string empty = ProgramFile("Athan/empty.wav").string();
    {
        std::FILE* f = std::fopen(garbage.c_str(), "wb");
        std::fputs("not a sound at all, only words", f);
        std::fclose(f);
    }
    ASSERT_TRUE(testing::WriteSound(empty, testing::SoundKind::Wav, 8000, 1, 0));
    frmMain& main = StartProgram();
    for (const std::string& path : {ProgramFile("Athan/missing.mp3").string(), garbage, empty}) {
        SCOPED_TRACE(path);
        PlayOrResume(RecordingPath(kFajrRecording));
        Play(200);
        PlayOrResume(path);  // the sound before it stops
        EXPECT_FALSE(Sounding());
        PauseSound();
        EXPECT_FALSE(main.flgPause);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AthanPlaybackTest, AFormatThePlayerRefusesShowsTheCriticalMessage) {
    const std::string slow = ProgramFile("Athan/slow.wav").string();
    ASSERT_TRUE(testing::WriteSound(slow, testing::SoundKind::Wav, 500, 1, 1000));
    frmMain& main = StartProgram();
    PlayOrResume(RecordingPath(kOtherRecording));
    Play(200);
    PlayOrResume(slow);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(messages.shown[0].title, "Dunel");
    EXPECT_NE(messages.shown[0].text.find("500 Hz"), std::string::npos) << messages.shown[0].text;
    EXPECT_FALSE(Sounding());
    main.StartPlay();  // nothing is open: nothing starts
    EXPECT_FALSE(Sounding());
    // The next good file plays.
    PlayOrResume(RecordingPath(kFajrRecording));
    EXPECT_TRUE(Sounding());
}

TEST_F(AthanPlaybackTest, EveryWindowReachesThePlayerThroughTheHooks) {
    frmMain& main = StartProgram();
    CountEvents(main);
    fMessage& box = Forms::fMessage();
    box.Athan_Sound_Click();
    EXPECT_TRUE(Sounding());
    appHooks().PauseSound();
    EXPECT_TRUE(main.flgPause);
    box.Fagr_Athan_Sound_Click();  // resumes what was paused
    EXPECT_FALSE(main.flgPause);
    box.CmdCancel_Click();
    EXPECT_FALSE(Sounding());
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].file, "athan.mp3");
    EXPECT_EQ(played[1].file, "fagr_athan.mp3");
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace dunel
