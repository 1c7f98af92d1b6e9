// The wizard's window: its four pages, its life and its translation. The procedures and handlers are in
// wizard_steps.cpp.
#include "app/wizard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <vector>

#include "app/angle_daylight_block.h"
#include "app/named_control.h"
#include "app/program_icon.h"
#include "app/zone_box.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

// The bar width handed to the shared angle and daylight-saving block when the constructor builds
// it.
constexpr int kBarWidth = 160;

// Every wizard text is a named, word-wrapped label under `parent`; the empty default is for labels
// such as lblCity that are filled in later.
SkinLabel* NewText(QWidget* parent, const char* name, const char* text = "") {
    auto label = Named(new SkinLabel(QString::fromUtf8(text), parent), name);
    label->setWordWrap(true);
    return label;
}



}  // namespace

frmWizard::frmWizard() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("Tavorin Prayer Times Configuration Wizard"));
    setWindowIcon(ProgramIcon());
    resize(640, 540);

    // The block must exist before BuildPage3 and BuildPage4 run, because those pages take its
    // daylight-saving grid and its angle frames.
    angleBlock = new AngleDaylightBlock(this, kBarWidth, true);
    headings_ = new QStackedWidget(this);
    bodies_ = new QStackedWidget(this);
    const char* headings[5] = {"", "Select City", "Set Time-Zone", "Daylight Saving",
                               "Fajr-Isha Depression Angles and Asr ratio"};
    // Slot 0 stays empty so that pages, Frame and Frame2 are numbered 1 to 4 like WizardStep; the
    // four builders run in order and fill the page fields before ConnectControls.
    QWidget* const pages[5] = {nullptr, BuildPage1(), BuildPage2(), BuildPage3(), BuildPage4()};
    for (int i = 1; i <= 4; ++i) {
        Frame[i] = Named(new QGroupBox(QString::fromLatin1(headings[i])), "Frame", i);
        QFont bold = Frame[i]->font();
        bold.setBold(true);
        // The heading is 1.2 times the base size: a 9-point font becomes 10.8 points.
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
        Frame[i]->setFont(bold);
        // A heading: its caption alone, without the frame's box.
        Frame[i]->setFlat(true);
        SkinAsHeading(Frame[i]);
        headings_->addWidget(Frame[i]);
        Frame2[i] = Named(new QGroupBox, "Frame2", i);
        (new QVBoxLayout(Frame2[i]))->addWidget(pages[i]);
        bodies_->addWidget(Frame2[i]);
    }
    // The heading stack keeps twice the line height of the enlarged font, for example 32 pixels
    // for a 16-pixel line, so it never takes height from the bodies.
    headings_->setFixedHeight(Frame[1]->fontMetrics().height() * 2);

    Command3 = Named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");
    cmdPrev = Named(new QPushButton(QStringLiteral("&Previuos"), this), "cmdPrev");
    cmdNext = Named(new QPushButton(QStringLiteral("&Next"), this), "cmdNext");
    // Enter presses Next, which on the last page is Finish.
    cmdNext->setDefault(true);
    auto buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(cmdPrev);
    buttons->addWidget(cmdNext);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(headings_);
    // The stretch factor gives all spare height to the page bodies; headings and buttons keep
    // their natural heights.
    layout->addWidget(bodies_, 1);
    layout->addLayout(buttons);
    // This must run after every page is built, since it connects to widgets that the page builders
    // create.
    ConnectControls();
}

QWidget* frmWizard::BuildPage1() {
    auto page = new QWidget;
    label5 = NewText(page, "label5", "Follow this wizard to correctly configure Tavorin times");
    QFont bold = label5->font();
    bold.setBold(true);
    label5->setFont(bold);
    // Hidden by default; Form_Load shows it only when the wizard opens at start.
    label5->setVisible(false);
    SkinLabel7 = NewText(page, "SkinLabel7",
                         "Press Set City and choose your city. When your own city is not in the list, choose the "
                         "city nearest to it.");
    SkinLabel5 = NewText(page, "SkinLabel5", "Current City");
    lblCity = NewText(page, "lblCity");
    // The city line reuses label5's bold font.
    lblCity->setFont(bold);
    cmdSetCity = Named(new QPushButton(QStringLiteral("Set City"), page), "cmdSetCity");

    auto city = new QHBoxLayout;
    city->addWidget(SkinLabel5);
    city->addWidget(lblCity, 1);
    auto button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(cmdSetCity);
    auto layout = new QVBoxLayout(page);
    layout->addWidget(label5);
    layout->addWidget(SkinLabel7);
    layout->addSpacing(12);
    layout->addLayout(city);
    layout->addLayout(button);
    layout->addStretch();
    return page;
}

