// The notifier: each index with its pop-up, caption and recording, the two-second wait, the athan
// types, and the alarm with its box, beeps and waits.
#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/alarm_tone.h"
#include "app/program_wiring.h"
#include "app/tests/athan_fixture.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::AthanTest;
using testing::CairoSettings;

class NotifierTest : public AthanTest {
protected:
    static void Notify(int16_t index) { Forms::TavorinMainForm().sub04F9(index); }
    // Deletes the windows that were unloaded, so that the next announcement loads a new pop-up.
    static void DropUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(NotifierTest, EachIndexShowsItsPopUpAndPlaysItsRecordingTwoSecondsLater) {
    StartProgram();
    const struct {
        int16_t index;
        const char* caption;
        const char* file;
    } cases[] = {
        {0, "It is time for Fajr prayer", "fagr_athan.mp3"},
        {2, "It is time for Zuhr prayer", "athan.mp3"},
        {3, "It is time for Asr prayer", "athan.mp3"},
        {4, "It is time for Maghrib prayer", "athan.mp3"},
        {5, "It is time for Isha prayer", "athan.mp3"},
        {6, "", "athan.mp3"},   // the athan button: the language files have no caption for it
        {-1, "", "athan.mp3"},  // "Athan Now"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        played.clear();
        const QDateTime start = clock.Now();
        Notify(c.index);
        frmAzan* popup = Forms::Loaded<frmAzan>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->iCurTime, c.index);
        EXPECT_EQ(Caption(*popup), QString::fromUtf8(c.caption));
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(appState().AthanPlaying);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].file, c.file);
        EXPECT_EQ(start.msecsTo(played[0].at), 2000);
        EXPECT_TRUE(Sounding());
        Play(5000);  // to the end of the recording, which closes the pop-up
        EXPECT_FALSE(appState().AthanPlaying);
        EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
        DropUnloaded();
    }
    EXPECT_TRUE(beeps.at.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NotifierTest, SunriseDoesNothingAndEveryOtherIndexEnablesTheSettingsWindow) {
    StartProgram();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    const QDateTime start = clock.Now();
    settings.setEnabled(false);
    Notify(1);
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(clock.Now(), start);
    Notify(3);
    EXPECT_TRUE(settings.isEnabled());
}

// The working record differs from the applied one while the settings window holds an uncommitted change.
TEST_F(NotifierTest, OnlyTheSoundTypeInBothSettingsPlaysAndNothingBeeps) {
    const struct {
        int16_t applied;
        int16_t working;
        bool plays;
    } cases[] = {{3, 3, true}, {3, 2, false}, {2, 3, false}, {2, 2, false}, {1, 1, false}, {3, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.applied) + " " + std::to_string(c.working));
        SettingsRecord settings = CairoSettings();
        settings.AthanType = c.applied;
        StartProgram(settings);
        dataState().WorkingSettings.AthanType = c.working;
        played.clear();
        Notify(4);
        ASSERT_NE(Forms::Loaded<frmAzan>(), nullptr);
        EXPECT_TRUE(Forms::Loaded<frmAzan>()->isVisible());
        EXPECT_EQ(played.size(), c.plays ? 1u : 0u);
        EXPECT_EQ(Sounding(), c.plays);
        EXPECT_TRUE(beeps.at.empty());
        // Without sound the pop-up announces alone and stays until it is stopped.
        Play(10000);
        EXPECT_EQ(appState().AthanPlaying, !c.plays);
        TearDown();
        SetUp();
    }
}

