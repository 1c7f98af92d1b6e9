#include "app/tray_icon.h"

#include <QAction>
#include <QLabel>
#include <QSystemTrayIcon>

#include "app/first_run.h"
#include "app/main_window.h"
#include "app/maker_addresses.h"
#include "data/data_state.h"
#include "platform/qt_message_box.h"

namespace dunel {

QString CutTrayTip(const QString& text) {
    if (text.size() <= kTrayTipLength) return text;
    QString cut = text.left(kTrayTipLength);
    if (cut.back().isHighSurrogate()) cut.chop(1);
    return cut;
}

QString TrayTipText(const std::string& languageName, const QString& label1, const QString& nextAthan,
                    const QString& label3, const QString& remaining) {
    if (QString::fromStdString(languageName).toLower() == QLatin1String("arabic"))
        return label3 + remaining + QStringLiteral(" - ") + label1 + nextAthan;
    return label1 + nextAthan + u' ' + label3 + remaining;
}

void AddTrayIcon() {
    frmMain& main = Forms::frmMain();
    main.traypic->setToolTip(QString::fromLatin1(kProgramTitle));
    main.traypic->setContextMenu(main.mnuPopup);
    main.traypic->show();
}

void RemoveTrayIcon() {
    if (frmMain* main = Forms::Loaded<frmMain>()) main->traypic->hide();
}

void SetTrayTip(const QString& text) {
    frmMain& main = Forms::frmMain();
    const QString tip = CutTrayTip(text);
    if (main.traypic->toolTip() != tip) main.traypic->setToolTip(tip);
}

void RefreshTrayTip() {
    frmMain& main = Forms::frmMain();
    if (!HasGoodYearTable()) {  // no times: the display's one line, without the captions in front
        SetTrayTip(main.lblNextAthan->text());
        return;
    }
    SetTrayTip(TrayTipText(dataState().LanguageName, main.Label1->text(), main.lblNextAthan->text(),
                           main.Label3->text(), main.lblRemaining->text()));
}

// Every message of the icon refreshes its tip; a double click brings the main window back. The right
// button opens mnuPopup, the icon's context menu.
void frmMain::traypic_Activated(QSystemTrayIcon::ActivationReason reason) {
    RefreshTrayTip();
    if (reason == QSystemTrayIcon::DoubleClick) ShowMainWindowNormal();
}

void frmMain::mnuPopShow_Click() {
    if (isHidden()) setWindowState(windowState() & ~Qt::WindowMinimized);
    setVisible(isHidden());
    mnuPopShow->setChecked(isVisible());
}

void frmMain::mnuPopVisitWebSite_Click() { OpenLink(MakerHomePage()); }

void frmMain::mnuPopEmailUS_Click() { OpenLink(MakerMailLink()); }

// The tray's links grey out as the settings window's do.
void frmMain::ShowTrayLinkStates() {
    const LinkStates live = CurrentLinkStates();
    mnuPopVisitWebSite->setEnabled(live.homePage);
    mnuPopEmailUS->setEnabled(live.mail);
}

}  // namespace dunel
