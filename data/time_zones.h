// The whole-hour time zones around a longitude and the default daylight-saving days of a year.
#pragma once

#include <cstdint>

#include "data/data_state.h"

namespace dunel {

// Sets TimeZoneLower, TimeZoneUpper (the whole-hour zones either side of longitude / 15) and
// TimeZoneSuggested (the nearer; exactly half-way suggests the eastern one). Degrees east. A longitude
// that is not a number or lies beyond a full turn leaves the zones as they were.
void TimeZonesFromLongitude(DataState& state, double longitude);
void TimeZonesFromLongitude(double longitude);

// The default daylight-saving period of `year` as 1-based days of the year: begin is the first Saturday
// of April, end the Saturday before the last Sunday of October, both inclusive. Places south of the
// equator swap the two. The form on the clock's year is in data/default_dst_days.h.
void DefaultDstDays(int year, int16_t& begin, int16_t& end);

}  // namespace dunel
