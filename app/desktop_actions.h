// What the main window asks of the desktop: moving a window with the mouse, the desktop's date-and-time
// settings, opening an address or a document, and whether a notification area exists. Replaceable, so
// that tests see the requests without a desktop.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace dunel {

// A program and its arguments, started without a shell.
struct DesktopCommand {
    QString program;
    QStringList arguments;
};

class DesktopActions {
public:
    virtual ~DesktopActions() = default;
    // Lets the window follow the mouse as if its title bar were dragged; false when the desktop cannot.
    virtual bool StartWindowMove(QWidget* window);
    // Starts the desktop's date-and-time settings; false when no such tool is installed.
    virtual bool OpenDateTimeSettings();
    // Opens a web address, a mail address or a document with its default program.
    virtual bool Open(const QString& target);
    // True when the desktop shows notification-area icons.
    virtual bool TrayAvailable();
};

// The service in use: the real desktop until another is installed.
DesktopActions& Desktop();
// Installs a service (not owned); nullptr goes back to the real desktop.
void SetDesktopActions(DesktopActions* actions);

// The known date-and-time settings tools, in the order they are tried, with their arguments.
const std::vector<DesktopCommand>& DateTimeSettingsTools();
// The first of them that is installed (found on PATH), or nothing.
std::optional<DesktopCommand> FindDateTimeSettingsTool();
// The first of `tools` found on PATH, with its full path, or nothing.
std::optional<DesktopCommand> FindInstalledTool(const std::vector<DesktopCommand>& tools);

// Records every request and answers as told. Installs itself while it lives.
class RecordingDesktopActions : public DesktopActions {
public:
    RecordingDesktopActions();
    ~RecordingDesktopActions() override;
    RecordingDesktopActions(const RecordingDesktopActions&) = delete;
    RecordingDesktopActions& operator=(const RecordingDesktopActions&) = delete;

    bool StartWindowMove(QWidget* window) override;
    bool OpenDateTimeSettings() override;
    bool Open(const QString& target) override;
    bool TrayAvailable() override { return trayAvailable; }

    int windowMoves = 0;
    int dateTimeRequests = 0;
    QStringList opened;
    bool dateTimeToolInstalled = true;
    bool trayAvailable = true;

private:
    DesktopActions* previous_;
};

}  // namespace dunel

namespace dunel {

// Opens a web address, a mail address or a document with the desktop's default program; nothing is
// reported when that fails.
void OpenIt(const QString& target);

}  // namespace dunel
