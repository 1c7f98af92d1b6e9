/*
 * Builds the moon window's four tab pages and its Close row, wires buttons and boxes to their
 * handlers, and runs the window's load, activate and unload steps. The constructor builds the
 * pages first and connects signals after them, because the connects read the control pointers
 * those builders fill in. Form_Load skins the window, reads the current place and fills the date
 * lists. Form_Activate translates the window, then puts back the results and the place name. The
 * event filter turns left clicks on the help link into SkinLabel1_Click and hands date-box events
 * to their guard.
 */
#include "tools/moon_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/named_control.h"
#include "app/settings_window.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"
#include "tools/ramadan_help.h"

namespace dunel {

namespace {

// The spaces are part of the caption; Form_Activate appends another space and the place name to
// it.
const char* const kLocationCaption = " Location is ";

// The boxes hold English rows and numbers whatever the interface's direction.
template <class Widget>
Widget* LeftToRight(Widget* widget) {
    widget->setLayoutDirection(Qt::LeftToRight);
    return widget;
}

QLineEdit* NewNumberBox(QWidget* parent, const char* name) {
    auto box = LeftToRight(Named(new QLineEdit(parent), name));
    // Degree, minute and zone boxes are capped at 70 pixels wide.
    box->setMaximumWidth(70);
    return box;
}

QComboBox* NewDateBox(QWidget* parent, const char* name, const char* text, const char* tip) {
    auto box = LeftToRight(Named(new QComboBox(parent), name));
    box->setEditable(true);
    // The box stays editable so any number can be typed, while NoInsert keeps typed texts out of
    // the drop-down list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);  // completion would write texts that no key typed
    // The starting text is shown without being a list item; FillDateList keeps it when the items
    // are added.
    box->setEditText(QString::fromLatin1(text));
    box->setToolTip(QString::fromLatin1(tip));
    box->setMinimumContentsLength(5);
    return box;
}

void FillDateList(QComboBox* box, int first, int last) {
    const QString text = box->currentText();
    // Signals are blocked while the items are added and the index is reset, so no handler sees the
    // intermediate texts.
    const QSignalBlocker quiet(box);
    for (int n = first; n <= last; ++n) box->addItem(QString::number(n));
    // Adding the first item would select it and replace the shown text. Index -1 followed by
    // setEditText restores the text, so the year box still shows 2001 although its list starts at
    // 2004.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

}  // namespace

QPlainTextEdit* NewLinesBox(QWidget* parent, const char* name) {
    auto box = LeftToRight(Named(new QPlainTextEdit(parent), name));
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without wrapping, each appended line stays on one row and wide lines scroll sideways.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

// The whole text is rebuilt on each call, and each line ends with its own line break.
void AppendBoxLine(QPlainTextEdit* box, const QString& line) { box->setPlainText(box->toPlainText() + line + u'\n'); }

Moon_Phases::Moon_Phases() {
    setObjectName(QStringLiteral("Moon_Phases"));
    setWindowTitle(QStringLiteral("Moon Phases"));

    SSTab1 = Named(new QTabWidget(this), "SSTab1");
    // Form_Activate renames the tabs by index 0 to 3, so the pages must be added in this order.
    SSTab1->addTab(BuildPhasePage(Text1, Text2, Text3, "New Moon", "First Quarter", 0), QStringLiteral("New Moon / First Quarter"));
    SSTab1->addTab(BuildPhasePage(Text4, Text5, Text6, "Full Moon", "Last Quarter", 1), QStringLiteral("Full Moon / Last Quarter"));
    SSTab1->addTab(BuildRiseSetPage(), QStringLiteral("Moon Rise/Set"));
    SSTab1->addTab(BuildEclipsePage(), QStringLiteral("Solar/Lunar Eclipses"));
    // The four captions stand whole side by side in every language: the window widens for them rather than
    // hiding the last behind scroll arrows.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideNone);

    cmdClose = Named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // These connects come after the page builders because cmdCalculate and the other controls are
    // created there.
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connect(optCurrentLocation, &QRadioButton::clicked, this, [this] { optCurrentLocation_Click(); });
    connect(optCustomLocation, &QRadioButton::clicked, this, [this] { optCustomLocation_Click(); });
    connect(Cmdclear, &QPushButton::clicked, this, [this] { Cmdclear_Click(); });
    connect(Cmdeclipse_moon, &QPushButton::clicked, this, [this] { Cmdeclipse_moon_Click(); });
    connect(Cmdeclipse_sun, &QPushButton::clicked, this, [this] { Cmdeclipse_sun_Click(); });
    // An edit that breaks the typing rule is undone by writing back the last accepted text.
    // textEdited fires only on user edits, so that setText does not re-enter this handler.
    connect(txtTimeZone, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ZoneTextAcceptedWhileTyping(text)) lastGoodZoneText_ = text;
        else txtTimeZone->setText(lastGoodZoneText_);
    });
    // Events of the three date boxes and the link label are routed to eventFilter.
    for (QObject* watched : {static_cast<QObject*>(cboDay), static_cast<QObject*>(cboMonth),
                             static_cast<QObject*>(cboYear), static_cast<QObject*>(SkinLabel1)})
        watched->installEventFilter(this);
    resize(660, 470);
}

QWidget* Moon_Phases::BuildPhasePage(QPlainTextEdit*& hijri, QPlainTextEdit*& first, QPlainTextEdit*& second,
                                     const char* firstHeading, const char* secondHeading, int page) {
    auto widget = new QWidget;
    // Page 0 names its three boxes Text1 to Text3 and page 1 names them Text4 to Text6. The
    // caller's pointers are filled through the references.
    hijri = NewLinesBox(widget, page == 0 ? "Text1" : "Text4");
    first = NewLinesBox(widget, page == 0 ? "Text2" : "Text5");
    second = NewLinesBox(widget, page == 0 ? "Text3" : "Text6");
    auto grid = new QGridLayout(widget);
    const char* headings[] = {"Hijri Month", firstHeading, secondHeading};
    QPlainTextEdit* boxes[] = {hijri, first, second};
    for (int column = 0; column < 3; ++column) {
        // Each heading's index is page * 3 + column, so the six headings get 0 to 5.
        grid->addWidget(Named(new QLabel(QString::fromLatin1(headings[column]), widget), "lblHeading", page * 3 + column),
                        0, column);
        grid->addWidget(boxes[column], 1, column);
        // The columns stretch in a 2:3:3 ratio, with the Hijri month column the narrowest.
        grid->setColumnStretch(column, column == 0 ? 2 : 3);
    }
    return widget;
}

QWidget* Moon_Phases::BuildRiseSetPage() {
    auto page = new QWidget;
    optCurrentLocation = Named(new QRadioButton(QString::fromLatin1(kLocationCaption), page), "optCurrentLocation");
    optCustomLocation = Named(new QRadioButton(QStringLiteral("Custom Location"), page), "optCustomLocation");
    // Current location is the starting choice, which Form_Load matches by running
    // optCurrentLocation_Click.
    optCurrentLocation->setChecked(true);

    SkinLabel4 = Named(new SkinLabel(QStringLiteral("Latitude:"), page), "SkinLabel4");
    SkinLabel5 = Named(new SkinLabel(QStringLiteral("Longtiude:"), page), "SkinLabel5");
    SkinLabel6 = Named(new SkinLabel(QStringLiteral("Hours"), page), "SkinLabel6");
    SkinLabel7 = Named(new SkinLabel(QStringLiteral("Minutes"), page), "SkinLabel7");
    SkinLabel8 = Named(new SkinLabel(QStringLiteral("Time Zone"), page), "SkinLabel8");
    txtLatH = NewNumberBox(page, "txtLatH");
    txtLatM = NewNumberBox(page, "txtLatM");
    txtLongH = NewNumberBox(page, "txtLongH");
    txtLongM = NewNumberBox(page, "txtLongM");
    txtTimeZone = NewNumberBox(page, "txtTimeZone");

    Frame3 = Named(new QGroupBox(page), "Frame3");
    optNorth = Named(new QRadioButton(QStringLiteral("North"), Frame3), "optNorth");
    optSouth = Named(new QRadioButton(QStringLiteral("South"), Frame3), "optSouth");
    Frame4 = Named(new QGroupBox(page), "Frame4");
    optEast = Named(new QRadioButton(QStringLiteral("East"), Frame4), "optEast");
    optWest = Named(new QRadioButton(QStringLiteral("West"), Frame4), "optWest");
    // North and East start checked. Each pair is exclusive only within its own group box, apart
    // from the two location buttons.
    optNorth->setChecked(true);
    optEast->setChecked(true);
    for (auto [frame, a, b] : {std::tuple{Frame3, optNorth, optSouth}, std::tuple{Frame4, optEast, optWest}}) {
        auto row = new QHBoxLayout(frame);
        row->setContentsMargins(6, 2, 6, 2);
        row->addWidget(a);
        row->addWidget(b);
    }

    Frame5 = Named(new QGroupBox(QStringLiteral("Day Light Saving"), page), "Frame5");
    chkDayLightSaving = Named(new QCheckBox(QStringLiteral("Day Light Saving"), Frame5), "chkDayLightSaving");
    (new QVBoxLayout(Frame5))->addWidget(chkDayLightSaving);

    Frame1 = Named(new QGroupBox(QStringLiteral("Enter Date"), page), "Frame1");
    cboDay = NewDateBox(Frame1, "cboDay", "1", "Enter the day");
    cboMonth = NewDateBox(Frame1, "cboMonth", "1", "Enter the month");
    cboYear = NewDateBox(Frame1, "cboYear", "2001", "Enter the year");
    auto date = new QGridLayout(Frame1);
    const char* dateLabels[] = {"Day", "Month", "Year"};
    QComboBox* dateBoxes[] = {cboDay, cboMonth, cboYear};
    for (int i = 0; i < 3; ++i) {
        date->addWidget(Named(new QLabel(QString::fromLatin1(dateLabels[i]), Frame1), "lblDate", i), 0, i);
        date->addWidget(dateBoxes[i], 1, i);
    }

    cmdCalculate = Named(new QPushButton(QStringLiteral("Calculate"), page), "cmdCalculate");
    lblMoonRise = Named(new SkinLabel(page), "lblMoonRise");
    lblMoonSet = Named(new SkinLabel(page), "lblMoonSet");
    // The results can be selected for copying, and the minimum width leaves room for a full time.
    for (SkinLabel* result : {lblMoonRise, lblMoonSet}) {
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        result->setMinimumWidth(180);
    }
    SkinLabel2 = Named(new SkinLabel(QStringLiteral("Press \"Calculate\" to define the rise and set of the moon at the "
                                                    "selected date and city."),
                                     page),
                       "SkinLabel2");
    SkinLabel2->setWordWrap(true);
    SkinLabel1 = Named(new SkinLabel(QStringLiteral("To define astronomically the 1st.day of RAMADAN(or any month) click here"),
                                     page),
                       "SkinLabel1");
    SkinLabel1->setWordWrap(true);
    SkinLabel1->setCursor(Qt::PointingHandCursor);
    // Clicks on the link reach SkinLabel1_Click through eventFilter, which the constructor
    // installs on this label.
    SkinAsLink(SkinLabel1);

    auto place = new QGridLayout;
    place->addWidget(SkinLabel6, 0, 1);
    place->addWidget(SkinLabel7, 0, 2);
    place->addWidget(SkinLabel4, 1, 0);
    place->addWidget(txtLatH, 1, 1);
    place->addWidget(txtLatM, 1, 2);
    place->addWidget(Frame3, 1, 3);
    place->addWidget(SkinLabel5, 2, 0);
    place->addWidget(txtLongH, 2, 1);
    place->addWidget(txtLongM, 2, 2);
    place->addWidget(Frame4, 2, 3);
    place->addWidget(SkinLabel8, 3, 0);
    place->addWidget(txtTimeZone, 3, 1);
    // Column 4 takes all the spare width, so the place fields stay packed to the left.
    place->setColumnStretch(4, 1);

    auto dateAndSaving = new QHBoxLayout;
    dateAndSaving->addWidget(Frame1);
    dateAndSaving->addWidget(Frame5);
    dateAndSaving->addStretch();

    auto results = new QHBoxLayout;
    results->addWidget(cmdCalculate);
    results->addSpacing(12);
    results->addWidget(lblMoonRise);
    results->addWidget(lblMoonSet);
    results->addStretch();

    auto layout = new QVBoxLayout(page);
    layout->addWidget(optCurrentLocation);
    layout->addWidget(optCustomLocation);
    layout->addLayout(place);
    layout->addLayout(dateAndSaving);
    layout->addWidget(SkinLabel2);
    layout->addLayout(results);
    // The stretch pushes the help link to the bottom of the page.
    layout->addStretch();
    layout->addWidget(SkinLabel1);
    return page;
}

QWidget* Moon_Phases::BuildEclipsePage() {
    auto page = new QWidget;
    Text7 = NewLinesBox(page, "Text7");
    Cmdeclipse_moon = Named(new QPushButton(QStringLiteral("Lunar Eclipse"), page), "Cmdeclipse_moon");
    Cmdeclipse_sun = Named(new QPushButton(QStringLiteral("Sun Eclipse"), page), "Cmdeclipse_sun");
    Cmdclear = Named(new QPushButton(QStringLiteral("Clear"), page), "Cmdclear");
    auto buttons = new QVBoxLayout;
    buttons->addWidget(Cmdeclipse_moon);
    buttons->addWidget(Cmdeclipse_sun);
    buttons->addWidget(Cmdclear);
    buttons->addStretch();
    auto layout = new QHBoxLayout(page);
    layout->addWidget(Text7, 1);
    layout->addLayout(buttons);
    return page;
}

void Moon_Phases::Form_Load() {
    SkinWindow(this);
    // This runs before the lists are filled and reads the date boxes' starting texts, 1/1/2001, to
    // set the daylight-saving box.
    optCurrentLocation_Click();
    FillDateList(cboDay, 1, 31);
    FillDateList(cboMonth, 1, 12);
    // The year list covers 2004 to 2050; any other year can still be typed.
    FillDateList(cboYear, 2004, 2050);
}

void Moon_Phases::Form_Activate() {
    // The results stay until the next Calculate: translation must not blank them.
    const QString rise = lblMoonRise->Text();
    const QString set = lblMoonSet->Text();
    // The result texts are saved before translation and written back after it.
    const bool translated = TranslateFromLanguageFile(this);
    lblMoonRise->SetText(rise);
    lblMoonSet->SetText(set);

    const TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
    // Without a translation the caption is rebuilt from kLocationCaption. With one, the caption as
    // translation left it is the base.
    const QString base = translated ? optCurrentLocation->text() : QString::fromLatin1(kLocationCaption);
    optCurrentLocation->setText(base + u' ' + (settings ? settings->PlaceNameText() : QString()));

    // Tab captions come from keys 15 to 18 of the "other" section, in the tab order the
    // constructor set.
    const char* tabs[4][2] = {{"15", "New moon / First Quarter"}, {"16", "Full Moon / Last Quarter"},
                              {"17", "Moon Rise / Set"},          {"18", "Solar / Lunar Eclipses"}};
    for (int i = 0; i < 4; ++i)
        SSTab1->setTabText(i, GetLangString(QStringLiteral("other"), QString::fromLatin1(tabs[i][0]),
                                            QString::fromLatin1(tabs[i][1])));
}

void Moon_Phases::Form_Unload() {
    // Closing recenters the settings window when it is still loaded.
    if (TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>()) CenterForm(settings);
}

void Moon_Phases::cmdClose_Click() { Forms::Unload<Moon_Phases>(); }

void Moon_Phases::SkinLabel1_Click() { ShowRamadanHelpOver(this); }

void Moon_Phases::ShowModalOver(QWidget* owner) {
    ExecOwnedBy(this, owner);
}

bool Moon_Phases::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SkinLabel1) {
        // Only a mouse event may be read as one.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            SkinLabel1_Click();
        // Returning false lets the label handle the event as well.
        return false;
    }
    // Date-box events still reach the box after their guard has run.
    if (DateBoxEvent(watched, event->type())) return false;
    return QDialog::eventFilter(watched, event);
}

}  // namespace dunel
