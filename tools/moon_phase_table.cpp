/*
 * Builds the current year's moon phase table and writes it into the moon window. Each row is made
 * by converting one lunation's phase time into the shared engine state and then reading that state
 * back as text, so the conversion must come before the read. The Hijri column comes from the
 * built-in labels when the year has a label range. Otherwise each new-moon row is parsed and its
 * date is sent to the Converter. mnuMoonPhases_Click clears the boxes, builds the table, fills the
 * window and shows it.
 */
#include "tools/moon_phase_table.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

#include "app/engine_binding.h"
#include "app/main_window.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "engine/moon_dates.h"
#include "platform/clock_service.h"
#include "platform/com/object_client.h"
#include "tools/date_converter.h"
#include "tools/moon_window.h"

namespace dunel {

namespace {

// Three names carry a blank of their own, so their labels have two blanks before the year.
const char* const kHijriMonthNames[12] = {"Muharram", "Safar ",   "Rabi'Awal", "Rabi'Thani", "Jamad Awal", "Jamad Thani",
                                          "Rajab",    "Sha'ban", "Ramadan ",  "Shawwal ",   "Zul Qaada",  "Zul Hijja"};

// For example, ("Ramadan ", 1441) gives "Ramadan  1441", with two blanks because the name carries
// its own.
std::string Label(const char* name, int hijriYear) { return std::string(name) + " " + std::to_string(hijriYear); }

// The row text of the phase just converted: a new moon has ", " before the time, the others ",  ".
std::string PhaseRow(MoonPhase phase) {
    const EngineState& state = engineState();
    return MoonDateText(state) + (phase == MoonPhase::New ? ", " : ",  ") + MoonTimeText(state);
}

// PhaseRow reads the date that JdToLocalDate has just left in the engine state, so each row must
// be converted and read before the next conversion.
std::string RowOfPhase(int16_t year, int16_t monthIndex, MoonPhase phase) {
    EngineState& state = engineState();
    JdToLocalDate(state, MoonPhaseJde(year, monthIndex, phase), ProgramEngineHooks());
    PhaseMonthName(state, state.MoonDateMonth);
    return PhaseRow(phase);
}

QString HijriErrorText() { return GetLangString(QStringLiteral("msg"), QStringLiteral("12"), QStringLiteral("Error")); }

}  // namespace

// For 2000 the labels are Shawwal to Zul Hijja 1420 (indices 0 to 2), then the twelve months of
// 1421 (3 to 14) and of 1422 (15 to 26), 27 in all.
std::vector<std::string> BuildHijriMonthLabels(int16_t year) {
    std::vector<std::string> labels = {Label("Shawwal", year - 580), Label("Zul Qaada", year - 580),
                                       Label("Zul Hijja", year - 580)};
    for (int hijriYear : {year - 579, year - 578})
        for (const char* name : kHijriMonthNames) labels.push_back(Label(name, hijriYear));
    return labels;
}

// Both bounds are inclusive. For 2008 the range is {3, 15}, which writes labels 3 to 15, thirteen
// in all. 2011 lies between two rows, so it gets nothing.
std::optional<LabelRange> TableLabelRange(int16_t year) {
    struct Row {
        int from, to;
        LabelRange range;
    };
    // 2007, 2019 and 2020 write twelve labels beside thirteen lunations.
    static const Row rows[] = {{2000, 2002, {0, 12}},  {2003, 2006, {1, 13}},  {2007, 2007, {2, 13}},
                               {2008, 2010, {3, 15}},  {2012, 2013, {4, 16}},  {2014, 2016, {5, 17}},
                               {2017, 2018, {6, 18}},  {2019, 2020, {7, 18}}};
    for (const Row& row : rows)
        if (year >= row.from && year <= row.to) return row.range;
    return std::nullopt;
}

int16_t MonthOfYear(const std::string& name) {
    static const char* const months[12] = {"january", "february", "march",     "april",   "may",      "june",
                                           "july",    "august",   "september", "october", "november", "december"};
    const QString lower = QString::fromStdString(name).toLower();
    for (int i = 0; i < 12; ++i)
        if (lower == QLatin1String(months[i])) return static_cast<int16_t>(i + 1);
    return -1;
}

// Only the text before the first comma is parsed, and it must be exactly three words: day, month
// name and year. An unknown month gives -1, which makes the date invalid. With no comma, the whole
// row is parsed.
QString HijriOfNewMoon(const std::string& row) {
    const QString text = QString::fromStdString(row);
    const QStringList words = text.left(text.indexOf(u',')).split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 3) return HijriErrorText();
    bool dayOk = false, yearOk = false;
    const int day = words[0].toInt(&dayOk);
    const int year = words[2].toInt(&yearOk);
    const int month = MonthOfYear(words[1].toStdString());
    const QDate date = QDate(year, month, day);
    if (!dayOk || !yearOk || !date.isValid()) return HijriErrorText();
    const QDate asked = date.addDays(2);