QWidget* frmWizard::BuildPage2() {
    auto page = new QWidget;
    lblCity2 = NewText(page, "lblCity2");
    QFont bold = lblCity2->font();
    bold.setBold(true);
    lblCity2->setFont(bold);
    lblLocationLat = NewText(page, "lblLocationLat");
    lblLocationLon = NewText(page, "lblLocationLon");
    lblTimeZone = NewText(page, "lblTimeZone");
    // The zone box gives both the caption and the line edit; on Next its text must read as a
    // number from -12 to 11.
    const ZoneBoxControls zone = NewZoneBox(page);
    lblGMT = zone.caption;
    txtTimeZone = zone.box;
    SkinLabel8 = NewText(page, "SkinLabel8", "If you are sure that this GMT is not accurate then supply the accurate one.");

    auto zoneRow = new QHBoxLayout;
    zoneRow->addWidget(lblGMT);
    zoneRow->addWidget(txtTimeZone);
    zoneRow->addStretch();
    auto layout = new QVBoxLayout(page);
    layout->addWidget(lblCity2);
    layout->addWidget(lblLocationLat);
    layout->addWidget(lblLocationLon);
    layout->addWidget(lblTimeZone);
    layout->addLayout(zoneRow);
    layout->addSpacing(12);
    layout->addWidget(SkinLabel8);
    layout->addStretch();
    return page;
}

QWidget* frmWizard::BuildPage3() {
    auto page = new QWidget;
    SkinLabel10 = NewText(page, "SkinLabel10",
                          "Hit the check box if your country is using the daylight saving, Tune the start and end of "
                          "daylight saving.");
    QGridLayout* grid = angleBlock->BuildDaylightSaving(page);
    auto layout = new QVBoxLayout(page);
    layout->addWidget(SkinLabel10);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget* frmWizard::BuildPage4() {
    auto page = new QWidget;
    SkinLabel9 = NewText(page, "SkinLabel9",
                         "These angles will affect only their corresponding times, Tune them to set the accurate Fajr "
                         "and Isha times to your local calendar reference (Compare the below prayer times to your "
                         "prefered local reference i.e. Newspaper.)");
    SkinLabel9->SetParagraph();

    // This creates frmFajrDepr and Frame3, which the angle row below places side by side.
    angleBlock->BuildAngleFrames(page);

    frmAsrRatio = Named(new QGroupBox(QStringLiteral("Asr Ratio"), page), "frmAsrRatio");
    auto asr = new QVBoxLayout(frmAsrRatio);
    optAsrRatio[1] = Named(new QRadioButton(QStringLiteral("Standard(Shafii, Hanbli, and Maliki)"), frmAsrRatio),
                           "optAsrRatio", 1);
    optAsrRatio[2] = Named(new QRadioButton(QStringLiteral("Hanafi"), frmAsrRatio), "optAsrRatio", 2);
    // This is checked before ConnectControls runs, so the default choice writes no AsrShadowFactor
    // and computes no preview.
    optAsrRatio[1]->setChecked(true);
    asr->addWidget(optAsrRatio[1]);
    asr->addWidget(optAsrRatio[2]);

    const char* latin[6] = {"Dawn", "Sunrise", "Noon", "Afternoon", "Sunset", "Night"};
    const char* arabic[6] = {"Fajr", "Shurook", "Zuhr", "Asr", "Maghrib", "Isha"};
    auto preview = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        lblDunelName[i] = Named(new QLabel(QString::fromLatin1(latin[i]), page), "lblDunelName", i);
        lblDunelNameArabic[i] = Named(new QLabel(QString::fromLatin1(arabic[i]), page), "lblDunelNameArabic", i);
        lblTime[i] = Named(new QLabel(page), "lblTime", i);
        // The six times fill two blocks of three rows. For example, i = 4 (Sunset) goes to row 1,
        // column 3, with Maghrib in column 4 and its time in column 5.
        const int row = i % 3;
        const int column = (i / 3) * 3;
        preview->addWidget(lblDunelName[i], row, column);
        preview->addWidget(lblDunelNameArabic[i], row, column + 1);
        preview->addWidget(lblTime[i], row, column + 2);
    }
    preview->setHorizontalSpacing(12);
    lblAnglesLowered = Named(new QLabel(QStringLiteral("The Fajr and Isha angles were lowered for this place: with the "
                                                       "usual angles, on some nights of the year the sun does not go "
                                                       "far enough below the horizon."),
                                        page),
                             "lblAnglesLowered");
    lblAnglesLowered->setWordWrap(true);
    // The three notes start hidden; cmdSetCity_Click, KeepOwnAnglesWorking and ShowYearProblem
    // show them when they apply.
    lblAnglesLowered->setVisible(false);
    lblAnglesLoweredAgain = Named(new QLabel(page), "lblAnglesLoweredAgain");
    lblAnglesLoweredAgain->setWordWrap(true);
    lblAnglesLoweredAgain->setVisible(false);
    lblYearProblem = Named(new QLabel(page), "lblYearProblem");
    lblYearProblem->setWordWrap(true);
    lblYearProblem->setVisible(false);

    auto angles = new QHBoxLayout;
    angles->addWidget(angleBlock->frmFajrDepr, 1);
    angles->addWidget(angleBlock->Frame3, 1);
    auto layout = new QVBoxLayout(page);
    layout->addWidget(SkinLabel9);
    layout->addLayout(angles);
    layout->addWidget(lblAnglesLowered);
    layout->addWidget(lblAnglesLoweredAgain);
    layout->addWidget(frmAsrRatio);
    layout->addLayout(preview);
    layout->addWidget(lblYearProblem);
    layout->addStretch();
    return page;
}

