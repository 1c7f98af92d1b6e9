// Checks a settings record read from Dat/AI.DAT or Dat/Settings.DAT for values that no save produces:
// such a record comes from a damaged file and must not be computed with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/settings_files.h"
#include "data/settings_record.h"

namespace dunel {

// What a saved record can hold that depends on the program's data files. A limit that could not be
// read is not checked: a missing data file is reported where it is read, not blamed on the settings.
struct StoredSettingsLimits {
    std::optional<int> SmallestAngle;     // over every angle band, whole degrees
    std::optional<int> LargestAngle;
    std::optional<long long> CityRecords;  // records of the city index
};

// The angles the bars of a band give, in whole degrees; a quarter slider adds up to three quarters.
struct AngleRange {
    int Smallest = 0;
    int Largest = 0;
};

// The limits' range over every band, when they were read.
std::optional<AngleRange> AnyBandRange(const StoredSettingsLimits& limits);

// Why a twilight angle cannot come from a save for a place whose bars span `range` (any range from 0 to
// 90 degrees when none is known): "is no whole number of quarter degrees", "lies outside 10..20.75".
std::optional<std::string> AngleDamage(double angle, std::optional<AngleRange> range);

// The limits of the data files under `appFolder`.
StoredSettingsLimits ReadStoredSettingsLimits(const std::string& appFolder);

// The angles the bars allow at the city `cityId` (its band), or nothing when the city or its band cannot
// be read.
std::optional<AngleRange> PlaceAngleRange(const std::string& appFolder, int16_t cityId);

// Why the record cannot come from a save (the first value found), or nothing when it can. A record with
// no language was never set up: its zeros are choices not made yet. Both daylight-saving days 0 mean no
// period was chosen. The Fajr angle lies in `placeRange`, the range of the record's place, when it is
// known, else in that of any band.
std::optional<std::string> SettingsDamage(const SettingsRecord& record, const StoredSettingsLimits& limits,
                                          std::optional<AngleRange> placeRange = std::nullopt);

// The same for a file just read into `record`: a file cut short is damaged, one that held no record is not.
std::optional<std::string> SettingsFileDamage(const SettingsRead& read, const SettingsRecord& record,
                                              const StoredSettingsLimits& limits,
                                              std::optional<AngleRange> placeRange = std::nullopt);

// SettingsFileDamage of a file under `appFolder`, with the range of the record's place read from there.
std::optional<std::string> SettingsFileDamageAt(const std::string& appFolder, const SettingsRead& read,
                                                const SettingsRecord& record, const StoredSettingsLimits& limits);

}  // namespace dunel
