#include "tools/date_converter.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/main_window.h"
#include "app/named_control.h"
#include "app/settings_window.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "engine/angles.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"
#include "platform/toolkit_calendar.h"
#include "tools/converter_dates.h"

namespace dunel {

namespace {

constexpr int kFirstGregorianYear = 1990;
constexpr int kLastGregorianYear = 2050;
constexpr int kFirstHijriYear = 1400;
constexpr int kLastHijriYear = 1450;

QComboBox* NewDateBox(QWidget* parent, const char* name, const char* tip) {
    auto box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(QString::fromLatin1(tip));
    box->setMinimumContentsLength(5);
    box->setLayoutDirection(Qt::LeftToRight);  // numbers read the same way in every language
    return box;
}

void FillNumbers(QComboBox* box, int first, int last) {
    box->clear();
    for (int n = first; n <= last; ++n) box->addItem(QString::number(n));
}

// Shows `n` in the box, its list standing on that item when it has one, so that the list opens there
// rather than on its first item.
void ShowNumber(QComboBox* box, int n) {
    const QString text = QString::number(n);
    const int item = box->findText(text);
    if (item >= 0) box->setCurrentIndex(item);
    box->setEditText(text);
}

// A box's text read as a 16-bit whole number, as the run time reads it; nothing for a text that is no
// number or lies outside that range.
std::optional<int> ReadWholeNumber(const QString& text) {
    const std::optional<double> number = ReadNumber(text.trimmed());
    if (!number || !std::isfinite(*number)) return std::nullopt;
    const int32_t whole = RoundHalfEven(std::clamp(*number, -1e9, 1e9));
    if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return whole;
}

// The program's timers that stand while the converter is open.
void SetClockTimers(bool running) {
    if (frmMain* main = Forms::Loaded<frmMain>()) main->SetClockRunning(running);
    if (running) return;  // the settings window's timers stay off after the close
    if (TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>()) settings->StopTimers();
}

}  // namespace

frmDateConvert::frmDateConvert() {
    setObjectName(QStringLiteral("frmDateConvert"));
    setWindowTitle(QStringLiteral("Date Conversion"));

    Frame2 = Named(new QGroupBox(QStringLiteral("Convert To"), this), "Frame2");
    choGregorian = Named(new QRadioButton(QStringLiteral("Gregorian"), Frame2), "choGregorian");
    choGregorian->setToolTip(QStringLiteral("Calculate Gregorian date from Hijri date entered"));
    choHijri = Named(new QRadioButton(QStringLiteral("Hijri"), Frame2), "choHijri");
    choHijri->setToolTip(QStringLiteral("Calculate Hijri date from Gregorian date entered"));
    choHijri->setChecked(true);
    auto convertTo = new QHBoxLayout(Frame2);
    convertTo->addWidget(choGregorian);
    convertTo->addWidget(choHijri);
    convertTo->addStretch();

    Frame1 = Named(new QGroupBox(QStringLiteral("Enter Date"), this), "Frame1");
    lblDay = Named(new QLabel(QStringLiteral("Day"), Frame1), "lblDay");
    lblMonth = Named(new QLabel(QStringLiteral("Month"), Frame1), "lblMonth");
    lblYear = Named(new QLabel(QStringLiteral("Year"), Frame1), "lblYear");
    cboDay = NewDateBox(Frame1, "cboDay", "Enter the day");
    cboMonth = NewDateBox(Frame1, "cboMonth", "Enter the month");
    cboYear = NewDateBox(Frame1, "cboYear", "Enter the year");
    cboDay->setEditText(QStringLiteral("1"));
    cboMonth->setEditText(QStringLiteral("1"));
    cboYear->setEditText(QStringLiteral("2001"));
    auto date = new QGridLayout(Frame1);
    date->addWidget(lblDay, 0, 0);
    date->addWidget(lblMonth, 0, 1);
    date->addWidget(lblYear, 0, 2);
    date->addWidget(cboDay, 1, 0);
    date->addWidget(cboMonth, 1, 1);
    date->addWidget(cboYear, 1, 2);

    cmdConvert = NewToolButton(this, "cmdConvert", "Convert", "Click to convert");
    cmdConvert->setDefault(true);
    TodaysDate = NewToolButton(this, "TodaysDate", "Today's Date", "Convert todays date");
    cmdClose = NewToolButton(this, "cmdClose", "&Close");
    KelvantorConversionHelp =
        NewToolButton(this, "KelvantorConversionHelp", "Help", "Launch /Hijri date conversion help window");
    lblConvertedDate = Named(new QLabel(QStringLiteral("The Converted Date Is:"), this), "lblConvertedDate");
    lblResult = Named(new SkinLabel(this), "lblResult");
    lblResult->setWordWrap(true);
    lblResult->setMinimumHeight(2 * lblResult->fontMetrics().height());
    QFont bold = lblResult->font();
    bold.setBold(true);
    lblResult->setFont(bold);

    auto actions = new QHBoxLayout;
    actions->addWidget(TodaysDate);
    actions->addStretch();
    actions->addWidget(cmdConvert);
    auto closing = new QHBoxLayout;
    closing->addWidget(KelvantorConversionHelp);
    closing->addStretch();
    closing->addWidget(cmdClose);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame1);
    layout->addLayout(actions);
    layout->addWidget(lblConvertedDate);
    layout->addWidget(lblResult);
    layout->addStretch();
    layout->addLayout(closing);
    setMinimumWidth(400);

