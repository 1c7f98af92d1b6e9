// The twilight angles a newly chosen place starts with.
#pragma once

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

}  // namespace dunel
