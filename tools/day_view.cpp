/*
 * Shows the six times of one day of the computed year, with the place, the long date and the clock
 * time. SetTimes takes the day's row from the engine's YearTimes table and writes the labels. It
 * also stores the times as fractions of a day in the shared TodayTimes and stores the day in
 * TodayTimesDate. Previous and Next move ShownDate one day at a time, without crossing 1 January
 * or 31 December. Today, and a one-shot timer half a second after construction, bring it back to
 * the clock's date.
 */
#include "tools/day_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/first_run.h"
#include "app/named_control.h"
#include "app/today_display.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "engine/engine_state.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"
#include "tools/tool_window.h"

namespace dunel {

namespace {

// These two tables run in parallel: row i of each names the same time as row i of lblTime.
const char* const kDescriptiveNames[6] = {"Dawn", "Sunrise", "Noon", "Afternoon", "Sunset", "Night"};
const char* const kPrayerNames[6] = {"Fajr", "Shurook", "Zuhr", "Asr", "Maghrib", "Isha"};
// Delay of the one-shot timer that shows today again shortly after the window is built.
constexpr int kReturnToTodayMs = 500;

}  // namespace

// Builds a three-column grid in which each row holds a descriptive name, a prayer name and the
// time label that SetTimes fills.
frmTimes::frmTimes() : ToolWindow() {
    setObjectName(QStringLiteral("frmTimes"));
    setWindowTitle(QStringLiteral("Paryer Times"));

    lblCity = Named(new SkinLabel(this), "lblCity");
    lblCity->setWordWrap(true);
    QFont bold = lblCity->font();
    bold.setBold(true);
    lblCity->setFont(bold);
    lblDate = Named(new SkinLabel(this), "lblDate");
    lblCurrTime = Named(new SkinLabel(this), "lblCurrTime");

    auto times = new QGridLayout;
    times->setHorizontalSpacing(24);
    for (int i = 0; i < 6; ++i) {
        lblDunelName[i] = Named(new SkinLabel(QString::fromLatin1(kDescriptiveNames[i]), this), "lblDunelName", i);
        lblDunelNameArabic[i] =
            Named(new SkinLabel(QString::fromLatin1(kPrayerNames[i]), this), "lblDunelNameArabic", i);
        lblTime[i] = Named(new SkinLabel(this), "lblTime", i);
        lblTime[i]->setFont(bold);
        // A time reads the same way in every language.
        lblTime[i]->setLayoutDirection(Qt::LeftToRight);
        times->addWidget(lblDunelName[i], i, 0);
        times->addWidget(lblDunelNameArabic[i], i, 1);
        times->addWidget(lblTime[i], i, 2);
    }
    times->setColumnStretch(3, 1);

    cmdPrev = NewToolButton(this, "cmdPrev", "Previous Day");
    cmdToday = NewToolButton(this, "cmdToday", "Today");
    cmdNext = NewToolButton(this, "cmdNext", "Next Day");
    auto buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrev);
    buttons->addStretch();
    buttons->addWidget(cmdToday);
    buttons->addStretch();
    buttons->addWidget(cmdNext);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(lblCity);
    layout->addWidget(lblDate);
    layout->addWidget(lblCurrTime);
    layout->addSpacing(8);
    layout->addLayout(times);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(420);

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(kReturnToTodayMs);
    Timer1->setSingleShot(true);
    Timer1->start();  // it runs from the load

    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdToday, &QPushButton::clicked, this, [this] { cmdToday_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmTimes::Form_Load() {
    const DataState& data = dataState();
    lblCity->SetText(QString::fromStdString(data.AppliedPlaceName));
    SkinWindow(this);
    cmdToday_Click();
    // In an Arabic language the descriptive column is hidden, leaving the prayer names beside the
    // times.
    for (SkinLabel* name : lblDunelName) name->setVisible(!IsArabicLanguage(data.LanguageName));
    // The place and the date may be Latin text in an Arabic window: they still start from its leading edge.
    const Qt::Alignment leading =
        Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    // AlignAbsolute makes Left and Right mean the sides of the screen instead of flipping with the
    // layout direction, so the side computed above is the side used.
    for (SkinLabel* label : {lblCity, lblDate, lblCurrTime}) label->setAlignment(leading | Qt::AlignVCenter);
    CenterForm(this);
}

// The date and the clock time are the program's own texts: the translation of the labels keeps them.
void frmTimes::Form_Activate() {
    const DataState& data = dataState();
    if (!data.UseLanguageFile) return;
    // The texts are saved before the translation so that translated captions cannot replace them.
    const QString date = lblDate->Text();
    const QString time = lblCurrTime->Text();
    if (!TranslateForm(this, LanguageFilePath(data.AppFolder, data.LanguageName))) return;
    lblDate->SetText(date);
    lblCurrTime->SetText(time);
}

void frmTimes::SetTimes(const QDate& day) {
    AppState& app = appState();
    const EngineState& engine = engineState();
    // The date is stored even when the day has no row, so TodayTimesDate can name a day whose
    // times were not written.
    app.TodayTimesDate = day;
    // A day outside the computed year has no row: the times shown and TodayTimes stay as they were.
    const qint64 d = QDate(engine.CalcYear, 1, 1).daysTo(day);
    // LeapYear is 1 in a leap year, which gives the table 366 rows instead of 365.
    const int rows = 365 + (engine.LeapYear == 1 ? 1 : 0);
    if (!HasGoodYearTable()) {
        // No times rather than wrong ones, as on the face: the table holds none worth showing.
        for (int i = 0; i < 6; ++i) {
            lblTime[i]->SetText(QString());
            app.TodayTimes[i] = 0;
        }
    } else if (d >= 0 && d < rows) {
        for (int i = 0; i < 6; ++i) {
            // The table holds hours, which are stored as a fraction of a day: 13.5 hours becomes
            // 0.5625.
            const double time = engine.YearTimes[d][i] / 24.0;
            lblTime[i]->SetText(PrayerTimeText(engine.YearTimes[d][i]));
            app.TodayTimes[i] = time;
        }
    }
    lblDate->SetText(FormatDate(day, DateFormat::LongDate));
    // The clock time is always the current time, whichever day is shown.
    lblCurrTime->SetText(FormatTimeOfDay(DayFraction(Clock().Now().time()), TimeFormat::HHMMAmPm));
}

void frmTimes::cmdToday_Click() {
    ShownDate = Clock().Today();
    SetTimes(ShownDate);
}

void frmTimes::cmdNext_Click() {
    // Stepping stops at 31 December, so the view stays in ShownDate's calendar year; the test
    // depends on DayMonth producing text like "31 12".
    if (FormatDate(ShownDate, DateFormat::DayMonth) == QLatin1String("31 12")) return;
    ShownDate = ShownDate.addDays(1);
    SetTimes(ShownDate);
}

void frmTimes::cmdPrev_Click() {
    if (FormatDate(ShownDate, DateFormat::DayMonth) == QLatin1String("01 01")) return;
    ShownDate = ShownDate.addDays(-1);
    SetTimes(ShownDate);
}

void frmTimes::Timer1_Timer() {
    // This runs once, after the window opens, and shows today again.
    Timer1->stop();
    cmdToday_Click();
}

void frmTimes::ShowModal() { ShowToolWindowModal<frmTimes>(); }

}  // namespace dunel