void frmWizard::ConnectControls() {
    // Every connection uses the wizard as its context, so no handler runs on a wizard that has
    // been destroyed.
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdSetCity, &QPushButton::clicked, this, [this] { cmdSetCity_Click(); });
    connect(txtTimeZone, &QLineEdit::textChanged, this, [this] { txtTimeZone_Change(); });
    connect(angleBlock, &AngleDaylightBlock::changed, this, [this](AngleDaylightBlock::Control control) {
        AngleBlockChanged(control);
    });
    for (int i = 1; i <= 2; ++i)
        connect(optAsrRatio[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optAsrRatio_Click(i); });
}

// `page` must be 1 to 4; slot 0 holds no widget.
void frmWizard::ShowPage(int page) {
    headings_->setCurrentWidget(Frame[page]);
    bodies_->setCurrentWidget(Frame2[page]);
}

// This runs on every activation of the window, not only the first, so translation and the place
// prompt follow a language chosen while the wizard waits.
void frmWizard::Form_Activate() {
    const DataState& data = dataState();
    if (!data.UseLanguageFile) return;
    // The language file would give the computed texts its fixed ones: they are kept.
    std::vector<QLabel*> computed = {lblCity2, angleBlock->lblDeprMin, angleBlock->lblDeprMax, angleBlock->Label6,
                                     angleBlock->Label7, lblYearProblem, lblAnglesLoweredAgain};
    std::vector<QString> texts;
    for (QLabel* label : computed) texts.push_back(label->text());
    const QString next = cmdNext->text();
    // If translation fails, the saved texts are not put back, because nothing has overwritten
    // them.
    if (!TranslateForm(this, LanguageFilePath(data.AppFolder, data.LanguageName))) return;
    for (std::size_t i = 0; i < computed.size(); ++i) computed[i]->setText(texts[i]);
    // On the last page, Next reads Finish; translation would give it back its fixed caption.
    if (WizardStep == 4) cmdNext->setText(next);
    // The prompt for a place is the language's own: a language chosen while it waits changes it.
    ShowChosenPlace();
}

bool frmWizard::event(QEvent* event) {
    // Activation is handled before the base class sees the event, so the translated texts are in
    // place when the window is shown active.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    const bool handled = QWidget::event(event);
    // The layout has just taken in a change (the year's message shown, a translation): only now do its
    // wrapped lines tell the height they need.
    if (event->type() == QEvent::LayoutRequest) GrowToHoldPages();
    return handled;
}

// A window's minimum size counts wrapped lines at their widest: the last page with the year's message
// needs more height than the window's first size, and would squeeze its frames and cut its last lines.
void frmWizard::GrowToHoldPages() {
    // The window only ever grows. For example, at width 640, a need of 600 against a height of 540
    // makes it 640 by 600; the next layout request then finds nothing more to add.
    if (const int needed = layout()->totalHeightForWidth(width()); needed > height()) resize(width(), needed);
}

void frmWizard::closeEvent(QCloseEvent* event) {
    // Closed from its frame: as Cancel.
    event->ignore();
    Command3_Click();
}

void frmWizard::ShowOwnedBy(QWidget* owner) {
    // A hidden wizard left loaded is dropped, so the accessor below builds and loads a new one.
    if (frmWizard* loaded = Forms::Loaded<frmWizard>(); loaded && !loaded->isVisible()) Forms::Unload<frmWizard>();
    frmWizard& wizard = Forms::frmWizard();
    if (owner && owner->windowHandle()) {
        // This forces the native window to exist, so windowHandle is not null when the transient
        // parent is set.
        wizard.winId();
        wizard.windowHandle()->setTransientParent(owner->windowHandle());
    }
    // Over the window that opened it; a window hidden in the tray gives no place, the screen's centre does.
    if (owner && owner->isVisible()) {
        const QRect over = owner->window()->frameGeometry();
        // The wizard is centred on the owner's frame. For example, a frame centre of (800, 450)
        // and a 640 by 540 wizard give a top-left corner of (480, 180).
        wizard.move(over.center() - QPoint(wizard.width() / 2, wizard.height() / 2));
    } else {
        CenterForm(&wizard);
    }
    wizard.show();
    wizard.raise();
    wizard.activateWindow();
    // This comes after show because SetTodayPrayerTimes does nothing while the wizard is hidden.
    wizard.SetTodayPrayerTimes();
}

}  // namespace dunel
