/*
 * Builds the settings window and runs its life in sight. The constructor fills SSTab1 with the
 * nine pages in the order of kTabCaptions, fits the captions and then connects the controls the
 * page builders created to their handlers. Show sizes the window for its largest page first; a
 * minimized window is hidden rather than shown. Each activation re-translates the window while
 * keeping the texts the program computed. Closing only hides the window and restores the applied
 * settings, unless the session is ending. F1 opens the help topic of the nearest focused control
 * that carries one.
 */
#include "app/settings_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdlib>
#include <vector>

#include "app/angle_daylight_block.h"
#include "app/click_label.h"
#include "app/main_window.h"
#include "app/named_control.h"
#include "app/program_icon.h"
#include "app/registry_number.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/help.h"
#include "data/language_pack.h"
#include "platform/forms.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// Index i names page i of the constructor's pages array, and is also the default caption for the
// language key "SSTab1_i"; the two lists must stay in the same order.
const char* const kTabCaptions[] = {"Prayer Time", "Athan Settings", "Qibla", "Settings", "Hijri Date Conversion",
                                    "About US", "Contact US", "Moon Phases", "Distance Between 2 Cities"};

constexpr int kWidestTabLine = 96;  // pixels: nine captions side by side fit the window

// A caption wider than one tab's line takes two lines, broken at the blank nearest its middle.
QString FittedTabCaption(const QString& caption, const QFontMetrics& metrics) {
    // A caption broken on an earlier pass is joined again before it is measured, so fitting the
    // same captions twice gives the same result.
    const QString line = QString(caption).replace(u'\n', u' ');
    if (metrics.horizontalAdvance(line) <= kWidestTabLine) return line;
    qsizetype best = -1;
    // The strict less-than keeps the first of two equally central blanks; for "Distance Between 2
    // Cities" (size 25, middle 12) the blanks at 8 and 16 both lie 4 away, so the result is
    // "Distance" over "Between 2 Cities".
    for (qsizetype i = line.indexOf(u' '); i >= 0; i = line.indexOf(u' ', i + 1))
        if (best < 0 || std::abs(i - line.size() / 2) < std::abs(best - line.size() / 2)) best = i;
    // With no blank the caption stays on one line, even though it is wider than the limit.
    if (best < 0) return line;
    return line.left(best) + u'\n' + line.mid(best + 1);
}

}  // namespace

TavorinMainForm::TavorinMainForm() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("TavorinMainForm"));
    setWindowTitle(QStringLiteral("Tavorin Settings"));
    setWindowIcon(ProgramIcon());

    SSTab1 = Named(new QTabWidget(this), "SSTab1");
    // The builders set the control members that ConnectSettingsControls connects below, so they
    // must run before it.
    QWidget* const pages[] = {BuildPrayerTimePage(), BuildAthanPage(), BuildQiblaPage(), BuildSettingsPage(),
                              BuildConversionPage(), BuildAboutPage(), BuildContactPage(), BuildMoonPhasesPage(),
                              BuildDistancePage()};
    for (std::size_t i = 0; i < std::size(pages); ++i) SSTab1->addTab(pages[i], QString::fromLatin1(kTabCaptions[i]));
    SSTab1->setCurrentIndex(0);
    // All nine pages are in sight at once, in every language: no scroll arrows, no cut captions.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideNone);
    // This runs after every tab has its text, because it rewrites those texts in place.
    FitTabCaptions();
    auto layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);

    Timer1 = Named(new QTimer(this), "Timer1");
    mnuAthan = Named(new QAction(QStringLiteral("Athan"), this), "mnuAthan");
    mainMnuAthan = Named(new QAction(QStringLiteral("Athan"), this), "mainMnuAthan");
    ConnectSettingsControls();

#ifndef QT_NO_SESSIONMANAGER
    // The session's request to save marks the window, so that the closeEvent which follows closes
    // it instead of only hiding it.
    if (auto app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { sessionEnding_ = true; });
#endif
}

TavorinMainForm::~TavorinMainForm() = default;

