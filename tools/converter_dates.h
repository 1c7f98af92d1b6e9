// Dates in the calendar server's own arithmetic, asked of its Converter and read back from its texts: the
// date converter's "today" in Hijri input and its date test follow the component that converts, so that
// today always converts to today. (The face's Hijri date keeps the toolkit's tabular calendar, which can
// differ from the server's by a day.)
#pragma once

#include <QDate>
#include <optional>
#include <string>

#include "platform/toolkit_calendar.h"

namespace dunel {

// The server's texts read back: "Saturday 24 Ramadaan 1420 A.H." (" 5 B.H." before the Hijra, read as
// year -5) and "Thursday 9 December 1999 C.E."; nothing for any other text.
std::optional<DateParts> ReadHijriDateText(const std::string& text);
std::optional<DateParts> ReadGregorianDateText(const std::string& text);

// The server's Hijri date of a Gregorian date; nothing when the server cannot be created or refuses it.
std::optional<DateParts> ServerHijriDate(QDate gregorian);

// Whether the server's calendar has the date: a Gregorian date it accepts, a Hijri date that it converts
// back to itself (its months have 29 or 30 days by the moon, while it takes day 30 of any month and
// moves it on to the next month). Nothing when the server cannot be created.
std::optional<bool> ServerHasDate(const DateParts& date, bool hijri);

}  // namespace dunel
