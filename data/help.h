// The program's help: HTML pages in the program folder's "help" folder, shown at numbered topics in a
// help window of our own. Each topic is an anchor "context-<id>" of one page.
#pragma once

#include <QString>
#include <string>

class QWidget;
class QTextBrowser;

namespace dunel {

// Topics in use: the index (9999), the settings (10009), the Qibla (10019) and the date conversion
// (10099). The settings window's own topics, language x 1000 and language x 1000 + 200 for the
// languages 1 to 6, open the settings page too; any other id opens the index.
inline constexpr int kHelpIndexContext = 9999;
inline constexpr int kSettingsHelpContext = 10009;
inline constexpr int kQiblaHelpContext = 10019;
inline constexpr int kDateConversionHelpContext = 10099;

// Keeps the owner of the help window and sets the help folder (default: "help" in the program folder).
void InitHelp(QWidget* owner);
void InitHelp(QWidget* owner, const std::string& helpFolder);
// Closes the help window when it is open.
void QuitHelp();
// Opens the help window at the topic; missing pages show a line that says so.
void ShowHelpContext(int contextId);

// The page and anchor of a topic, e.g. "settings.html#context-10009".
QString HelpTopic(int contextId);
// The open help window's browser, or nullptr (for tests and for the window's own checks).
QTextBrowser* HelpBrowser();

}  // namespace dunel
