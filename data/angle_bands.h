// The default angle bands: the range of the Fajr and Isha angle controls and the default Fajr angle
// by latitude, read from Dat/A.dat.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/data_state.h"

namespace dunel {

// Where the chosen band's range goes: the program's wiring leads it to the settings window's and the
// wizard's angle scroll bars and range labels. Each receives the smallest and the largest angle in whole
// degrees.
struct AngleRangeHooks {
    // The settings window: minimum and maximum of hsDepr and hsDepr2, then its four range labels.
    std::function<void(int min, int max)> SetSettingsWindowRanges;
    // The wizard, while it is loaded: the same on its own controls, its range labels copied from the
    // settings window, and its lblCity from the settings window's lblCity.
    std::function<void(int min, int max)> SetWizardRanges;
};

// The program's hooks, empty until the program is wired.
AngleRangeHooks& angleRangeHooks();

// Picks the band of `latitude100` (hundredths of a degree): the last band whose limit lies below
// |latitude100|, or the last band when the latitude lies above every limit. A latitude at or below the
// first limit keeps the band chosen before. The chosen band goes to state.CurrentAngleBand with its
// codes unscrambled, and its range to both hooks (skipped while no band has been chosen yet).
// False, with nothing changed, when A.dat cannot be opened or the chosen band is not a valid range.
bool LoadAnglesForLatitude(DataState& state, const std::string& appFolder, int16_t latitude100,
                           const AngleRangeHooks& hooks);
// The same on the program's state, folder and hooks.
bool LoadAnglesForLatitude(int16_t latitude100);

// The band LoadAnglesForLatitude picks for `latitude100` when none was chosen before; nothing when A.dat
// cannot be read, the latitude lies at or below the first limit, or the band is no valid range.
std::optional<AngleBandRecord> AngleBandOfLatitude(const std::string& appFolder, int16_t latitude100);

// One stored record of Dat/A.dat (kAngleBandRecordSize bytes), its codes unscrambled.
AngleBandRecord DecodeAngleBand(const unsigned char* bytes);

// Angles of a band, in whole degrees.
inline int LargestAngle(const AngleBandRecord& band) { return band.AngleCodes[0]; }
inline int DefaultFajrAngle(const AngleBandRecord& band) { return band.AngleCodes[1]; }
inline int SmallestAngle(const AngleBandRecord& band) { return band.AngleCodes[2]; }

}  // namespace dunel
