/*
 * Tests four services against real Qt widgets and temporary folders: the autostart desktop entry,
 * which is written, overwritten and removed; the help window, which maps context ids to page
 * anchors; the connection status text, built from a faked connection state; and the resizer, which
 * rescales recorded child controls when their window changes size. The help test calls InitHelp,
 * then ShowHelpContext and HelpBrowser, then QuitHelp, and starts again with InitHelp for a second
 * folder. The resizer tests prepare a window before resizing its controls.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>
#include <QWidget>
#include <filesystem>

#include "data/cls_resizer.h"
#include "data/connection_status.h"
#include "data/help.h"
#include "data/startup_shortcut.h"
#include "platform/connection_state.h"
#include "platform/message_service.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;
using namespace connection_flags;

// Reads a whole file as text. A file that cannot be opened gives an empty string, so the find
// checks that follow fail instead of stopping the test.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StartupShortcut, DesktopEntryCreatedOverwrittenAndRemoved) {
    TempFolder home;
    const std::string autostart = home.Path() + "config/autostart";
    RecordingMessageService messages;
    RemoveStartupShortcut(autostart);  // none there: nothing happens, nothing is shown
    EXPECT_TRUE(messages.shown.empty());

    // Both creations must succeed, and the text read below is what the second one wrote.
    ASSERT_TRUE(CreateStartupShortcut(autostart, "/opt/dunel/dunel"));
    ASSERT_TRUE(CreateStartupShortcut(autostart, "/opt/dunel/dunel"));  // overwrites
    const std::string text = ReadText(autostart + "/DUNEL.desktop");
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"/opt/dunel/dunel\"\n"), std::string::npos);

    RemoveStartupShortcut(autostart);
    EXPECT_FALSE(std::filesystem::exists(autostart + "/DUNEL.desktop"));
    // Neither removal showed a message through the recording service: not the one of a missing
    // entry, nor the one of a real entry.
    EXPECT_TRUE(messages.shown.empty());
}

TEST(StartupShortcut, ExecLineKeepsOddPathsInOneArgument) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/home/a b/dunel", R"(Exec="/home/a b/dunel")"},
        {"/x/$(rm -rf ~)/dunel", R"(Exec="/x/\\$(rm -rf ~)/dunel")"},
        {"/x/`id`\"q\"/d", R"(Exec="/x/\\`id\\`\\"q\\"/d")"},
        {"/x/50%/d", R"(Exec="/x/50%%/d")"},
        {"/x/back\\slash", R"(Exec="/x/back\\\\slash")"},
    };
    // In the expected text, each $, backtick, double quote and backslash is preceded by two
    // backslashes, and % is doubled. This keeps the whole path one quoted argument of Exec.
    for (const auto& c : cases) EXPECT_NE(DesktopEntryText(c.path).find(std::string(c.exec) + "\n"), std::string::npos) << c.path;
    TempFolder home;
    // A newline cannot be kept inside the one-line Exec entry, so creation is refused.
    EXPECT_FALSE(CreateStartupShortcut(home.Path(), "/x/line\nbreak"));
}

TEST(StartupShortcut, FolderFollowsXdgConfigHome) {
    // The test runner points XDG_CONFIG_HOME at the test's own folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The folder is compared only when XDG_CONFIG_HOME is absolute. Otherwise the test still
    // creates and removes the entry in whatever folder AutostartFolder gives.
    if (config && config[0] == '/') {
        EXPECT_EQ(AutostartFolder(), std::string(config) + "/autostart");
    }
    ASSERT_TRUE(CreateStartupShortcut());
    EXPECT_TRUE(std::filesystem::exists(AutostartFolder() + "/DUNEL.desktop"));
    RemoveStartupShortcut();
    EXPECT_FALSE(std::filesystem::exists(AutostartFolder() + "/DUNEL.desktop"));
}

TEST(Help, ContextsOpenTheirTopics) {
    const struct {
        int id;
        const char* topic;
    } cases[] = {
        {9999, "index.html#context-9999"},       {10009, "settings.html#context-10009"},
        {10019, "qibla.html#context-10019"},     {10099, "dates.html#context-10099"},
        {1000, "settings.html#context-1000"},    {4200, "settings.html#context-4200"},
        {5200, "settings.html#context-5200"},    {4100, "index.html#context-9999"},
        {0, "index.html#context-9999"},          {-1, "index.html#context-9999"},
    };
    // Ids with no topic of their own, here 4100, 0 and -1, fall back to the index page's 9999
    // anchor.
    for (const auto& c : cases) EXPECT_EQ(HelpTopic(c.id), c.topic) << c.id;
}

TEST(Help, ShippedPagesHoldEveryAnchorAndTheWindowOpensAndCloses) {
    QWidget owner;
    InitHelp(&owner, DUNEL_PROGRAM_DIR "/help");
    // For each id the window must be visible, and its source must split at '#' into the page file
    // and anchor that HelpTopic gives. The shipped page must also hold an element named
    // context-<id>.
    for (int id : {9999, 10009, 10019, 10099, 1000, 1200, 2000, 2200, 3000, 3200, 4000, 4200, 5000, 5200}) {
        ShowHelpContext(id);
        QTextBrowser* browser = HelpBrowser();
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->window()->isVisible());
        const QString topic = HelpTopic(id);
        EXPECT_EQ(browser->source().fileName(), topic.section(u'#', 0, 0)) << id;
        EXPECT_EQ(browser->source().fragment(), topic.section(u'#', 1)) << id;
        const std::string page = ReadText(DUNEL_PROGRAM_DIR "/help/" + topic.section(u'#', 0, 0).toStdString());
        EXPECT_NE(page.find("name=\"context-" + std::to_string(id) + "\""), std::string::npos) << id;
    }
    QuitHelp();
    EXPECT_EQ(HelpBrowser(), nullptr);
    QuitHelp();  // twice is harmless

    TempFolder empty;
    // A help folder with no pages still opens the window, showing a message in place of the page.
    InitHelp(&owner, empty.Path());
    ShowHelpContext(10009);
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_TRUE(HelpBrowser()->toPlainText().contains("cannot be found"));
    QuitHelp();
}

TEST(ConnectionStatus, QueriesAndTextToTheLetter) {
    const struct {
        ConnectedState state;
        const char* text;
    } cases[] = {
        {{false, kOffline}, "No internet connection."},
        {{false, kLan | kConfigured}, "No internet connection."},
        {{true, kLan}, "Connect via a LAN.."},
        {{true, kLan | kProxy | kConfigured}, "Network connection configured.\r\nConnect via a LAN., and uses a proxy server."},
        {{true, kModem | kRasInstalled}, ".Connect via a Modem.Remote Access Services are installed."},
        {{true, kModem | kModemBusy | kOffline}, ".Connect via a Modem.Connection offline.Modem is busy with a non-Internet connection."},
    };
    for (const auto& c : cases) {
        // Each case builds a fake from its state. Every query must agree with that state's
        // connected flag or its own bit, and the text is compared exactly, punctuation included.
        FakeConnectionState fake(c.state);
        EXPECT_EQ(GetConnectionStatusText(), c.text);
        EXPECT_EQ(IsOnline(), c.state.connected);
        EXPECT_EQ(IsLanConnection(), (c.state.flags & kLan) != 0);
        EXPECT_EQ(IsModemConnection(), (c.state.flags & kModem) != 0);
        EXPECT_EQ(IsProxyConnection(), (c.state.flags & kProxy) != 0);
        EXPECT_EQ(IsRasInstalled(), (c.state.flags & kRasInstalled) != 0);
    }
}

TEST(ClsResizer, KeepsProportionsOfControlsWithATabIndex) {
    QWidget window;
    window.resize(400, 200);
    auto button = new QPushButton(&window);
    button->setObjectName("cmdOK");
    button->setGeometry(100, 50, 80, 20);
    auto label = new QLabel(&window);
    label->setObjectName("Label1");
    label->setGeometry(0, 100, 200, 40);
    auto picture = new QLabel(&window);
    picture->setObjectName("Image1");
    picture->setPixmap(QPixmap(8, 8));
    picture->setGeometry(10, 10, 8, 8);
    auto ignored = new QPushButton(&window);
    ignored->setObjectName("cmdIgnored");
    ignored->setGeometry(300, 150, 40, 20);
    auto timer = new QTimer(&window);
    timer->setObjectName("Timer1");

    clsResizer resizer;
    resizer.AddControlToIgnore(ignored);
    // Only the button and Label1 are recorded. cmdIgnored was excluded before PrepareClass, the
    // pixmap label has no tab index, and the timer is not a widget.
    resizer.PrepareClass(&window);
    EXPECT_EQ(resizer.RecordedCount(), 2);
    window.resize(800, 100);
    // Width doubles and height halves. So the button's (100, 50, 80, 20) becomes (200, 25, 160,
    // 10), and the label's (0, 100, 200, 40) becomes (0, 50, 400, 20).
    resizer.ResizeControls();
    EXPECT_EQ(button->geometry(), QRect(200, 25, 160, 10));
    EXPECT_EQ(label->geometry(), QRect(0, 50, 400, 20));
    EXPECT_EQ(picture->geometry(), QRect(10, 10, 8, 8));  // no tab index: not moved
    EXPECT_EQ(ignored->geometry(), QRect(300, 150, 40, 20));
}

TEST(ClsResizer, NothingToRecord) {
    QWidget empty;
    clsResizer resizer;
    // An empty window records nothing. Resizing with nothing recorded, or after preparing a null
    // window, must run without error.
    resizer.PrepareClass(&empty);
    EXPECT_EQ(resizer.RecordedCount(), 0);
    resizer.ResizeControls();
    resizer.PrepareClass(nullptr);
    resizer.ResizeControls();

    // A control inside a container of no size is left where it is.
    QWidget window;
    window.resize(100, 100);
    auto frame = new QGroupBox(&window);
    frame->setObjectName("Frame1");
    frame->setGeometry(0, 0, 0, 0);
    auto inner = new QPushButton(frame);
    inner->setObjectName("cmdInner");
    inner->setGeometry(5, 5, 10, 10);
    // The same resizer is prepared again for a new window. With the frame at zero size, the inner
    // button has no proportions within it, so doubling the window leaves it at (5, 5, 10, 10).
    resizer.PrepareClass(&window);
    window.resize(200, 200);
    resizer.ResizeControls();
    EXPECT_EQ(inner->geometry(), QRect(5, 5, 10, 10));
}

}  // namespace
}  // namespace dunel
