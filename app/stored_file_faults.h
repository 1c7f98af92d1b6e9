// What the program tells and does when a stored file is damaged or cannot be written: settings records
// that no save produces, place files that cannot be read, registry writes that fail, and the temporary
// files that interrupted saves leave behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records.h"
#include "data/settings_files.h"
#include "data/settings_record.h"

namespace dunel {

// A settings file just read (`read`) from `relativeFile` (kAppliedSettingsFile or kWorkingSettingsFile)
// into `record` that no save can produce, cut short or holding values no save writes: the user is told
// which file is damaged, the file is kept beside as "<file>.damaged.<n>" (the newest few copies are
// kept), and the record becomes `replacement`. `consequence` ends the message. False when the file is
// sound or held no record.
bool RejectDamagedSettings(const char* relativeFile, const SettingsRead& read, SettingsRecord& record,
                           const SettingsRecord& replacement, const std::string& consequence);

// GetPlaceFullName, telling the user which place file is missing or damaged when the place cannot be
// read (then `place` is left as it was and nothing is returned).
std::optional<std::string> ReadPlaceOrReport(int16_t cityId, PlaceRecord& place);

// The message for a registry store that could not be written; `consequence` says what is lost.
void ReportRegistryWriteFailure(const std::string& consequence);

// Removes the temporaries that interrupted saves left in the folders the program writes: its own (Dat,
// Athan, the registry store's and the startup entry's) and those named by the notes of saves elsewhere.
void RemoveStaleSaveTemporaries();

// Where a save into a folder of the user's choice (the export) leaves its note for the next start: the
// registry store's folder, which is the user's own.
std::string TemporaryNotesFolder();

}  // namespace dunel
