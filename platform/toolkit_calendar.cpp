/*
 * Keeps one calendar choice for the whole program in a file-scope variable and sends every date
 * split and every date test through the QCalendar that choice selects. Reading a date text only
 * checks its shape, and the validity test is then left to the current calendar.
 */
#include "platform/toolkit_calendar.h"

#include <QRegularExpression>

#include "platform/clock_service.h"

namespace dunel {

namespace {
int calendarSetting = kGregorianCalendar;
}

int CalendarSetting() { return calendarSetting; }

void SetCalendarSetting(int calendar) {
    if (calendar == kGregorianCalendar || calendar == kHijriCalendar) calendarSetting = calendar;
}

QCalendar CurrentCalendar() {
    // The setting only ever holds 0 or 1, so anything but Hijri means Gregorian.
    return QCalendar(calendarSetting == kHijriCalendar ? QCalendar::System::IslamicCivil
                                                       : QCalendar::System::Gregorian);
}

DateParts PartsOf(QDate date) {
    const QCalendar::YearMonthDay ymd = CurrentCalendar().partsFromDate(date);
    // A date the calendar cannot split, such as an invalid QDate, gives day, month and year all 0.
    if (!ymd.isValid()) return {};
    return DateParts{ymd.day, ymd.month, ymd.year};
}

DateParts TodayParts() { return PartsOf(Clock().Today()); }

std::optional<DateParts> ReadDateText(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})\s*[-/. ]\s*(\d{1,2})\s*[-/. ]\s*(\d{1,4})\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const DateParts parts{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    // The groups hold only digits, so toInt cannot fail, but "7.3.0" reads year 0 and is refused
    // here.
    if (parts.year < 1) return std::nullopt;
    return parts;
}

bool IsDateText(const QString& text) {
    const std::optional<DateParts> parts = ReadDateText(text);
    // "31/2/2024" passes ReadDateText, yet isDateValid refuses a February 31st.
    return parts && CurrentCalendar().isDateValid(parts->year, parts->month, parts->day);
}

}  // namespace dunel
