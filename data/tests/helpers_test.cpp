/*
 * Tests the small file, window, text and timing helpers, each against a table of cases or a
 * scripted platform service. The file tests build their own folders with TempFolder. RemoveFile
 * and ShowSaveAsDialog are checked through RecordingMessageService and ScriptedFileDialogs, which
 * capture what the helper shows or asks for. PauseFor runs once on the real clock and once under
 * FakeClock, whose waits move only the fake time.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <limits>

#include "data/file_helpers.h"
#include "data/window_helpers.h"
#include "platform/clock_service.h"
#include "platform/file_dialog.h"
#include "platform/message_service.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

TEST(GetFullPath, OneSeparatorBetweenFolderAndName) {
    TempFolder folder;
    folder.Write("Athan/athan.mp3", {1});
    const std::string base = folder.Path();                          // ends with "/"
    // Dropping the trailing slash gives the same folder without it, so both forms must yield
    // exactly one separator before the name.
    const std::string bare = base.substr(0, base.size() - 1);
    const struct {
        std::string folder;
        const char* name;
        std::string expected;
    } cases[] = {
        {bare, "Dat\\update.txt", base + "Dat/update.txt"},
        {base, "Dat\\update.txt", base + "Dat/update.txt"},
        {"/", "DUNEL.exe", "/DUNEL.exe"},                            // a folder at the root
        {bare, "athan\\ATHAN.mp3", base + "Athan/athan.mp3"},        // letter case found on disk
    };
    // Every name uses backslashes, which come back as slashes; the last case resolves
    // "athan\\ATHAN.mp3" to the letter case written on disk, "Athan/athan.mp3".
    for (const auto& c : cases) EXPECT_EQ(GetFullPath(c.folder, c.name), c.expected) << c.folder << c.name;
    // With only a name, the folder is ProgramPath().
    EXPECT_EQ(GetFullPath("x"), ProgramPath() + "/x");
}

TEST(FileExists, PlainVisibleFilesOnly) {
    TempFolder folder;
    folder.Write("Dat/AI.DAT", {1});
    folder.Write("Dat/.hidden", {1});
    std::filesystem::create_directories(folder / "Athan");
    // link.dat leads to a real file, so it counts as existing; folders, dotfiles, wildcards, the
    // empty path and a device do not.
    std::filesystem::create_symlink(folder / "Dat/AI.DAT", folder / "link.dat");
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {folder.Path() + "Dat/AI.DAT", true},
        {folder.Path() + "Dat\\ai.dat", true},  // the path rule
        {folder.Path() + "link.dat", true},
        {folder.Path() + "Athan", false},       // a folder
        {folder.Path() + "Dat/.hidden", false},
        {folder.Path() + "Dat/missing", false},
        {folder.Path() + "Dat/*", false},       // no wildcards
        {"", false},
        {"/dev/null", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST(RemoveFile, DeletesOrSaysWhyNot) {
    TempFolder folder;
    folder.Write("Dat/update.txt", {1});
    std::filesystem::create_directories(folder / "folder");
    // messages collects what RemoveFile shows while it lives; a successful delete must show
    // nothing.
    RecordingMessageService messages;
    RemoveFile(folder.Path() + "Dat/update.txt");
    EXPECT_FALSE(std::filesystem::exists(folder / "Dat/update.txt"));
    EXPECT_TRUE(messages.shown.empty());

    // The file is already gone and a folder is not deleted, so each call must show exactly one
    // message and leave the folder in place.
    const std::string cannot[] = {folder.Path() + "Dat/update.txt", folder.Path() + "folder"};
    for (const std::string& path : cannot) {
        messages.shown.clear();
        RemoveFile(path);
        ASSERT_EQ(messages.shown.size(), 1u) << path;
        // The text ends in CRLF, the title is empty and only an OK button is offered.
        EXPECT_EQ(messages.shown[0].text, "Error deleteing file: " + path + "\r\n");
        EXPECT_EQ(messages.shown[0].title, "");
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder"));
}

TEST(CenterPadText, ExactWidth) {
    const struct {
        const char* text;
        int width;
        const char* expected;
    } cases[] = {
        {"ab", 5, " ab  "},  // the odd blank goes to the right
        {"ab", 6, "  ab  "},
        {"Day", 6, " Day  "},
        {"exact", 5, "exact"},
        {"longer text", 6, "longer"},
        {"", 3, "   "},
        {"x", 0, ""},
        {"x", -4, ""},
    };
    // Padding fills to exactly width: "ab" in 5 splits its three blanks 1 left and 2 right, a
    // longer text is cut to its first width characters, and zero or negative widths give an empty
    // string.
    for (const auto& c : cases)
        EXPECT_EQ(CenterPadText(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected)) << c.text << c.width;
    // The Arabic word counts as three characters, so a width of 7 leaves two blanks on each side.
    EXPECT_EQ(CenterPadText(QStringLiteral("فجر"), 7), QStringLiteral("  فجر  "));
}

TEST(CenterForm, MiddleOfTheScreenSizeKept) {
    QWidget window;
    window.resize(300, 200);
    window.move(5, 5);
    window.show();
    // Sizes are compared by frame geometry, the window with its frame, before and after centering.
    const QSize size = window.frameGeometry().size();
    CenterForm(&window);
    const QRect screen = window.screen()->geometry();
    EXPECT_EQ(window.frameGeometry().size(), size);
    // The expected corner uses integer halves of the spare room, e.g. a 1920-pixel screen and a
    // 302-pixel frame give x = (1920 - 302) / 2 = 809.
    EXPECT_EQ(window.frameGeometry().topLeft(),
              QPoint(screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2));
    // A null window must be accepted without a crash.
    CenterForm(nullptr);
}

TEST(PauseFor, RunsTheEventLoopWhileTheRealClockPasses) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer watch;
    watch.start();
    // PauseFor takes its length in days, so 0.2/86400 is 200 ms; the 195 ms bound leaves timer
    // slack, and the 10 ms timer must tick at least 3 times meanwhile.
    PauseFor(0.2 / 86400);
    EXPECT_GE(watch.elapsed(), 195);
    EXPECT_GE(ticks, 3);  // timers fire inside the wait

    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    watch.restart();
    // A zero-length pause still handles pending events once, so the zero-delay single shot runs,
    // and the call returns well under 100 ms.
    PauseFor(0);  // one turn of the loop
    EXPECT_TRUE(ran);
    EXPECT_LT(watch.elapsed(), 100);
    // Negative, NaN and minus-infinity lengths must return without hanging.
    for (double odd : {-1.0, std::nan(""), -std::numeric_limits<double>::infinity()}) PauseFor(odd);
}

TEST(PauseFor, FakeClockWaitsTakeNoRealTime) {
    // While clock lives, PauseFor waits on fake time starting at 04:00.
    FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(4, 0)));
    QElapsedTimer watch;
    watch.start();
    for (int i = 0; i < 20; ++i) PauseFor(12.504 / 86400);  // the alarm's longest run
    EXPECT_LT(watch.elapsed(), 1000);
    // 20 waits of 12.504 s make 250.08 s, so the clock reads 04:04:10.080 although real time
    // stayed under a second.
    EXPECT_EQ(clock.Now(), QDateTime(QDate(2026, 6, 1), QTime(4, 4, 10, 80)));
    EXPECT_EQ(clock.Waits(), 20);

    // A handler that moves the clock inside the wait shortens it; one that sets it back does not
    // lengthen it.
    QTimer::singleShot(0, [&] { clock.AdvanceMs(2000); });
    PauseFor(3.0 / 86400);
    // The handler's 2000 ms fall inside the 3000 ms asked for, so the total grows by 3000 ms, not
    // 5000.
    EXPECT_EQ(clock.WaitedMs(), 20 * 12504 + 3000);
    QTimer::singleShot(0, [&] { clock.AdvanceMs(-3600 * 1000); });
    const int waits = clock.Waits();
    PauseFor(3.0 / 86400);
    // Setting the clock back an hour mid-wait ends the pause after two fake waits, so the lost
    // hour is not waited again.
    EXPECT_EQ(clock.Waits(), waits + 2);
}

TEST(ShowSaveAsDialog, TheExportsFiltersAndCancel) {
    ScriptedFileDialogs dialogs;
    // With no answer scripted the dialog returns an empty path, the cancel result.
    EXPECT_EQ(ShowSaveAsDialog(), "");  // the user cancels
    dialogs.answer = "/home/user/times.txt";
    EXPECT_EQ(ShowSaveAsDialog(), "/home/user/times.txt");
    ASSERT_EQ(dialogs.requests.size(), 2);
    const FileDialogRequest& request = dialogs.requests[0];
    // The first request carries the default extension, the overwrite prompt and the four filters
    // in their order, converted from the dialog's filter string.
    EXPECT_EQ(request.defaultExtension, ".txt");
    EXPECT_TRUE(request.promptOverwrite);
    EXPECT_EQ(ConvertDialogFilter(request.filter),
              QStringList({"Text Files (*.txt)", "RichText Files (*.doc)", "All Files (*.*)", "HTML Files (*.html)"}));
}

}  // namespace
}  // namespace dunel