    // A new Converter is created for every row, so a year outside the table makes thirteen of
    // them.
    const auto converter = com::LateBoundObject::Create(kConverterProgId);
    if (converter.IsEmpty()) return HijriErrorText();
    const com::CallResult answer = converter.Call(
        "CalculateHijri", {com::IntVariant(asked.year()), com::IntVariant(asked.month()), com::IntVariant(asked.day())});
    if (!answer.Succeeded() || answer.type != com::VarType::String) return HijriErrorText();

    // Weekday, day, month name (one or two words), year, era: all words but the first two and the last.
    const QStringList parts = QString::fromStdString(answer.text).split(u' ');
    QString result;
    // A reply of four words or fewer copies nothing and leaves an empty result.
    for (qsizetype m = 2; m < parts.size() - 1; ++m) result += u' ' + parts[m];
    return result;
}

void MoonPhaseTable::CalcNewMoons() {
    for (int i = 0; i < kTableLunations; ++i) NewMoonRows[i] = RowOfPhase(year_, static_cast<int16_t>(i), MoonPhase::New);
}

void MoonPhaseTable::CalcPhaseRows(MoonPhase phase, std::array<std::string, kTableLunations>& rows) {
    for (int i = 0; i < kTableLunations; ++i) rows[i] = RowOfPhase(year_, static_cast<int16_t>(i), phase);
}

// With a range, last - first + 1 labels go into both Hijri boxes. Without one, each new-moon row
// costs one Converter call, and Text4 is given a copy of Text1.
void MoonPhaseTable::FillMoonPhaseWindow(Moon_Phases& window) const {
    if (const std::optional<LabelRange> range = TableLabelRange(year_)) {
        for (int j = range->first; j <= range->last; ++j) {
            AppendBoxLine(window.Text1, QString::fromStdString(HijriMonthLabels[j]));
            AppendBoxLine(window.Text4, QString::fromStdString(HijriMonthLabels[j]));
        }
    } else {
        for (const std::string& row : NewMoonRows) AppendBoxLine(window.Text1, HijriOfNewMoon(row));
        window.Text4->setPlainText(window.Text1->toPlainText());
    }
    // Text2 gets the new moons, Text3 the first quarters, Text5 the full moons and Text6 the last
    // quarters, one line per lunation.
    for (int j = 0; j < kTableLunations; ++j) {
        AppendBoxLine(window.Text2, QString::fromStdString(NewMoonRows[j]));
        AppendBoxLine(window.Text3, QString::fromStdString(FirstQuarterRows[j]));
        AppendBoxLine(window.Text5, QString::fromStdString(FullMoonRows[j]));
        AppendBoxLine(window.Text6, QString::fromStdString(LastQuarterRows[j]));
    }
}

void mnuMoonPhases_Click() {
    QPointer<Moon_Phases> window(&Forms::Get<Moon_Phases>());
    for (QPlainTextEdit* box : window->TextBoxes()) box->setPlainText(QString());

    MoonPhaseTable table(static_cast<int16_t>(Clock().Today().year()));
    table.HijriMonthLabels = BuildHijriMonthLabels(static_cast<int16_t>(Clock().Today().year()));
    // Each of these calls overwrites the engine's last conversion, and the window is filled only
    // from the stored rows.
    table.CalcNewMoons();
    table.CalcFirstQuarters();
    table.CalcFullMoons();
    table.CalcLastQuarters();
    table.FillMoonPhaseWindow(*window);

    CenterForm(window);
    window->ShowModalOver(&Forms::frmMain());
}

}  // namespace dunel
