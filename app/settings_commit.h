// The commit of the working settings that the settings window's Set and the main window's SetAll share:
// the zone is checked and stored, the year recomputed, and only a good computation becomes the applied
// settings and is stored; a failed one leaves the year, the settings and the stored values in use.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace dunel {

// Mecca, where the Qibla has no direction: its button is disabled while it is the committed place.
inline constexpr int16_t kMeccaCityId = 5183;

// The zone of a text when it is a number from -12 to 12 hours, both included.
std::optional<double> CommitZone(const QString& text);
bool IsCommitZone(double zone);

// "Check the time zone. Suggested time zone: <n>" in the working language.
void ShowInvalidZoneMessage();

// Stores `zone` in the working settings, recomputes the year and, when it computed, applies the working
// settings (a new place is shown by `showAppliedPlace`) and saves them to Settings.DAT, the registry value
// "Isha Dep Angle" and, last, AI.DAT with the Isha angle, so that a save cut short leaves the settings
// applied before whole for the next start. A file or value that cannot be written is reported in one message and
// the other steps still run. When the year failed nothing is applied or stored, and the main window
// names the applied place again.
void CommitWorkingSettings(double zone, const std::function<void()>& showAppliedPlace);

}  // namespace dunel
