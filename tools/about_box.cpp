/*
 * Builds the about box and starts a system-information tool. StartSysInfo first asks
 * RegisteredSystemInformation for a program named in the registry store. If one is named, only
 * that program is tried; the desktop tools list is consulted only when nothing is named. Every
 * start goes through StartProgram, which uses the hook from aboutBoxHooks when one is set, else a
 * detached QProcess. frmAbout builds its controls and layouts in the constructor; Form_Load sets
 * the real title and the skin, and Form_Activate translates the window and then writes the
 * version.
 */
#include "tools/about_box.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/named_control.h"
#include "app/program_icon.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "platform/message_service.h"
#include "platform/qt_message_box.h"
#include "platform/registry_store.h"
#include "platform/resolve_path.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

// Passed to ShowMessage as it stands, without a lookup in the language file.
const char* const kUnavailable = "System Information Is Unavailable At This Time";

// An empty hook means no recorder is set. startDetached then launches the program without waiting
// for it, so the result only says whether it could be started, not whether it ran well.
bool StartProgram(const DesktopCommand& command) {
    const AboutBoxHooks& hooks = aboutBoxHooks();
    return hooks.StartProgram ? hooks.StartProgram(command) : QProcess::startDetached(command.program, command.arguments);
}

// A registered path must name an existing regular file that is executable; a folder or a plain
// data file fails this test.
bool IsProgramFile(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

// The tool that the registry store names: its path, or the file MSINFO32.EXE in the folder it names.
QString RegisteredSystemInformation() {
    std::string value;
    // The first value holds the tool's own path and is returned as soon as it is read, even if no
    // file is there; the second names a folder, which counts only when MSINFO32.EXE is a file
    // inside it.
    if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value))
        return QString::fromStdString(ResolvePath(value));
    if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", value)) {
        const QString program = QString::fromStdString(ResolvePath(value + "/MSINFO32.EXE"));
        if (QFileInfo(program).isFile()) return program;
    }
    // Empty means nothing is registered, which is what lets StartSysInfo fall back to the desktop
    // tools.
    return {};
}

}  // namespace

QString VersionText(int major, int minor, int revision) {
    return QStringLiteral("%1.%2.0.%3").arg(major).arg(minor).arg(revision);
}

QString AboutBoxVersionText() { return VersionText(DUNEL_VERSION_MAJOR, DUNEL_VERSION_MINOR, DUNEL_VERSION_REVISION); }

bool GetKeyValue(RegistryRoot root, const std::string& keyName, const std::string& valueName, std::string& value) {
    // Reading is all the about box needs: a read-only store still names its tool.
    if (RegistryStore::ForUser().GetValue(root, keyName, valueName, value) == RegistryStatus::Ok) return true;
    // Cleared so that a caller never keeps a stale value from an earlier call after a miss.
    value.clear();
    return false;
}

const std::vector<DesktopCommand>& SystemInformationTools() {
    // A function-local static, built once on the first call and shared by every caller; its order
    // decides which tool is tried first.
    static const std::vector<DesktopCommand> tools = {
        {"gnome-control-center", {"info-overview"}},
        {"budgie-control-center", {"info-overview"}},
        {"cinnamon-settings", {"info"}},
        {"kinfocenter", {}},
        {"xfce4-about", {}},
        {"hardinfo", {}},
    };
    return tools;
}

AboutBoxHooks& aboutBoxHooks() {
    // One hooks object for the whole process: once a test sets StartProgram, it stays set for
    // every later call until it is replaced.
    static AboutBoxHooks hooks;
    return hooks;
}

void StartSysInfo() {
    const QString registered = RegisteredSystemInformation();
    // A registered tool that fails to start shows the message at once and does not try the desktop
    // tools, because the else branch runs only when the registry names nothing.
    if (!registered.isEmpty()) {
        if (IsProgramFile(registered) && StartProgram({registered, {}})) return;
    } else if (const std::optional<DesktopCommand> tool = FindInstalledTool(SystemInformationTools())) {
        if (StartProgram(*tool)) return;
    }
    ShowMessage(kUnavailable);
}

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    // Form_Load later replaces this title with one built from kProgramTitle.
    setWindowTitle(QStringLiteral("About MyApp"));

    picIcon = Named(new QLabel(this), "picIcon");
    picIcon->setPixmap(ProgramPixmap(64));
    picIcon->setAlignment(Qt::AlignTop);
    lblTitle = Named(new SkinLabel(QStringLiteral("Application Title"), this), "lblTitle");
    QFont title = lblTitle->font();
    // The title is 1.6 times the label's own point size, in bold: a 10 pt font becomes 16 pt.
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    lblTitle->setFont(title);
    lblVersion = Named(new SkinLabel(QStringLiteral("Version"), this), "lblVersion");
    // Holds the version number, which is written in Form_Activate; it is selectable so that the
    // user can copy it.
    SkinLabel2 = Named(new SkinLabel(this), "SkinLabel2");
    SkinLabel2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDescription = Named(new SkinLabel(QStringLiteral(
                               "Use Tavorin prayer time software to exaclty compute the islamic prayer times and listen "
                               "to the Athan at the prayer time, also you can know the qibla direction, convert date from "
                               "Gregorian to Higri and vice versa, know the moon phases and eclipses and more"),
                           this),
                       "lblDescription");
    lblDescription->setWordWrap(true);
    lblPlaceData = Named(new SkinLabel(QStringLiteral("Place data: GeoNames (geonames.org), CC BY 4.0."), this),
                         "lblPlaceData");
    lblPlaceData->setWordWrap(true);
    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    // The default button, so Enter closes the box through cmdOK_Click.
    cmdOK->setDefault(true);
    cmdSysInfo = Named(new QPushButton(QStringLiteral("&System Info..."), this), "cmdSysInfo");

    auto version = new QHBoxLayout;
    version->addWidget(lblVersion);
    version->addWidget(SkinLabel2);
    version->addStretch();
    auto text = new QVBoxLayout;
    text->addWidget(lblTitle, 0, Qt::AlignLeft);
    text->addLayout(version);
    text->addSpacing(8);
    text->addWidget(lblDescription);
    text->addSpacing(8);
    text->addWidget(lblPlaceData);
    text->addStretch();
    auto buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    // The icon sits on the left, the text column in the middle takes all extra width (stretch 1),
    // and the buttons are on the right.
    auto layout = new QHBoxLayout(this);
    layout->addWidget(picIcon);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);

    // With this as the context object, the connections go away together with the form.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    resize(560, 260);
}

void frmAbout::Form_Load() {
    const QString title = QString::fromLatin1(kProgramTitle);
    setWindowTitle(QStringLiteral("About ") + title);
    // kProgramTitle is read as Latin-1 text.
    lblTitle->SetText(title);
    SkinWindow(this);
}

void frmAbout::Form_Activate() {
    TranslateFromLanguageFile(this);
    // The version is written after the translation, so it is the label's last text, whatever the
    // language file gives that label.
    SkinLabel2->SetText(AboutBoxVersionText());
}

void frmAbout::cmdOK_Click() { Forms::Unload<frmAbout>(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

// Both the about box and the main window come from Forms; ExecOwnedBy runs the one over the other.
void ShowAboutBox() { ExecOwnedBy(&Forms::Get<frmAbout>(), &Forms::frmMain()); }

}  // namespace dunel
