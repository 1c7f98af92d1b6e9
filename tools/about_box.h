// frmAbout: the about box, opened from the main window's help menu. It shows the program's title and
// version and starts the desktop's system-information tool: one named in the registry store, else one
// of the known desktop tools found on PATH, else a message that none is available.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "app/desktop_actions.h"
#include "app/form_access.h"
#include "platform/registry_tree.h"
#include "tools/tool_window.h"

class QLabel;
class QPushButton;

namespace dunel {

class SkinLabel;

// major.minor.0.revision: 4, 1 and 1 read "4.1.0.1".
QString VersionText(int major, int minor, int revision);
// The program's own version in that form.
QString AboutBoxVersionText();

// The string value `valueName` of key `keyName` under `root` in the user's registry store; false, with
// `value` emptied, when the key or the value is missing or the store cannot be read.
bool GetKeyValue(RegistryRoot root, const std::string& keyName, const std::string& valueName, std::string& value);

// The known system-information tools of the desktops, in the order they are tried.
const std::vector<DesktopCommand>& SystemInformationTools();

// How the about box starts a program; tests put a recorder in its place.
struct AboutBoxHooks {
    std::function<bool(const DesktopCommand& command)> StartProgram;
};
AboutBoxHooks& aboutBoxHooks();

// Starts System Information as the registry store names it, else a desktop tool on PATH; otherwise the
// message "System Information Is Unavailable At This Time".
void StartSysInfo();

class frmAbout : public ToolWindow {
    Q_OBJECT
public:
    frmAbout();

    void Form_Load();
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();

    SkinLabel* lblTitle;
    SkinLabel* SkinLabel2;  // the version
    SkinLabel* lblVersion;
    SkinLabel* lblDescription;
    SkinLabel* lblPlaceData;  // the place data's licence
    QLabel* picIcon;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};

// The Help menu's About: the about box, modal over the main window.
void ShowAboutBox();

}  // namespace dunel
