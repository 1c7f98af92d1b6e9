// The twilight angles a newly chosen place starts with.
#pragma once

#include <optional>

#include "data/data_state.h"

namespace dunel {

struct PlaceAngles {
    int Degrees = 0;       // for both Fajr and Isha
    bool Lowered = false;  // below the band's default, which leaves some night of the year without one
};

// The band's default when the year of the working settings computes with it (at the zone the place
// suggests, which Set City commits); otherwise the largest whole degree of the band below it that does,
// for Fajr and Isha alike. Where none does, the default: the year's message then says so.
PlaceAngles AnglesForChosenPlace(const DataState& data);

// The largest whole degree from `largest` down to the band's smallest that, given to Fajr and Isha alike,
// gives a full year with the working settings as they are (zone, daylight saving and its days); none
// when no degree does.
std::optional<int> LargestWorkingAngle(const DataState& data, int largest);

}  // namespace dunel
