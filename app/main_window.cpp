#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/desktop_actions.h"
#include "app/program_icon.h"
#include "platform/forms.h"
#include "platform/movie_control.h"
#include "platform/qt_message_box.h"

namespace dunel {

namespace {

QLabel* HiddenLabel(QWidget* parent, const char* name, const QString& caption, int index = -1) {
    auto label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (index >= 0) SetControlIndex(label, index);
    label->setVisible(false);
    return label;
}

}  // namespace

frmMain::frmMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setWindowIcon(ProgramIcon());
    // Also the icon of a window with none of its own and no window to take one from (a message that comes
    // while no window of the program is active).
    QApplication::setWindowIcon(ProgramIcon());
    setFixedSize(kFaceWidth + kFaceLeft, kFaceHeight + kFaceTop);
    BuildControls();
    BuildMenus();

#ifndef QT_NO_SESSIONMANAGER
    if (auto app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { sessionEnding_ = true; });
#endif
}

frmMain::~frmMain() = default;

void frmMain::BuildControls() {
    // The labels lie behind the face: they keep the texts, the face shows them.
    lblCity = HiddenLabel(this, "lblCity", QString());
    lblQibla = HiddenLabel(this, "lblQibla", QStringLiteral("180 Degrees 00 Minutes East From North"));
    lblDate = HiddenLabel(this, "lblDate", QString());
    lblCurrTime = HiddenLabel(this, "lblCurrTime", QString());
    Label1 = HiddenLabel(this, "Label1", QStringLiteral("Next prayer: "));
    lblNextAthan = HiddenLabel(this, "lblNextAthan", QString());
    Label3 = HiddenLabel(this, "Label3", QStringLiteral("Time left: "));
    lblRemaining = HiddenLabel(this, "lblRemaining", QString());
    const char* names[6] = {"Fajr", "Sunrise", "Zuhr", "Asr", "Maghrib", "Isha"};
    for (int i = 0; i < 6; ++i) {
        lblDunelNameArabic[i] = HiddenLabel(this, "lblDunelNameArabic", QString::fromLatin1(names[i]), i);
        lblTime[i] = HiddenLabel(this, "lblTime", QString(), i);
    }

    Flash = new MovieControl(this);
    Flash->setObjectName(QStringLiteral("Flash"));
    Flash->SetScaleMode(MovieControl::ScaleMode::NoScale);
    Flash->resize(kFaceWidth, kFaceHeight);
    Flash->raise();
    connect(Flash, &MovieControl::FSCommand, this, &frmMain::Flash_FSCommand);

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(1000);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdate_Timer(); });

    traypic = new QSystemTrayIcon(this);
    traypic->setObjectName(QStringLiteral("traypic"));
    SetControlIndex(traypic, 0);
    traypic->setIcon(ProgramIcon());
    connect(traypic, &QSystemTrayIcon::activated, this, &frmMain::traypic_Activated);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Closed by its user or by code: the window only goes out of sight; the clock and the tray icon go
    // on. The end of the session closes it for real.
    if (sessionEnding_) {
        event->accept();
        return;
    }
    event->ignore();
    // Without a notification area the tray could not bring a hidden window back: it stays in the
    // task bar instead.
    if (Desktop().TrayAvailable()) hide();
    else showMinimized();
}

void frmMain::ShowPlaceName(const QString& name) { lblCity->setText(name); }

void frmMain::ShowMainWindowNormal() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

}  // namespace dunel
