/*
 * Carries out the main window's desktop requests through one replaceable DesktopActions object:
 * Desktop() returns the installed one, or a built-in real one when none is installed.
 * RecordingDesktopActions installs itself when it is constructed and puts back the one it found
 * when it is destroyed, so recorders nest and must end in the reverse order of their creation.
 */
#include "app/desktop_actions.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace dunel {

namespace {

DesktopActions realDesktop;
// Null means the real desktop is in use.
DesktopActions* currentDesktop = nullptr;

}  // namespace

bool DesktopActions::StartWindowMove(QWidget* window) {
    // A null window, or one without a native window yet, gives false.
    QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->startSystemMove();
}

const std::vector<DesktopCommand>& DateTimeSettingsTools() {
    static const std::vector<DesktopCommand> tools = {
        {"gnome-control-center", {"datetime"}},
        {"budgie-control-center", {"datetime"}},
        {"unity-control-center", {"datetime"}},
        {"cinnamon-settings", {"calendar"}},
        {"systemsettings", {"kcm_clock"}},
        {"kcmshell6", {"kcm_clock"}},
        {"kcmshell5", {"clock"}},
        {"mate-time-admin", {}},
        {"time-admin", {}},
        {"lxqt-admin-time", {}},
    };
    return tools;
}

std::optional<DesktopCommand> FindDateTimeSettingsTool() { return FindInstalledTool(DateTimeSettingsTools()); }

std::optional<DesktopCommand> FindInstalledTool(const std::vector<DesktopCommand>& tools) {
    for (const DesktopCommand& tool : tools) {
        // Tools are tried in list order, so the first one found on PATH wins, and its full path
        // replaces the bare name.
        const QString path = QStandardPaths::findExecutable(tool.program);
        if (!path.isEmpty()) return DesktopCommand{path, tool.arguments};
    }
    return std::nullopt;
}

bool DesktopActions::OpenDateTimeSettings() {
    const auto tool = FindDateTimeSettingsTool();
    // This is false both when no tool is installed and when the found one fails to start.
    return tool && QProcess::startDetached(tool->program, tool->arguments);
}

bool DesktopActions::Open(const QString& target) {
    // fromUserInput also accepts text without a scheme, such as a bare host name or an absolute
    // local path.
    return QDesktopServices::openUrl(QUrl::fromUserInput(target));
}

bool DesktopActions::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

DesktopActions& Desktop() { return currentDesktop ? *currentDesktop : realDesktop; }

void SetDesktopActions(DesktopActions* actions) { currentDesktop = actions; }

RecordingDesktopActions::RecordingDesktopActions() : previous_(currentDesktop) { SetDesktopActions(this); }

RecordingDesktopActions::~RecordingDesktopActions() { SetDesktopActions(previous_); }

bool RecordingDesktopActions::StartWindowMove(QWidget*) {
    ++windowMoves;
    return true;
}

bool RecordingDesktopActions::OpenDateTimeSettings() {
    ++dateTimeRequests;
    return dateTimeToolInstalled;
}

bool RecordingDesktopActions::Open(const QString& target) {
    opened.append(target);
    return true;
}

}  // namespace dunel

namespace dunel {

void OpenIt(const QString& target) { Desktop().Open(target); }

}  // namespace dunel
