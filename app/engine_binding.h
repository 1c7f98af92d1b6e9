// The engine's view of the program: what the year computation reads of the shared state, and its
// hooks (texts, the progress drawing, the settings window's time-zone box), which the
// program's wiring plugs in.
#pragma once

#include "data/data_state.h"
#include "engine/engine_hooks.h"
#include "engine/year_table.h"

namespace dunel {

// The working settings' angles, zone, daylight saving and Qibla method, the working place's
// coordinates, the Isha angle, the applied language and the smallest angle of the place's band.
YearInputs WorkingYearInputs(const DataState& state);
// The program's hooks: the text table under AppFolder, DrawProgress and the text
// of the settings window's txtTimeZone ("" while that window is not loaded). Empty until wired.
EngineHooks& ProgramEngineHooks();

}  // namespace dunel
