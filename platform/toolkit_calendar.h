// The toolkit's program-wide calendar setting and the date functions that follow it: today's day,
// month and year, and the test whether a text is a date. Normally Gregorian; the date converter and the
// movie-variable refresh switch it for a while and put it back.
#pragma once

#include <QCalendar>
#include <QDate>
#include <QString>
#include <optional>

namespace dunel {

inline constexpr int kGregorianCalendar = 0;
inline constexpr int kHijriCalendar = 1;  // the tabular (civil) Islamic calendar

// 0 Gregorian, 1 Hijri. Setting any other value is ignored.
int CalendarSetting();
void SetCalendarSetting(int calendar);
QCalendar CurrentCalendar();

struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};

// A date split in the current calendar; today's date comes from the clock service.
DateParts PartsOf(QDate date);
DateParts TodayParts();

// The day, month and year of a text written as day, month and year, separated by "/", "-", "." or
// blanks, e.g. "29/2/2024" (one or two digits for the day and the month, one to four for the year);
// nothing for any other text or a year below 1. Whether they make a date is not asked.
std::optional<DateParts> ReadDateText(const QString& text);

// True when the text is a real date of the current calendar written as ReadDateText reads it. Callers
// join their day, month and year boxes in that order; a year below 1 or above 9999 is no date.
bool IsDateText(const QString& text);

// Restores the calendar setting it found when it goes out of scope.
class CalendarSettingGuard {
public:
    CalendarSettingGuard() : saved_(CalendarSetting()) {}
    ~CalendarSettingGuard() { SetCalendarSetting(saved_); }
    CalendarSettingGuard(const CalendarSettingGuard&) = delete;
    CalendarSettingGuard& operator=(const CalendarSettingGuard&) = delete;

private:
    int saved_;
};

}  // namespace dunel
