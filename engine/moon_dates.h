// From a Julian day (the instant of a moon phase or of an eclipse maximum, taken as universal time) to
// the civil date and time of day in the zone typed in the settings window, with English month names
// and the date and time texts of the moon tables.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_hooks.h"
#include "engine/engine_state.h"

namespace dunel {

// The zone of the moon code: the time-zone text read as a number, rounded down to whole hours
// (+5.50 gives 5, -3.50 gives -4). Either "." or "," may separate the decimals, as the user's number
// format writes them; surrounding blanks are ignored. A text that is not a number counts as zone 0.
double MoonTimeZoneHours(const std::string& zoneText);

// Converts jd in the zone of hooks.TimeZoneText, read now, into MoonDateDay, MoonDateMonth and
// MoonDateYear: Gregorian from 1582 October 15, Julian before.
void JdToLocalDate(MoonDate& date, double jd, const EngineHooks& hooks);
// The same for a zone given in whole hours.
void JdToLocalDate(MoonDate& date, double jd, double zoneHours);

// MoonMonthName := the English name of month 1..12; any other value leaves it as it is.
void PhaseMonthName(MoonDate& date, int16_t month);

// "6 January 2000": the whole day, MoonMonthName and the year, no padding.
std::string MoonDateText(const MoonDate& date);
// "21hrs 14min": hours and minutes of the fraction of MoonDateDay, both truncated.
std::string MoonTimeText(const MoonDate& date);

}  // namespace dunel
