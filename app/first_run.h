// What a program that was never set up shows and refuses: no place before the user chose one, no
// times before a year table was computed.
#pragma once

#include <QString>

namespace dunel {

// True once the applied record holds settings a user committed (a record never set up names no language).
bool HasAppliedSettings();

// True while the year table holds the times of CalcYear, computed without a failed day: the year in use,
// which a later try that fails leaves as it is. Without one (never computed, the year changed and its
// table failed, a place that could not be read at the start) no times are shown at all.
bool HasGoodYearTable();
void SetGoodYearTable(bool good);

// The face's and the tray's line in place of the six times while there is no good year table.
QString NoTimesLine();
// The wizard's place caption before a city has been chosen.
QString NoCityChosenText();

}  // namespace dunel
