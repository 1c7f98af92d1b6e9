/*
 * Tests the services behind file dialogs, message boxes, the clock and the connection state. Each
 * is reached through an accessor (FileDialogs, Clock, ConnectionState). A scoped
 * ScriptedFileDialogs, FakeClock or FakeConnectionState replaces what the accessor returns while
 * it lives, and puts the previous one back when it goes. Message boxes are shown for real and
 * inspected while they are modal.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/clock_service.h"
#include "platform/connection_state.h"
#include "platform/file_dialog.h"
#include "platform/qt_message_box.h"
#include "tests/support/while_modal_shown.h"

namespace dunel {
namespace {

// Each description|pattern pair becomes one Qt filter, with ';' between patterns turned into
// spaces. The patterns are added in brackets unless the description already holds them. An empty
// description is replaced by the patterns. A lone description, empty patterns or an empty string
// give nothing, and a trailing '|' is ignored.
TEST(FileDialogs, FiltersConvertToQtForm) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Text Files (*.txt)|*.txt|RichText Files (*.doc)|*.doc|All Files (*.*)|*.*|HTML Files|*.html",
         {"Text Files (*.txt)", "RichText Files (*.doc)", "All Files (*.*)", "HTML Files (*.html)"}},
        {"MPEG files (*.mp3;*.mp2)|*.mp3;*.mp2|", {"MPEG files (*.mp3;*.mp2)"}},
        {"All upported formats (*.*)|*.wav;*.mp3|", {"All upported formats (*.*) (*.wav *.mp3)"}},
        {"|*.ogg", {"*.ogg (*.ogg)"}},
        {"Lonely description", {}},
        {"Empty patterns||", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertDialogFilter(c.filter), c.expected) << c.filter;
}

TEST(FileDialogs, ScriptedDialogsAnswerAndRestore) {
    FileDialogService* before = &FileDialogs();
    {
        // The scripted dialogs are installed while this block runs. Every request is recorded, and
        // the same answer is returned for both open and save.
        ScriptedFileDialogs dialogs;
        dialogs.answer = "/tmp/out.txt";
        FileDialogRequest request;
        request.title = "Save As";
        EXPECT_EQ(FileDialogs().GetSaveFileName(request), "/tmp/out.txt");
        dialogs.answer.clear();
        EXPECT_EQ(FileDialogs().GetOpenFileName(request), "");
        EXPECT_EQ(dialogs.requests.size(), 2);
    }
    // Leaving the block restored the service that was in place before.
    EXPECT_EQ(&FileDialogs(), before);
}

// The frame's title bar shows the title beside the window's icon and buttons (about four lines of the
// title's font high, together): a box narrower than that has its title cut ("Inpu… rror").
TEST(MessageBoxes, AreWideEnoughForTheirTitleInTheFramesTitleBar) {
    const struct {
        const char* title;
        const char* text;
        MessageIcon icon;
    } cases[] = {
        {"Input Error", "Latitude range is 0 to 90", MessageIcon::None},
        {"خطأ في الإدخال", "الدقائق من 0 إلى 59", MessageIcon::None},
        {"Form field is empty!", "OK", MessageIcon::Exclamation},
        {"Erreur de saisie", "Erreur", MessageIcon::Critical},
    };
    QtMessageBoxService boxes;
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        // The width is measured with the bold font Qt keeps for the QMdiSubWindowTitleBar class.
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const int needed = metrics.horizontalAdvance(title) + 4 * metrics.height();
        // WhileModalShown runs the first lambda and gives the open modal dialog to the second. It
        // returns whether a dialog appeared at all.
        const bool shown = testing::WhileModalShown([&] { boxes.Show(Message{c.text, c.title, c.icon}); }, [&](QDialog& box) {
            EXPECT_EQ(box.windowTitle(), title);
            EXPECT_GE(box.width(), needed) << c.title;
        });
        EXPECT_TRUE(shown) << c.title;
    }
}

TEST(ClockService, FakeWaitsPassAtOnceAndRunPendingEvents) {
    FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    bool ran = false;
    // A zero-delay timer runs only when events are processed, so ran proves the wait pumped the
    // event loop.
    QTimer::singleShot(0, [&] { ran = true; });
    clock.WaitOnEventLoop(312000);
    EXPECT_TRUE(ran);
    // 312000 ms is 5 min 12 s, so midnight becomes 00:05:12.
    EXPECT_EQ(clock.Now(), QDateTime(QDate(2026, 1, 1), QTime(0, 5, 12)));
    // A negative wait adds no time, but it is still counted, so Waits reaches 2 while WaitedMs
    // stays at 312000.
    clock.WaitOnEventLoop(-5);
    EXPECT_EQ(clock.WaitedMs(), 312000);
    EXPECT_EQ(clock.Waits(), 2);
}

// The face's settling sleep at start-up: the fake clock moves on at once, through the service, and no
// event runs inside a sleep.
TEST(ClockService, FakeSleepMovesTheTimeWithoutRunningEvents) {
    FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Clock().SleepThread(1500);
    Clock().SleepThread(-5);
    EXPECT_FALSE(ran);
    // 1500 ms moves midnight to 00:00:01.500. The negative sleep adds nothing, and sleeps are not
    // counted as waits.
    EXPECT_EQ(clock.Now(), QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1, 500)));
    EXPECT_EQ(clock.Waits(), 0);
    // The timer was still pending, so the sleeps did not process events; it runs only now.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(ConnectionState, FakeStateIsInstalledWhileItLives) {
    const ConnectionStateService* before = &ConnectionState();
    {
        FakeConnectionState fake({true, connection_flags::kLan});
        EXPECT_EQ(ConnectionState().Query().flags, connection_flags::kLan);
    }
    EXPECT_EQ(&ConnectionState(), before);
    // On the real machine the same rule holds: connected exactly when kOffline is absent.
    const ConnectedState machine = ConnectionState().Query();  // whatever this machine has, consistently
    EXPECT_EQ(machine.connected, (machine.flags & connection_flags::kOffline) == 0);
}

}  // namespace
}  // namespace dunel
