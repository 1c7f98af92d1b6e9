// The toolkit's named formats and number conversions. Texts follow the default QLocale (the user's
// locale unless a test pins another); dates follow the calendar setting (platform/toolkit_calendar.h).
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace dunel {

// Times of day given as a fraction of a day (0.5 is noon), rounded to the nearest second. Only the
// fraction counts: 1.25 and -0.25 are both 06:00.
enum class TimeFormat {
    MediumTime,   // "Medium Time": 12-hour hours and minutes with the AM/PM designator, "05:34 PM"
    LongTime,     // "Long Time": the locale's long time form without a time zone, "5:34:12 PM"
    HMS,          // "h:m:s": no leading zeros, hours modulo 24, "5:4:9"
    HHMMAmPm,     // "HH:MM AMPM": "05:34 PM"
};
QString FormatTimeOfDay(double dayFraction, TimeFormat format);

enum class DateFormat {
    LongDate,      // "Long Date": the locale's long date form
    WeekdayName,   // "dddd": the weekday's full name
    MonthNameYear, // "mmmm yyyy": the month's full name and the year
    DayMonth,      // "dd mm": two-digit day and month
};
QString FormatDate(QDate date, DateFormat format);

// "#0": the number rounded to a whole number (halves away from zero).
QString FormatWhole(double value);
// "+#0.00;-#0.00": sign, at least one integer digit, two decimals; zero is "+0.00".
QString FormatSignedHundredths(double value);

// The run time's text of a double: up to 15 significant digits in the shortest form, the locale's
// decimal separator, exponent form for very large or small numbers ("1E+20", "1E-05").
QString NumberText(double value);

// The numeric test and the reading of a number typed by the user, in the locale's number format
// (surrounding blanks allowed, a leading sign, group separators). Empty text is no number.
std::optional<double> ReadNumber(const QString& text);
inline bool IsNumeric(const QString& text) { return ReadNumber(text).has_value(); }

}  // namespace dunel
