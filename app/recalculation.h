// The one way the year table is recomputed (behind the message box, at least three seconds in all) and
// the one progress drawing.
#pragma once

namespace dunel {

// Computes the table of the present year from the working settings aside and makes it the year in use
// only when it computed: a year that fails leaves the one in use (none after a change of year). Tells the
// windows that show times (NotifyTimesChanged) and enables the settings window when the computation did
// not fail. A step that fails is passed over and the next one runs. The outcome is CalcFailed.
// The notice is shown only when no other use holds the message box, and closes without stopping the athan.
void RecalculateWithSplash();

// Draws the message box's progress bar to `percent` (0..100) and lets the event loop run once. Touching
// the message box loads it when it is not loaded.
void DrawProgress(double percent);

}  // namespace dunel