TEST_F(NotifierTest, AMissingRecordingLeavesThePopUpAloneWithoutAMessage) {
    std::filesystem::remove(ProgramFile("Athan/athan.mp3"));
    StartProgram();
    Notify(5);
    ASSERT_NE(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(Forms::Loaded<frmAzan>()->isVisible());
    EXPECT_EQ(played.size(), 1u);
    EXPECT_FALSE(Sounding());
    EXPECT_TRUE(appState().AthanPlaying);
    EXPECT_TRUE(messages.shown.empty());
    Forms::Loaded<frmAzan>()->Flash_FSCommand(QStringLiteral("IDC_FS_Stop"), QString());
    EXPECT_FALSE(appState().AthanPlaying);
}

TEST_F(NotifierTest, APopUpStoppedDuringTheWaitPlaysNothing) {
    StartProgram();
    QTimer::singleShot(0, [] { Forms::frmAzan().Flash_FSCommand(QStringLiteral("IDC_FS_Stop"), QString()); });
    Notify(2);
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(Sounding());
    EXPECT_FALSE(appState().AthanPlaying);
}

// A pop-up put away by its stop command is shown again without a new load: "Athan Now" after it must
// not show the earlier prayer's caption.
TEST_F(NotifierTest, AthanNowOnAPopUpThatWasPutAwayShowsNoCaption) {
    SettingsRecord settings = CairoSettings();
    settings.AthanType = 2;
    StartProgram(settings);
    Notify(3);
    frmAzan* popup = Forms::Loaded<frmAzan>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Caption(*popup), "It is time for Asr prayer");
    popup->Flash_FSCommand(QStringLiteral("IDC_FS_Stop"), QString());
    Notify(-1);
    EXPECT_EQ(Forms::Loaded<frmAzan>(), popup);
    EXPECT_EQ(Caption(*popup), "");
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(NotifierTest, TheMenusAndTheAthanButtonAnnounceThroughTheNotifier) {
    frmMain& main = StartProgram();
    main.mnuThanNow->trigger();
    ASSERT_EQ(notified, std::vector<int16_t>{-1});
    ASSERT_NE(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_EQ(Forms::Loaded<frmAzan>()->iCurTime, -1);
    Play(5000);
    DropUnloaded();

    TavorinMainForm& settings = Forms::TavorinMainForm();
    ASSERT_TRUE(settings.cmdAthan->isEnabled());
    settings.cmdAthan->click();
    ASSERT_NE(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_EQ(Forms::Loaded<frmAzan>()->iCurTime, 6);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].file, "athan.mp3");
}

// The alarm's beep is a tone of the program's own, played as the athan is, so that it is heard where the
// desktop's bell is muted.
TEST_F(NotifierTest, TheAlarmWithoutAnyActionSoundsTwentyTonesWaitsAndCloses) {
    StartProgram();
    const QDateTime start = clock.Now();
    struct Seen {
        bool loaded = false, visible = false, closeShown = false, cancelShown = true, barShown = true;
        QString title, first, second;
    } seen;
    QTimer::singleShot(0, [&] {
        fMessage* box = Forms::Loaded<fMessage>();
        if (!box) return;
        seen = {true, box->isVisible(), box->cmdAlarmClose->isVisible(), box->CmdCancel->isVisible(),
                box->Shape1->isVisible(), box->windowTitle(), box->lblmessage1->Text(), box->lblmessage2->Text()};
    });
    PlayInStepWithWaits();
    Notify(7);
    ASSERT_TRUE(seen.loaded);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.closeShown);
    EXPECT_FALSE(seen.cancelShown);
    EXPECT_FALSE(seen.barShown);
    EXPECT_EQ(seen.title, "Tavorin Prayer Time Software ");
    EXPECT_EQ(seen.second, "Alarm : 06:30 AM");

    ASSERT_EQ(alarmBeeps.size(), 20u);
    EXPECT_EQ(start.msecsTo(alarmBeeps.front()), 2000);
    for (size_t i = 1; i < alarmBeeps.size(); ++i) EXPECT_EQ(alarmBeeps[i - 1].msecsTo(alarmBeeps[i]), 3000) << i;
    // Each round's tone through the program's own sound output, whole; the desktop's bell is for a
    // program without a sound device.
    ASSERT_NE(AlarmOutput(), nullptr);
    EXPECT_EQ(AlarmOutput()->Heard(), AlarmTone().repeated(20));
    EXPECT_TRUE(beeps.at.empty());
    EXPECT_EQ(start.msecsTo(clock.Now()), 312080);  // 2 + 20 x 3 + 20 x 12.504 seconds
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(played.empty());
}

TEST_F(NotifierTest, TheAlarmEndsAtTheNextRoundWhenItsBoxIsClosed) {
    const struct {
        const char* how;
        std::function<void()> close;
        int16_t cancel;
    } cases[] = {
        {"Close button", [] { Forms::fMessage().cmdAlarmClose->click(); }, -1},
        {"window frame", [] { Forms::fMessage().close(); }, 0},
        {"Exit", [] { Forms::frmMain().mnuExit_Click(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        StartProgram();
        alarmBeeps.clear();
        const QDateTime start = clock.Now();
        // After the fifth beep, within its three seconds.
        QTimer during;
        during.setInterval(0);
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (alarmBeeps.size() != 5) return;
            during.stop();
            c.close();
        });
        during.start();
        Notify(7);
        EXPECT_EQ(alarmBeeps.size(), 5u);
        EXPECT_EQ(start.msecsTo(clock.Now()), 2000 + 5 * 3000);  // no waiting after the beeps
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
        EXPECT_EQ(appState().CancelRequested, c.cancel);
        TearDown();
        SetUp();
    }
}

// The message box serves other uses too: one that loads it after the alarm's box was closed keeps it.
TEST_F(NotifierTest, AnAlarmWhoseBoxWasClosedLeavesTheNextUseOfTheBoxAlone) {
    StartProgram();
    fMessage* next = nullptr;
    QTimer::singleShot(0, [&] {
        Forms::fMessage().close();
        next = &Forms::fMessage();
    });
    Notify(7);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Forms::Loaded<fMessage>(), next);
    EXPECT_TRUE(alarmBeeps.empty());
}

