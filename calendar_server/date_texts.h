// Validation of a Hijri or Gregorian date and the texts of a converted date or of a fault, shared by
// the Converter and the month layout. Texts are built as single-byte text of at most 255 bytes.
#pragma once

#include <cstdint>
#include <string>

namespace dunel::kelvantor {

// The farthest year either side of the era that either calendar takes: beyond about 130,000 years the
// new-moon series runs away, a converted day runs past its month (Gregorian 149500-07-15 gave
// 32 Shawwal) and days and years leave their 32-bit fields.
inline constexpr std::int32_t kFarthestYear = 100000;

// True for a valid date, leaving `buffer` empty; else false with the fault text in `buffer`.
// Hijri: the day is bad outside 1..30 (whatever the month), the month outside 1..12, the year when 0
// or beyond kFarthestYear either side (negative years count before the Hijra).
bool ValidateHijri(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day);
// Gregorian: the year is bad below 1 or beyond kFarthestYear, the month outside 1..12; the day is
// judged only when both are good, against the length of its month.
bool ValidateGregorian(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day);

// "Invalid Hijri" or "Invalid Gregorian", the bad parts ("Day", "Month", "Year" joined by ", " and
// " & "), then " specified".
void FormatDateFault(std::string& buffer, bool dayBad, bool monthBad, bool yearBad, bool hijri);

// Validates and, for a valid date, writes the converted date: "Thursday 9 December 1999 C.E." or
// "Saturday 24 Ramadaan 1420 A.H." (" 5 B.H." before the Hijra). Returns whether the date was valid.
bool HijriToGregorianText(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day);
bool GregorianToHijriText(std::string& buffer, std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace dunel::kelvantor
