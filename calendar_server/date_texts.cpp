/*
 * Validates dates and assembles the text of a conversion or of a fault. Each Text function
 * validates first. On a bad date it leaves the fault text in the buffer and returns false. On a
 * good date the buffer starts empty, and the converted date is appended piece by piece, with the
 * whole held to 255 bytes.
 */
#include "calendar_server/date_texts.h"

#include <charconv>
#include <string_view>

#include "calendar_server/hijri_calendar.h"

namespace dunel::kelvantor {

namespace {

// Appends a piece of text, the whole kept within the 255 bytes of the text buffer. Built piece by
// piece rather than through printf, which was a third of a conversion's work.
void Append(std::string& buffer, std::string_view piece) {
    buffer += piece;
    // Cutting back keeps the first 255 bytes, so an over-long text loses its tail, not its start.
    if (buffer.size() > 255) buffer.resize(255);
}

void AppendNumber(std::string& buffer, long long number) {
    char digits[24];
    // 24 characters hold any long long in decimal (at most 20 with the sign), so to_chars has room
    // here.
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    Append(buffer, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// "<weekday> <day> <month>"
void AppendDay(std::string& buffer, const DateRecord& r, const char* monthName) {
    // DateRecord weekdays run 0..6 and the name table 1..7, hence the + 1.
    Append(buffer, WeekdayName(r.Weekday + 1));
    Append(buffer, " ");
    AppendNumber(buffer, r.Day);
    Append(buffer, " ");
    Append(buffer, monthName);
}

// " <year> A.H." from year 1 on, else " <year> B.H." with the year without its sign.
void AppendHijriYear(std::string& buffer, std::int32_t year) {
    Append(buffer, " ");
    // The year is widened before negation so the most negative int32 still negates; year -5 gives
    // " 5 B.H.".
    AppendNumber(buffer, year >= 1 ? year : -static_cast<long long>(year));
    Append(buffer, year >= 1 ? " A.H." : " B.H.");
}

}  // namespace

void FormatDateFault(std::string& buffer, bool dayBad, bool monthBad, bool yearBad, bool hijri) {
    buffer = hijri ? "Invalid Hijri" : "Invalid Gregorian";
    if (dayBad) buffer += " Day";
    if (monthBad) {
        // With all three bad, the month is joined by a comma and the year by " &": "Invalid Hijri
        // Day, Month & Year specified". Day and month alone give "Day & Month", and month and year
        // give "Month & Year".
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
    // There is no year 0, so 0 is bad while -1, the year before the Hijra, is taken.
    const bool yearBad = year == 0 || year > kFarthestYear || year < -kFarthestYear;
    buffer.clear();
    if (!dayBad && !monthBad && !yearBad) return true;
    FormatDateFault(buffer, dayBad, monthBad, yearBad, true);
    return false;
}

bool ValidateGregorian(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day) {
    const bool yearBad = year < 1 || year > kFarthestYear;
    const bool monthBad = month < 1 || month > 12;
    // The day is judged only with a good month and year because the month's length depends on
    // both. With a bad month only "Month" is reported, whatever the day.
    const bool dayBad = !yearBad && !monthBad && (day < 1 || day > DaysInGregorianMonth(month, year));
    buffer.clear();
    if (!dayBad && !monthBad && !yearBad) return true;
    FormatDateFault(buffer, dayBad, monthBad, yearBad, false);
    return false;
}

bool HijriToGregorianText(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day) {
    if (!ValidateHijri(buffer, year, month, day)) return false;
    const DateRecord r = HijriToGregorian(year, month, day);
    AppendDay(buffer, r, GregorianMonthName(r.Month));
    Append(buffer, " ");
    AppendNumber(buffer, r.Year);
    Append(buffer, " C.E.");
    return true;
}

bool GregorianToHijriText(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day) {
    if (!ValidateGregorian(buffer, year, month, day)) return false;
    const DateRecord r = GregorianToHijri(year, month, day);
    AppendDay(buffer, r, HijriMonthName(r.Month));
    AppendHijriYear(buffer, r.Year);
    return true;
}

}  // namespace dunel::kelvantor