    for (QComboBox* box : {cboDay, cboMonth, cboYear}) box->installEventFilter(this);
    OnSelected(choGregorian, [this] { choGregorian_Click(); });
    OnSelected(choHijri, [this] { choHijri_Click(); });
    connect(TodaysDate, &QPushButton::clicked, this, [this] { TodaysDate_Click(); });
    connect(cmdConvert, &QPushButton::clicked, this, [this] { cmdConvert_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmDateConvert::Form_Load() {
    SavedCalendar = static_cast<int16_t>(CalendarSetting());
    SetClockTimers(false);
    FillNumbers(cboDay, 1, 31);
    FillNumbers(cboMonth, 1, 12);
    FillYears(kFirstGregorianYear, kLastGregorianYear);
    TodaysDate_Click();
    SkinWindow(this);
    CenterForm(this);
}

// Only the first activation counts: the window is modal, so coming back to it from a message box or
// from another program is no new activation, and the result it shows stays.
void frmDateConvert::Form_Activate() {
    if (activated_) return;
    activated_ = true;
    TranslateFromLanguageFile(this);
    lblResult->SetText(QString());
}

void frmDateConvert::Form_Unload() { RestoreProgramState(); }

void frmDateConvert::FillYears(int first, int last) { FillNumbers(cboYear, first, last); }

void frmDateConvert::choGregorian_Click() {
    FillYears(kFirstHijriYear, kLastHijriYear);
    SetCalendarSetting(kHijriCalendar);
    TodaysDate_Click();
}

void frmDateConvert::choHijri_Click() {
    FillYears(kFirstGregorianYear, kLastGregorianYear);
    SetCalendarSetting(kGregorianCalendar);
    TodaysDate_Click();
}

// Today in the input calendar: in Hijri input the calendar server's today, which converts back to
// today's Gregorian date (the toolkit's tabular calendar can be a day off it); the toolkit's when the
// server cannot be asked, whose Convert then reports it.
void frmDateConvert::TodaysDate_Click() {
    const DateParts today = HijriInput() ? ServerHijriDate(Clock().Today()).value_or(TodayParts()) : TodayParts();
    ShowNumber(cboDay, today.day);
    ShowNumber(cboMonth, today.month);
    ShowNumber(cboYear, today.year);
    lblResult->SetText(QString());
    cmdConvert_Click();
}

void frmDateConvert::cmdConvert_Click() {
    com::HRESULT created = com::S_OK;
    std::string reason;
    converter_ = com::LateBoundObject::Create(kConverterProgId, &created, &reason);
    if (converter_.IsEmpty()) {
        const QString text = GetLangString(QStringLiteral("frmDateConvert"), QStringLiteral("NoConverter"),
                                           QStringLiteral("The calendar component Kelvantor could not be started, so "
                                                          "no date can be converted."));
        ShowMessage((text + QStringLiteral("\r\n") + QString::fromStdString(reason)).toStdString(),
                    MessageIcon::Critical);
        return;
    }

    const std::optional<int> day = ReadWholeNumber(cboDay->currentText());
    const std::optional<int> month = ReadWholeNumber(cboMonth->currentText());
    const std::optional<int> year = ReadWholeNumber(cboYear->currentText());
    const bool valid = day && month && year && *day >= 1 && *day <= 31 && *month >= 1 && *month <= 12 && *year >= 1;
    if (!valid) {
        const QString text = MsgText("9", "Please check Day, Month, and Year for valid entry.") +
                             QStringLiteral("\r\nValid entry for Day 1-31.\r\n") +
                             MsgText("10", "Valid entry for Month 1-12.") + QStringLiteral("\r\n") +
                             MsgText("11", "Valid entry for Year >= 1.");
        ShowMessage(text.toStdString(), MessageIcon::Critical);
        return;
    }

    const char* member = choHijri->isChecked() ? "CalculateHijri" : "CalculateGregorian";
    const com::CallResult result =
        converter_.Call(member, {com::IntVariant(*year), com::IntVariant(*month), com::IntVariant(*day)});
    converter_.Release();
    // A date the server refuses comes back as its fault text ("Invalid Hijri Day specified"), which is
    // shown as a result is; a call that brings no text at all is reported.
    if (!result.text.empty()) {
        lblResult->SetText(QString::fromStdString(result.text));
        return;
    }
    lblResult->SetText(QString());
    const QString text = GetLangString(QStringLiteral("frmDateConvert"), QStringLiteral("NoResult"),
                                       QStringLiteral("The calendar component Kelvantor gave no result for this date."));
    const QString code = QStringLiteral(" (0x%1)").arg(static_cast<quint32>(result.code), 8, 16, QLatin1Char('0'));
    ShowMessage((text + code).toStdString(), MessageIcon::Critical);
}

void frmDateConvert::cmdClose_Click() { CloseConverter(); }

void frmDateConvert::CloseConverter() {
    RestoreProgramState();
    Forms::UnloadWindow(this);
}

void frmDateConvert::reject() { CloseConverter(); }

void frmDateConvert::RestoreProgramState() {
    if (restored_) return;
    restored_ = true;
    SetCalendarSetting(SavedCalendar);
    SetClockTimers(true);
    converter_.Release();
}

// The input calendar is the calendar setting, which the option buttons switch.
bool frmDateConvert::HijriInput() const { return CalendarSetting() == kHijriCalendar; }

// The dates of the component that converts them; the toolkit's test while it cannot be asked.
bool frmDateConvert::DateTestPasses() const {
    const QString text = cboDay->currentText() + u'/' + cboMonth->currentText() + u'/' + cboYear->currentText();
    const std::optional<DateParts> date = ReadDateText(text);
    if (!date) return false;
    return ServerHasDate(*date, HijriInput()).value_or(IsDateText(text));
}

void frmDateConvert::BoxGotFocus(QComboBox* box) { LastGoodText = box->currentText(); }

void frmDateConvert::BoxKeyDown(QComboBox* box) {
    if (!DateTestPasses()) box->setEditText(LastGoodText);
}

void frmDateConvert::BoxKeyUp(QComboBox* box) {
    if (box->currentText().isEmpty()) return;
    if (DateTestPasses()) LastGoodText = box->currentText();
    else box->setEditText(LastGoodText);
}

void frmDateConvert::BoxLostFocus(QComboBox* box) {
    if (!DateTestPasses()) box->setEditText(LastGoodText);
}

bool frmDateConvert::eventFilter(QObject* watched, QEvent* event) {
    auto box = qobject_cast<QComboBox*>(watched);
    if (box && (box == cboDay || box == cboMonth || box == cboYear)) {
        switch (event->type()) {
            case QEvent::FocusIn: BoxGotFocus(box); break;
            case QEvent::KeyPress: BoxKeyDown(box); break;
            case QEvent::FocusOut: BoxLostFocus(box); break;
            case QEvent::KeyRelease: BoxKeyUp(box); break;  // the key acted when it went down
            default: break;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmDateConvert::ShowModal() { ShowToolWindowModal<frmDateConvert>(); }

}  // namespace dunel
