/*
 * Derives the whole-hour time zones around a longitude and writes them into the shared DataState.
 * It also gives the default daylight-saving days of a year, using the std::chrono calendar to find
 * the weekdays.
 */
#include "data/time_zones.h"

#include <chrono>
#include <cmath>

namespace dunel {

void TimeZonesFromLongitude(DataState& state, double longitude) {
    // Written as a negated comparison so a NaN longitude also returns, since every comparison with
    // NaN is false.
    if (!(std::fabs(longitude) <= 360)) return;
    const int q = static_cast<int>(std::trunc(longitude / 15));
    // trunc rounds toward zero, so negative longitudes step one further west: -22.5 gives q = -1,
    // lower -2, upper -1, and the 0.5 distance suggests -1.
    const int lower = longitude >= 0 ? q : q - 1;
    const int upper = lower + 1;
    state.TimeZoneLower = lower;
    state.TimeZoneUpper = upper;
    state.TimeZoneSuggested = std::fabs(longitude / 15 - lower) >= 0.5 ? upper : lower;
}

void TimeZonesFromLongitude(double longitude) { TimeZonesFromLongitude(dataState(), longitude); }

void DefaultDstDays(int year, int16_t& begin, int16_t& end) {
    using namespace std::chrono;
    const std::chrono::year y{year};
    const sys_days newYear{y / January / 1};
    sys_days firstSaturday{y / April / Saturday[1]};
    sys_days lastSunday{y / October / Sunday[last]};
    // The +1 makes the difference a 1-based day number, so 1 January itself would be day 1.
    begin = static_cast<int16_t>((firstSaturday - newYear).count() + 1);
    // Days from 1 January to the last Sunday: read as a 1-based day, the Saturday before it.
    end = static_cast<int16_t>((lastSunday - newYear).count());
}

}  // namespace dunel
