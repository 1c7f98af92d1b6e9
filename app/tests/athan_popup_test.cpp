// The athan pop-up: its caption in every language, the slide from below the screen, the stop command
// of its movie, and its unload and deletion.
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <functional>

#include "app/athan_playback.h"
#include "app/tests/athan_fixture.h"

namespace dunel {
namespace {

using testing::AthanTest;
using testing::kOtherRecording;

class AthanPopupTest : public AthanTest {
protected:
    // Runs the slide's timer by hand until it stops; returns the steps that moved the window.
    static int SlideIn(frmAzan& popup) {
        int steps = 0;
        while (popup.Timer1->isActive() && steps < 10000) {
            const int before = popup.y();
            popup.Timer1_Timer();
            if (popup.y() != before) {
                EXPECT_EQ(before - popup.y(), 3);  // 40 twips
                ++steps;
            }
        }
        return steps;
    }
};

// Runs the event loop in its destructor, as a sound output may: deleted later, it runs the event loop
// in the middle of the pass that delivers the posted deletions.
class RunsEventsWhenDeleted : public QObject {
public:
    ~RunsEventsWhenDeleted() override { QCoreApplication::processEvents(); }
};

// Runs `step` while an event is being delivered, as the event loop runs the program's handlers.
void InAnEventHandler(std::function<void()> step) {
    class Handler : public QObject {
    public:
        std::function<void()> step;
        bool event(QEvent* event) override {
            if (event->type() != QEvent::User) return QObject::event(event);
            step();
            return true;
        }
    } handler;
    handler.step = std::move(step);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&handler, &event);
}

TEST_F(AthanPopupTest, TheCaptionComesFromTheAzanSectionOfTheCurrentLanguage) {
    StartProgram();
    const struct {
        const char* language;
        int16_t index;
        const char* caption;
    } cases[] = {
        {"English", 0, "It is time for Fajr prayer"},
        {"English", 5, "It is time for Isha prayer"},
        {"French", 2, "C'est l'heure de la prière du Dhuhr"},
        {"German", 3, "Es ist Zeit für das Asr-Gebet"},
        {"Spanish", 4, "Es la hora de la oración del Magrib"},
        {"Arabic", 0, "حان الآن موعد صلاة الفجر"},
        {"Arabic", 1, "حان الآن موعد الشروق"},
        {"English", 6, ""},       // the athan button: no key, the empty text
        {"English", -1, ""},      // no caption
        {"Klingon", 0, ""},       // no language file
        {"../Lang/English", 0, ""},  // a name that leaves the folder is not read
    };
    frmAzan& popup = Forms::frmAzan();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.index));
        dataState().LanguageName = "English";
        popup.iCurTime = 5;
        popup.SetAzanText();  // something for the case to replace
        dataState().LanguageName = c.language;
        popup.iCurTime = c.index;
        popup.SetAzanText();
        EXPECT_EQ(Caption(popup), QString::fromUtf8(c.caption));
    }
}

TEST_F(AthanPopupTest, ShowMeParksBelowTheScreenAndSlidesInUntilItStaysOnTop) {
    StartProgram();
    frmAzan& popup = Forms::frmAzan();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(appState().FlashPlayerWnd, popup.Flash->PlayerWindow());
    popup.ShowMe();
    EXPECT_TRUE(appState().AthanPlaying);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(popup.Timer1->isActive());
    EXPECT_FALSE(popup.Topmost());

    const QRect area = popup.screen()->availableGeometry();
    EXPECT_EQ(popup.size(), QSize(150, 139));
    EXPECT_EQ(popup.pos(), QPoint(area.right() + 1 - 150, popup.ParkedTop()));
    EXPECT_LT(popup.ParkedTop(), area.bottom());  // its top edge shows while it waits
    EXPECT_GT(popup.ParkedTop() + 100, area.bottom());

    EXPECT_GT(SlideIn(popup), 30);
    EXPECT_TRUE(popup.Topmost());
    EXPECT_TRUE(popup.isVisible());
    // At rest on the bottom of the work area, within one step.
    EXPECT_LE(popup.geometry().bottom(), area.bottom());
    EXPECT_GT(popup.geometry().bottom(), area.bottom() - 3);

    // A second announcement parks it again and slides it in anew.
    popup.ShowMe();
    EXPECT_EQ(popup.y(), popup.ParkedTop());
    EXPECT_TRUE(popup.Timer1->isActive());
}

TEST_F(AthanPopupTest, OnlyTheExactStopCommandPutsThePopUpAwayAndStopsTheSound) {
    StartProgram();
    frmAzan& popup = Forms::frmAzan();
    popup.ShowMe();
    SlideIn(popup);
    popup.ShowMe();  // sliding again
    PlayOrResume(RecordingPath(kOtherRecording));
    for (const char* command : {"idc_fs_stop", "IDC_FS_STOP", "IDC_FS_Stop ", "", "Stop", "fscommand"}) {
        popup.Flash_FSCommand(QString::fromLatin1(command), QString());
        EXPECT_TRUE(appState().AthanPlaying) << command;
        EXPECT_TRUE(popup.isVisible()) << command;
        EXPECT_TRUE(popup.Timer1->isActive()) << command;
        EXPECT_TRUE(Sounding()) << command;
    }
    SlideIn(popup);
    ASSERT_TRUE(popup.Topmost());

    // The movie's own stop button sends the command.
    ASSERT_TRUE(QMetaObject::invokeMethod(popup.Flash->Root(), "stop"));
    EXPECT_FALSE(appState().AthanPlaying);
    EXPECT_FALSE(popup.Timer1->isActive());
    EXPECT_FALSE(popup.Topmost());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_LE(popup.geometry().bottom(), 0);  // above the screen
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(Forms::Loaded<frmAzan>(), &popup);  // still loaded: the next announcement reuses it

    popup.ShowMe();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.y(), popup.ParkedTop());
    EXPECT_TRUE(appState().AthanPlaying);
}

TEST_F(AthanPopupTest, ItsSoundButtonsPlayTheTwoFilesAndItsUnloadStopsThem) {
    StartProgram();
    frmAzan& popup = Forms::frmAzan();
    popup.Fagr_Athan_Sound_Click();
    popup.Athan_Sound_Click();
    EXPECT_TRUE(Sounding());
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].file, "fagr_athan.mp3");
    EXPECT_EQ(played[1].file, "athan.mp3");
    Forms::Unload<frmAzan>();
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(stopSoundCalls, 1);
}

// The athan's end puts its sound output away for later deletion and then unloads the pop-up. An output
// that ran the event loop as it went pushed the pop-up's deletion past the end of UnloadAll's pass:
// the pop-up, with its movie's scene, outlived the program.
TEST_F(AthanPopupTest, UnloadAllDestroysThePopUpThatTheAthansEndUnloaded) {
    StartProgram();
    Forms::TavorinMainForm().sub04F9(2);
    const QPointer<frmAzan> popup = Forms::Loaded<frmAzan>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Sounding());
    InAnEventHandler([this] {
        (new RunsEventsWhenDeleted)->deleteLater();
        Play(5000);
    });
    ASSERT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_FALSE(popup.isNull());  // its deletion waits for the event loop

    Forms::UnloadAll();
    EXPECT_TRUE(popup.isNull());
}

TEST_F(AthanPopupTest, WithoutItsMovieThePopUpStillAnnouncesAndTheAthanPlays) {
    std::filesystem::remove(ProgramFile("Azan.qml"));
    StartProgram();
    Forms::TavorinMainForm().sub04F9(2);
    frmAzan* popup = Forms::Loaded<frmAzan>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Flash->Root(), nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(Sounding());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace dunel
