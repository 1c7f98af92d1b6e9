#include "app/settings_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSessionManager>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/program_icon.h"
#include "app/registry_number.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/help.h"
#include "platform/forms.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

template <class Control>
Control* Named(Control* control, const char* name, int index = -1) {
    control->setObjectName(QString::fromLatin1(name));
    if (index >= 0) SetControlIndex(control, index);
    return control;
}

}  // namespace

TavorinMainForm::TavorinMainForm() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("TavorinMainForm"));
    setWindowTitle(QStringLiteral("Tavorin Settings"));
    setWindowIcon(ProgramIcon());
    resize(560, 420);

    SSTab1 = Named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(BuildPrayerTimePage(), QStringLiteral("Prayer Time"));
    SSTab1->addTab(BuildSettingsPage(), QStringLiteral("Settings"));
    auto layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);

    Timer1 = Named(new QTimer(this), "Timer1");
    mnuAthan = Named(new QAction(QStringLiteral("Athan"), this), "mnuAthan");
    mainMnuAthan = Named(new QAction(QStringLiteral("Athan"), this), "mainMnuAthan");

#ifndef QT_NO_SESSIONMANAGER
    if (auto app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { sessionEnding_ = true; });
#endif
}

QWidget* TavorinMainForm::BuildPrayerTimePage() {
    auto page = new QWidget;
    lblCityName = Named(new QLabel(page), "lblCityName");
    QFont heading = lblCityName->font();
    heading.setBold(true);
    lblCityName->setFont(heading);
    lblCityName->setWordWrap(true);

    auto names = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        lblDunelName[i] = Named(new QLabel(page), "lblDunelName", i);
        lblDunelNameArabic[i] = Named(new QLabel(page), "lblDunelNameArabic", i);
        names->addWidget(lblDunelName[i], i, 0);
        names->addWidget(lblDunelNameArabic[i], i, 1);
    }
    names->setColumnStretch(2, 1);

    TavorinMainQiblaLabel = Named(new QLabel(QStringLiteral("Qibla:"), page), "TavorinMainQiblaLabel");
    TavorinMainQiblaDirectionLabel = Named(new QLabel(QStringLiteral("180 Degrees 00 Minutes East From North"), page),
                                           "TavorinMainQiblaDirectionLabel");
    auto qibla = new QHBoxLayout;
    qibla->addWidget(TavorinMainQiblaLabel);
    qibla->addWidget(TavorinMainQiblaDirectionLabel, 1);

    cmdAthan = Named(new QPushButton(QStringLiteral("Athan"), page), "cmdAthan");
    cmdAthan->setToolTip(QStringLiteral("Listen to Athan"));
    cmdSettings = Named(new QPushButton(QStringLiteral("Settings"), page), "cmdSettings");
    cmdSettings->setToolTip(QStringLiteral("Change program settings"));
    cmdQibla = Named(new QPushButton(QStringLiteral("Qibla"), page), "cmdQibla");
    cmdQibla->setToolTip(QStringLiteral("See Qibla Direction"));
    connect(cmdSettings, &QPushButton::clicked, this, [this] { cmdSettings_Click(); });
    connect(cmdAthan, &QPushButton::clicked, this, [this] { cmdAthan_Click(); });
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAthan);
    buttons->addWidget(cmdSettings);
    buttons->addWidget(cmdQibla);

    auto layout = new QVBoxLayout(page);
    layout->addWidget(lblCityName);
    layout->addLayout(names);
    layout->addLayout(qibla);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget* TavorinMainForm::BuildSettingsPage() {
    auto page = new QWidget;
    frmCity = Named(new QGroupBox(QStringLiteral("City Information"), page), "frmCity");
    lblCity = Named(new SkinLabel(frmCity), "lblCity");
    lblCity->setWordWrap(true);
    lblGMT = Named(new QLabel(QStringLiteral("GMT"), frmCity), "lblGMT");
    txtTimeZone = Named(new QLineEdit(QStringLiteral("-11.33"), frmCity), "txtTimeZone");
    txtTimeZone->setToolTip(QStringLiteral("GMT Value for chosen city"));
    txtTimeZone->setMaximumWidth(90);
    auto city = new QFormLayout(frmCity);
    city->addRow(lblCity);
    city->addRow(lblGMT, txtTimeZone);

    frmAthanType = Named(new QGroupBox(QStringLiteral("Athan Type"), page), "frmAthanType");
    const char* captions[4] = {"", "Mute", "Buzzard", "Sound"};
    const char* tips[4] = {"", "Mute Athan for prayers", "Buzzard sound for prayer times", "Athan sound for prayers time"};
    auto athan = new QHBoxLayout(frmAthanType);
    for (int i = 1; i <= 3; ++i) {
        optAthanType[i] = Named(new QRadioButton(QString::fromLatin1(captions[i]), frmAthanType), "optAthanType", i);
        optAthanType[i]->setToolTip(QString::fromLatin1(tips[i]));
        athan->addWidget(optAthanType[i]);
    }

    Frame2 = Named(new QGroupBox(page), "Frame2");
    chkAddToStartup = Named(new QCheckBox(QStringLiteral("Add Tavorin to Startup"), Frame2), "chkAddToStartup");
    // Setting the box from code acts as a click does.
    connect(chkAddToStartup, &QCheckBox::toggled, this, [this] { chkAddToStartup_Click(); });
    auto startup = new QVBoxLayout(Frame2);
    startup->addWidget(chkAddToStartup);

    auto layout = new QVBoxLayout(page);
    layout->addWidget(frmCity);
    layout->addWidget(frmAthanType);
    layout->addWidget(Frame2);
    layout->addStretch();
    return page;
}

void TavorinMainForm::Show() {
    if (windowState() & Qt::WindowMinimized) {
        Form_Resize();
        return;
    }
    show();
    raise();
    activateWindow();
}

void TavorinMainForm::ShowOwnedBy(QWidget* owner) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (owner && owner->windowHandle()) {
        if (!windowHandle()) create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    Show();
}

void TavorinMainForm::Form_Resize() {
    if (windowState() & Qt::WindowMinimized) hide();
}

// Translation on activation, with the Arabic rewording of the place captions, comes with the settings
// controls, whose captions the language files then hold.
void TavorinMainForm::Form_Activate() {}

void TavorinMainForm::Form_QueryUnload() {
    QuitHelp();
    hide();
    Settings_Form_Load();
    Qibla_Form_Load();
    const std::string isha = CRegister().REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", "-1");
    dataState().IshaAngle = RegistryNumber(isha);
    sub0651();
}

bool TavorinMainForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

void TavorinMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
    QWidget::changeEvent(event);
}

void TavorinMainForm::closeEvent(QCloseEvent* event) {
    // Closing only hides the window and throws the edits away; the end of the session closes it.
    if (sessionEnding_) {
        QuitHelp();
        event->accept();
        return;
    }
    event->ignore();
    Form_QueryUnload();
}

}  // namespace dunel
