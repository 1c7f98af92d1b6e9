// The two settings files: Dat/AI.DAT holds the applied record as record 1 of 128-byte records,
// Dat/Settings.DAT the working record at its first byte. Both hold the packed 97-byte form.
#pragma once

#include <string>

#include "data/io_result.h"
#include "data/settings_record.h"

namespace dunel {

inline constexpr const char* kAppliedSettingsFile = "Dat/AI.DAT";
inline constexpr const char* kWorkingSettingsFile = "Dat/Settings.DAT";
inline constexpr std::size_t kAppliedRecordLength = 128;

// Reads record 1 of AI.DAT into `applied`. A missing file is created empty and, like an empty file,
// leaves `applied` as it was. A file shorter than the record fills what it holds and zeroes the rest.
IoResult LoadAppliedSettings(const std::string& appFolder, SettingsRecord& applied);
// Writes `applied` as record 1 of AI.DAT, replacing the file in one step.
IoResult SaveAppliedSettings(const std::string& appFolder, const SettingsRecord& applied);

// The working copy, with the same rules; writing keeps whatever a longer file holds after the record.
IoResult ReadWorkingSettings(const std::string& appFolder, SettingsRecord& working);
IoResult WriteWorkingSettings(const std::string& appFolder, const SettingsRecord& working);

// The program's own: AppliedSettings and WorkingSettings of the data state under AppFolder.
IoResult LoadAppliedSettings();
IoResult SaveAppliedSettings();
IoResult ReadWorkingSettings();
IoResult WriteWorkingSettings();

}  // namespace dunel