// Setting a control from code runs its handler as a click or a move of the user does, and only when the
// value changes: the signals below are the ones Qt sends on a change, whoever made it.
void TavorinMainForm::ConnectSettingsControls() {
    connect(cmdSettings, &QPushButton::clicked, this, [this] { cmdSettings_Click(); });
    connect(cmdAthan, &QPushButton::clicked, this, [this] { cmdAthan_Click(); });
    connect(cmdQibla, &QPushButton::clicked, this, [this] { cmdQibla_Click(); });
    connect(chkAddToStartup, &QCheckBox::toggled, this, [this] { chkAddToStartup_Click(); });

    // The option arrays start at item 1 and leave item 0 unused; a handler runs only for the
    // button turned on, not for the one the group turns off.
    for (int i = 1; i <= 3; ++i)
        connect(optAthanType[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optAthanType_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        connect(optAsrRatio[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optAsrRatio_Click(i); });
        connect(optQiblaMethod[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optQiblaMethod_Click(i); });
    }
    connect(chkAlarm, &QCheckBox::toggled, this, [this] { chkAlarm_Click(); });
    connect(hsAlarm, &QScrollBar::valueChanged, this, [this] { hsAlarm_Change(); });
    connect(lstLanguage, &QListWidget::itemSelectionChanged, this, [this] { lstLanguage_Click(); });
    connect(txtTimeZone, &QLineEdit::textChanged, this, [this] { txtTimeZone_Change(); });
    // Focus-in and key-release of the time-zone box reach their handlers through eventFilter.
    txtTimeZone->installEventFilter(this);

    connect(cmdChangeCity, &QPushButton::clicked, this, [this] { cmdChangeCity_Click(); });
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    connect(SettingsSet, &QPushButton::clicked, this, [this] { SettingsSet_Click(); });
    connect(SettingsHelp, &QPushButton::clicked, this, [this] { SettingsHelp_Click(); });

    connect(QiblaHelpButton, &QPushButton::clicked, this, [this] { QiblaHelpButton_Click(); });
    connect(QiblaForm, &QPushButton::clicked, this, [this] { QiblaForm_Click(); });

    connect(AboutUpdateButton, &QPushButton::clicked, this, [this] { AboutUpdateButton_Click(); });
    connect(emailUsLabel, &ClickLabel::clicked, this, [this] { emailUsLabel_Click(); });
    connect(AboutByLabel, &ClickLabel::clicked, this, [this] { AboutByLabel_Click(); });
    connect(AboutHttpLabel, &ClickLabel::clicked, this, [this] { AboutHttpLabel_Click(); });
    connect(Label3, &ClickLabel::clicked, this, [this] { Label3_Click(); });
    connect(AboutEmailLabel, &ClickLabel::clicked, this, [this] { AboutEmailLabel_Click(); });
    connect(ContactUsEmail, &ClickLabel::clicked, this, [this] { ContactUsEmail_Click(); });
    connect(Image2, &ClickLabel::clicked, this, [this] { Image2_Click(); });
    connect(Image5, &ClickLabel::clicked, this, [this] { Image5_Click(); });
    connect(Image6, &ClickLabel::clicked, this, [this] { Image6_Click(); });
    connect(AthanSettingHelp, &QPushButton::clicked, this, [this] { AthanSettingHelp_Click(); });
    connect(KelvantorConversionHelp, &QPushButton::clicked, this, [this] { KelvantorConversionHelp_Click(); });
}

void TavorinMainForm::Show() {
    // A minimized window is hidden through Form_Resize and never shown, which keeps it out of
    // sight during start-up.
    if (windowState() & Qt::WindowMinimized) {
        Form_Resize();
        return;
    }
    FitEveryPage();
    show();
    raise();
    activateWindow();
}

void TavorinMainForm::ShowOwnedBy(QWidget* owner) {
    // The minimized flag is cleared first, otherwise Show would take the hiding branch.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (owner && owner->windowHandle()) {
        // create gives the window its native handle, which setTransientParent needs before the
        // window is first shown.
        if (!windowHandle()) create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    Show();
}

void TavorinMainForm::Form_Resize() {
    if (windowState() & Qt::WindowMinimized) hide();
}

void TavorinMainForm::Form_Activate() {
    ShowLinkStates();
    const DataState& data = dataState();
    // Runs on every activation: with a language file the window is translated from it; an Arabic
    // language name also runs Translate, whether or not a file is used.
    if (data.UseLanguageFile) TranslateKeepingComputedTexts();
    if (QString::fromStdString(data.LanguageName).toLower() == QLatin1String("arabic")) Translate();
}

void TavorinMainForm::TranslateKeepingComputedTexts() {
    // These labels hold texts worked out at run time; the language file would replace them with
    // its fixed captions, so they are saved and restored around the translation.
    std::vector<QLabel*> computed = {lblCityName, TavorinMainQiblaDirectionLabel, angleBlock->lblDeprMin, angleBlock->lblDeprMax, angleBlock->Label6, angleBlock->Label7,
                                     lblInternetConnect};
    computed.insert(computed.end(), lblDunelName.begin(), lblDunelName.end());
    computed.insert(computed.end(), lblDunelNameArabic.begin(), lblDunelNameArabic.end());
    std::vector<QString> texts;
    for (QLabel* label : computed) texts.push_back(label->text());

    const DataState& data = dataState();
    // If the translation fails, nothing is restored and the tab captions are not touched.
    if (!TranslateForm(this, LanguageFilePath(data.AppFolder, data.LanguageName))) return;
    for (std::size_t i = 0; i < computed.size(); ++i) computed[i]->setText(texts[i]);
    // The tab captions are no control's caption: their keys are the tab control's name and the page.
    const QString section = objectName();
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->setTabText(i, GetLangString(section, QStringLiteral("SSTab1_%1").arg(i), QString::fromLatin1(kTabCaptions[i])));
    // Translated captions can be longer than the English ones, so they are broken again.
    FitTabCaptions();
}

// The window takes the size its largest page needs before it shows, so that it keeps one size whichever
// page the user opens (the pages' wrapped texts ask for different heights).
void TavorinMainForm::FitEveryPage() {
    // Changing the current page changes minimumSizeHint; each page is opened in turn to take the
    // largest hint, and the original page is restored afterwards.
    const QSignalBlocker quiet(SSTab1);  // no page is opened for the user here
    const int current = SSTab1->currentIndex();
    QSize needed = minimumSizeHint();
    for (int i = 0; i < SSTab1->count(); ++i) {
        SSTab1->setCurrentIndex(i);
        needed = needed.expandedTo(minimumSizeHint());
    }
    SSTab1->setCurrentIndex(current);
    setMinimumSize(needed);
    // The window only grows here: a size the user made larger is kept.
    resize(size().expandedTo(needed));
}

void TavorinMainForm::FitTabCaptions() {
    const QFontMetrics metrics(SSTab1->tabBar()->font());
    bool twoLines = false;
    for (int i = 0; i < SSTab1->count(); ++i) {
        SSTab1->setTabText(i, FittedTabCaption(SSTab1->tabText(i), metrics));
        twoLines = twoLines || SSTab1->tabText(i).contains(u'\n');
    }
    // The style sizes a tab for one line and a bit: a second line needs its own room.
    SSTab1->tabBar()->setStyleSheet(twoLines ? QStringLiteral("QTabBar::tab { min-height: %1px; }").arg(metrics.lineSpacing() * 2 + 8)
                                             : QString());
}

void TavorinMainForm::Form_QueryUnload() {
    QuitHelp();
    // Hidden before the applied settings are shown again, so the user does not see the pages being
    // reset.
    hide();
    ShowAppliedSettings();
}

void TavorinMainForm::Form_Unload() { QuitHelp(); }

bool TavorinMainForm::event(QEvent* event) {
    // The activation is handled here and then still passed to QWidget::event below.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // The topic of the control that has the focus, else the window's own.
        int context = HelpContextID;
        // The search starts at the focused control and climbs its parents up to, but not
        // including, the window; the first HelpContextID property found wins.
        for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
            if (const QVariant id = w->property("HelpContextID"); id.isValid()) {
                context = id.toInt();
                break;
            }
        }
        ShowHelpContext(context);
        // The F1 key is consumed here and goes no further.
        return true;
    }
    return QWidget::event(event);
}

bool TavorinMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTimeZone) {
        if (event->type() == QEvent::FocusIn) txtTimeZone_GotFocus();
        else if (event->type() == QEvent::KeyRelease) txtTimeZone_KeyUp();
    }
    // The base result is returned, so the box still receives its focus and key events.
    return QWidget::eventFilter(watched, event);
}

void TavorinMainForm::changeEvent(QEvent* event) {
    // A change to the minimized state hides the window.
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
    // Ignoring the close keeps the window alive and loaded; Form_QueryUnload hides it and throws
    // away the edits.
    event->ignore();
    Form_QueryUnload();
}

}  // namespace dunel
