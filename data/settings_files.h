// The two settings files: Dat/AI.DAT holds the applied record as record 1 of 128-byte records,
// Dat/Settings.DAT the working record at its first byte. Both hold the packed 97-byte form.
//
// The Isha angle is no member of the record, yet the year is computed from both: AI.DAT, written last
// by a commit, also carries the Isha angle applied with it (after the record, "Isha" and a binary64), so
// that a commit cut short never pairs new settings with an old angle or the other way round.
#pragma once

#include <optional>
#include <string>

#include "data/io_result.h"
#include "data/settings_record.h"

namespace dunel {

inline constexpr const char* kAppliedSettingsFile = "Dat/AI.DAT";
inline constexpr const char* kWorkingSettingsFile = "Dat/Settings.DAT";
inline constexpr std::size_t kAppliedRecordLength = 128;

// What reading a settings file found besides success or failure: how many bytes of the record it held.
// No bytes is a file no save wrote (missing, which opening creates empty, or empty: a save replaces the
// file in one step and never leaves it empty). A save writes the whole record, so a file with fewer
// bytes was cut short: it is damaged, and nothing is read from it.
struct SettingsRead : IoResult {
    std::size_t RecordBytes = 0;
    // AI.DAT only: the Isha angle committed with the record; none in files written before it was kept.
    std::optional<double> CommittedIshaAngle;
    // AI.DAT only: whatever the bytes after the angle's tag hold, even no angle at all; none without the tag.
    std::optional<double> TaggedIshaAngle;

    bool HeldRecord() const { return RecordBytes == kSettingsRecordSize; }
    bool CutShort() const { return RecordBytes > 0 && RecordBytes < kSettingsRecordSize; }
};

// Reads record 1 of AI.DAT into `applied`; a file that holds no whole record leaves `applied` as it was.
SettingsRead LoadAppliedSettings(const std::string& appFolder, SettingsRecord& applied);
// Writes `applied` as record 1 of AI.DAT, with the Isha angle applied with it when given, replacing the
// file in one step.
IoResult SaveAppliedSettings(const std::string& appFolder, const SettingsRecord& applied,
                             std::optional<double> ishaAngle = std::nullopt);

// The working copy, with the same rules; writing keeps whatever a longer file holds after the record.
SettingsRead ReadWorkingSettings(const std::string& appFolder, SettingsRecord& working);
IoResult WriteWorkingSettings(const std::string& appFolder, const SettingsRecord& working);

// The program's own: AppliedSettings and WorkingSettings of the data state under AppFolder. Saving the
// applied record this way keeps the Isha angle AI.DAT carries.
SettingsRead LoadAppliedSettings();
IoResult SaveAppliedSettings();
SettingsRead ReadWorkingSettings();
IoResult WriteWorkingSettings();

}  // namespace dunel
