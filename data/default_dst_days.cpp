/*
 * Fills the default daylight-saving days for the clock service's current year.
 */
#include "data/default_dst_days.h"

#include "platform/clock_service.h"

namespace dunel {

void DefaultDstDays(int16_t& begin, int16_t& end) { DefaultDstDays(Clock().Today().year(), begin, end); }

}  // namespace dunel
