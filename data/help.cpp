/*
 * Runs a single help window for the process. InitHelp records the owner and folder.
 * ShowHelpContext builds the window on first use, maps the topic id to a page and anchor, and
 * loads that page or an error line. The window deletes itself on close; its QPointer fields then
 * turn null, so the next call builds a new one. QuitHelp clears those pointers before it hides the
 * window and schedules its deletion.
 */
#include "data/help.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "data/file_helpers.h"

namespace dunel {

namespace {

struct HelpState {
    // QPointer fields become null when their widget is destroyed, which is how a closed window is
    // noticed.
    QPointer<QWidget> owner;
    QString folder;
    QPointer<QWidget> window;
    QPointer<QTextBrowser> browser;
};

HelpState& helpState() {
    static HelpState state;
    return state;
}

bool IsSettingsWindowContext(int id) {
    // Matches 1000, 1200, 2000, 2200 and so on, up to 6000 and 6200.
    for (int language = 1; language <= 6; ++language)
        if (id == language * 1000 || id == language * 1000 + 200) return true;
    return false;
}

QString PageOf(int id) {
    switch (id) {
        case kSettingsHelpContext: return QStringLiteral("settings.html");
        case kQiblaHelpContext: return QStringLiteral("qibla.html");
        case kDateConversionHelpContext: return QStringLiteral("dates.html");
        default: break;
    }
    return IsSettingsWindowContext(id) ? QStringLiteral("settings.html") : QStringLiteral("index.html");
}

bool IsKnownContext(int id) {
    return id == kHelpIndexContext || id == kSettingsHelpContext || id == kQiblaHelpContext ||
           id == kDateConversionHelpContext || IsSettingsWindowContext(id);
}

void OpenWindow(HelpState& state) {
    // A live window is reused; only after it has been destroyed is a new one built.
    if (state.window) return;
    auto window = new QWidget(state.owner, Qt::Window);
    window->setObjectName(QStringLiteral("frmHelp"));
    window->setWindowTitle(QStringLiteral("Dunel Help"));
    // With delete-on-close, a user closing the window destroys both window and browser, and the
    // QPointers in state go null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setLayoutDirection(Qt::LeftToRight);  // the pages are written in English
    auto layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto browser = new QTextBrowser(window);
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser);
    window->resize(640, 520);
    state.window = window;
    state.browser = browser;
}

}  // namespace

void InitHelp(QWidget* owner, const std::string& helpFolder) {
    HelpState& state = helpState();
    state.owner = owner;
    state.folder = QString::fromStdString(helpFolder);
}

void InitHelp(QWidget* owner) { InitHelp(owner, GetFullPath("help")); }

void QuitHelp() {
    HelpState& state = helpState();
    if (!state.window) return;
    QWidget* window = state.window;
    // Pointers are cleared first, so nothing reaches the window while its deletion is pending.
    state.window = nullptr;
    state.browser = nullptr;
    window->hide();
    window->deleteLater();
}

QString HelpTopic(int contextId) {
    const QString page = PageOf(contextId);
    // Unknown ids fall back to the index anchor as well as the index page: 42 gives
    // "index.html#context-9999", while 2200 gives "settings.html#context-2200".
    const int anchor = IsKnownContext(contextId) ? contextId : kHelpIndexContext;
    return page + QStringLiteral("#context-%1").arg(anchor);
}

void ShowHelpContext(int contextId) {
    HelpState& state = helpState();
    OpenWindow(state);
    const QString topic = HelpTopic(contextId);
    // Only the page part is looked up on disk; the anchor is set separately as the URL fragment.
    const QString page = topic.section(u'#', 0, 0);
    const QString file = QDir(state.folder).filePath(page);
    if (QFileInfo(file).isFile()) {
        // The help folder as search path lets relative references inside the page resolve against
        // it.
        state.browser->setSearchPaths({state.folder});
        QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        url.setFragment(topic.section(u'#', 1));
        state.browser->setSource(url);
    } else {
        // The path is HTML-escaped because it is inserted into markup.
        state.browser->setHtml(QStringLiteral("<p>The help page %1 cannot be found. The program folder may be "
                                              "incomplete; reinstalling the program brings it back.</p>")
                                   .arg(file.toHtmlEscaped()));
    }
    state.window->show();
    state.window->raise();
    state.window->activateWindow();
}

QTextBrowser* HelpBrowser() { return helpState().browser; }

}  // namespace dunel
