#include "calendar_server/date_texts.h"

#include <cstdarg>
#include <cstdio>

#include "calendar_server/hijri_calendar.h"

namespace dunel::kelvantor {

namespace {

// Appends printf-style text, the whole kept within the 255 bytes of the text buffer.
[[gnu::format(printf, 2, 3)]] void Append(std::string& buffer, const char* format, ...) {
    char piece[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    buffer += piece;
    if (buffer.size() > 255) buffer.resize(255);
}

// " %d A.H." from year 1 on, else " %d B.H." with the year without its sign.
void AppendHijriYear(std::string& buffer, std::int32_t year) {
    if (year >= 1) Append(buffer, " %d A.H.", year);
    else Append(buffer, " %lld B.H.", -static_cast<long long>(year));
}

}  // namespace

void FormatDateFault(std::string& buffer, bool dayBad, bool monthBad, bool yearBad, bool hijri) {
    buffer = hijri ? "Invalid Hijri" : "Invalid Gregorian";
    if (dayBad) buffer += " Day";
    if (monthBad) {
        if (dayBad && yearBad) buffer += ",";
        else if (dayBad) buffer += " &";
        buffer += " Month";
    }
    if (yearBad) {
        if (dayBad || monthBad) buffer += " &";
        buffer += " Year";
    }
    buffer += " specified";
}

bool ValidateHijri(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day) {
    const bool dayBad = day < 1 || day > 30;
    const bool monthBad = month < 1 || month > 12;
    const bool yearBad = year == 0;
    buffer.clear();
    if (!dayBad && !monthBad && !yearBad) return true;
    FormatDateFault(buffer, dayBad, monthBad, yearBad, true);
    return false;
}

bool ValidateGregorian(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day) {
    const bool yearBad = year < 1;
    const bool monthBad = month < 1 || month > 12;
    const bool dayBad = !yearBad && !monthBad && (day < 1 || day > DaysInGregorianMonth(month, year));
    buffer.clear();
    if (!dayBad && !monthBad && !yearBad) return true;
    FormatDateFault(buffer, dayBad, monthBad, yearBad, false);
    return false;
}

bool HijriToGregorianText(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day) {
    if (!ValidateHijri(buffer, year, month, day)) return false;
    const DateRecord r = HijriToGregorian(year, month, day);
    Append(buffer, "%s %d %s %d C.E.", WeekdayName(r.Weekday + 1), r.Day, GregorianMonthName(r.Month),
           r.Year);
    return true;
}

bool GregorianToHijriText(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day) {
    if (!ValidateGregorian(buffer, year, month, day)) return false;
    const DateRecord r = GregorianToHijri(year, month, day);
    Append(buffer, "%s %d %s", WeekdayName(r.Weekday + 1), r.Day, HijriMonthName(r.Month));
    AppendHijriYear(buffer, r.Year);
    return true;
}

}  // namespace dunel::kelvantor
