// The default daylight-saving days of the current year, on the year of the clock service.
#pragma once

#include <cstdint>

#include "data/time_zones.h"

namespace dunel {

void DefaultDstDays(int16_t& begin, int16_t& end);

}  // namespace dunel