// An athan that sounds when the alarm rings keeps the sound to itself: no tone over it, and the alarm does
// not stop it. The rounds after its end sound their tones.
TEST_F(NotifierTest, AnAthanSoundingDuringTheAlarmIsNeitherStoppedNorSoundedOver) {
    StartProgram();
    Notify(2);
    ASSERT_TRUE(Sounding());
    // The athan plays to its end after the fifth round.
    QTimer fifth;
    fifth.setInterval(0);
    QObject::connect(&fifth, &QTimer::timeout, [&] {
        if (alarmBeeps.size() != 5) return;
        fifth.stop();
        Play(5000);
        PlayInStepWithWaits();
    });
    fifth.start();
    Notify(7);
    EXPECT_EQ(alarmBeeps.size(), 20u);
    EXPECT_EQ(Heard(), testing::RecordingBytes(testing::kOtherRecording));
    EXPECT_EQ(AlarmOutput()->Heard(), AlarmTone().repeated(15));
    EXPECT_FALSE(appState().AthanPlaying);
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(beeps.at.empty());
}

// A recalculation during the alarm (Set, a new year, the clock's commit after two days) leaves the alarm's
// box to the alarm: its text stays, and the rounds and waits go on to their end.
TEST_F(NotifierTest, ARecalculationDuringTheAlarmLeavesItRingingToItsEnd) {
    const QDateTime beforeMidnight(QDate(2026, 12, 31), QTime(23, 55, 0));
    const struct {
        const char* what;
        QDateTime startAt;  // of the program and its alarm
        std::function<void()> recalculate;
    } cases[] = {
        {"Set", {}, [] { Forms::TavorinMainForm().SettingsSet_Click(); }},
        {"new year", beforeMidnight,
         [this] {
             TickAt(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)));
             EXPECT_EQ(engineState().CalcYear, 2027);
         }},
        {"two-day commit", {},
         [this] {
             appHooks().SetSettings = ProgramAppHooks().SetSettings;
             TickAt(clock.Now().addDays(2));
             EXPECT_EQ(appState().LastRefreshDate, clock.Now().date());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord settings = CairoSettings();
        if (c.startAt.isValid()) {
            clock.Set(c.startAt);
            settings.AlarmTime = 287;  // 23:55
        }
        StartProgram(settings);
        alarmBeeps.clear();
        QString textAfter;
        QTimer during;
        during.setInterval(0);
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (alarmBeeps.size() != 5) return;
            during.stop();
            c.recalculate();
            const fMessage* box = Forms::Loaded<fMessage>();
            textAfter = box && box->isVisible() ? box->lblmessage2->Text() : QStringLiteral("<no box>");
        });
        during.start();
        PlayInStepWithWaits();
        Notify(7);
        EXPECT_TRUE(textAfter.startsWith(QStringLiteral("Alarm : "))) << textAfter.toStdString();
        EXPECT_EQ(alarmBeeps.size(), 20u);
        EXPECT_EQ(AlarmOutput()->Heard().size(), AlarmTone().size() * 20);
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
        EXPECT_TRUE(messages.shown.empty());
        TearDown();
        SetUp();
        clock.Set(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0)));
    }
}

// The clock's commit after two days just before the alarm: the alarm comes during the recalculation's
// notice, whose Cancel its user pressed. The alarm starts on a box of its own and rings all its rounds.
TEST_F(NotifierTest, TheAlarmDuringARecalculationsNoticeRingsOnABoxOfItsOwn) {
    StartProgram();
    appHooks().SetSettings = ProgramAppHooks().SetSettings;
    const QDateTime alarm(QDate(2026, 3, 12), QTime(6, 30));
    bool noticeUp = false;
    QTimer::singleShot(0, [&] {
        fMessage* notice = Forms::Loaded<fMessage>();
        noticeUp = notice && notice->isVisible() && notice->CmdCancel->isVisible();
        if (notice) notice->CmdCancel->click();
        TickAt(alarm.addMSecs(100));
    });
    TickAt(alarm.addMSecs(-500));
    EXPECT_TRUE(noticeUp);
    EXPECT_EQ(notified, std::vector<int16_t>{7});
    EXPECT_EQ(alarmBeeps.size(), 20u);
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace dunel
