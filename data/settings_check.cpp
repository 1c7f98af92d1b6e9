/*
 * Decides whether a stored settings record could have come from a save. ReadStoredSettingsLimits
 * reads the limits that depend on data files (the extremes over all angle bands and the size of
 * the city index). PlaceAngleRange finds the range of the record's own place and opens and closes
 * its own city files to do so. SettingsDamage checks the fields in a fixed order and reports the
 * first failure as text. The file-level wrappers first handle a truncated or empty file.
 */
#include "data/settings_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/angle_bands.h"
#include "data/dat_file.h"
#include "data/dat_format.h"
#include "data/place_database.h"
#include "platform/program_path.h"

namespace dunel {

namespace {

constexpr double kZoneLimit = 12;
// The Fajr angle is a whole degree of its bar and a quarter from its slider: up to three quarters above
// the bar's largest degree.
constexpr double kAngleQuarter = 0.25;
constexpr double kLargestQuarters = 0.75;
constexpr int kRightAngle = 90;

// Gives the shortest text that reads back as the same double, so 20.75 prints as "20.75" with no
// padding digits.
std::string Number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

StoredSettingsLimits ReadStoredSettingsLimits(const std::string& appFolder) {
    StoredSettingsLimits limits;
    DatFile bands;
    if (bands.Open(ResolveProgramPath(appFolder, dat::kAngleBandFile))) {
        const int64_t n = bands.RecordCount(dat::kAngleBandRecordSize);
        for (int64_t i = 1; i <= n; ++i) {
            unsigned char bytes[dat::kAngleBandRecordSize];
            // A short read ends the scan, and the bands read before it still set the limits.
            if (!bands.ReadRecord(i, dat::kAngleBandRecordSize, bytes)) break;
            const AngleBandRecord band = DecodeAngleBand(bytes);
            const int largest = LargestAngle(band);
            const int smallest = SmallestAngle(band);
            // value_or seeds the limits with the first band, so they end as the minimum and
            // maximum over all bands read.
            limits.SmallestAngle = std::min(limits.SmallestAngle.value_or(smallest), smallest);
            limits.LargestAngle = std::max(limits.LargestAngle.value_or(largest), largest);
        }
    }
    DatFile cities;
    if (cities.Open(ResolveProgramPath(appFolder, dat::kCityIndexFile)))
        limits.CityRecords = cities.RecordCount(dat::kCityIndexRecordSize);
    return limits;
}

std::optional<AngleRange> AnyBandRange(const StoredSettingsLimits& limits) {
    if (!limits.SmallestAngle || !limits.LargestAngle) return std::nullopt;
    return AngleRange{*limits.SmallestAngle, *limits.LargestAngle};
}

std::optional<std::string> AngleDamage(double angle, std::optional<AngleRange> range) {
    if (!std::isfinite(angle)) return "is not a number";
    // Checks for whole quarters: 18.5 / 0.25 = 74 passes, while 18.3 / 0.25 = 73.2 fails.
    if (angle / kAngleQuarter != std::floor(angle / kAngleQuarter)) return "is no whole number of quarter degrees";
    const AngleRange limits = range.value_or(AngleRange{0, kRightAngle});
    // Only a known range gets the slider's three quarters: bands 10..20 allow up to 20.75, while
    // the 0..90 fallback adds nothing.
    const double largest = range ? limits.Largest + kLargestQuarters : limits.Largest;
    // 0 and 90 are rejected whatever the range, so even the fallback accepts only angles strictly
    // between them.
    if (angle < limits.Smallest || angle > largest || angle <= 0 || angle >= kRightAngle)
        return "lies outside " + std::to_string(limits.Smallest) + ".." + Number(largest);
    return std::nullopt;
}

std::optional<AngleRange> PlaceAngleRange(const std::string& appFolder, int16_t cityId) {
    PlaceFiles files;
    CityRecord city;
    // Uses its own PlaceFiles, so the shared open files are untouched. Reading is skipped when
    // opening fails, and the close runs either way to release whatever did open.
    const bool read = OpenCityFiles(files, appFolder) && ReadCityName(files, cityId, city);
    CloseCityFiles(files);
    if (!read) return std::nullopt;
    const std::optional<AngleBandRecord> band = AngleBandOfLatitude(appFolder, city.Latitude100);
    if (!band) return std::nullopt;
    return AngleRange{SmallestAngle(*band), LargestAngle(*band)};
}

std::optional<std::string> SettingsDamage(const SettingsRecord& r, const StoredSettingsLimits& limits,
                                          std::optional<AngleRange> placeRange) {
    // In a record never set up (no language yet) a 0 stands for a choice not made.
    const bool setUp = r.Language != 0;
    // Zero counts as unset only before a language is chosen; in a set-up record a zero must pass
    // the field's normal check.
    const auto unset = [setUp](double value) { return !setUp && value == 0; };
    // Non-finite values are caught first, because every comparison with NaN is false and would let
    // it slip through the range tests below.
    if (!std::isfinite(r.FajrAngle)) return "the Fajr angle is not a number";
    if (!std::isfinite(r.AsrShadowFactor)) return "the Asr factor is not a number";
    if (!std::isfinite(r.TimeZone)) return "the time zone is not a number";
    if (std::fabs(r.TimeZone) > kZoneLimit) return "the time zone " + Number(r.TimeZone) + " lies outside -12..12";
    if (!unset(r.FajrAngle))
        if (const auto damage = AngleDamage(r.FajrAngle, placeRange ? placeRange : AnyBandRange(limits)))
            return "the Fajr angle " + Number(r.FajrAngle) + " " + *damage;
    if (r.AsrShadowFactor != 1 && r.AsrShadowFactor != 2 && !unset(r.AsrShadowFactor))
        return "the Asr factor " + Number(r.AsrShadowFactor) + " is neither 1 nor 2";
    // Both days 0: no daylight-saving period was ever chosen.
    if (r.DstBeginDay != 0 || r.DstEndDay != 0) {
        // Once either day is set, both must be real days of a year.
        for (const int day : {int{r.DstBeginDay}, int{r.DstEndDay}})
            if (day < 1 || day > 366) return "the daylight-saving day " + std::to_string(day) + " lies outside 1..366";
    }
    if (limits.CityRecords && !unset(r.CityId)) {
        // Widened to long long so that adding the bias cannot overflow int16_t. The sum is the
        // 1-based record number, compared with the index's record count.
        const long long record = static_cast<long long>(r.CityId) + dat::kCityRecordBias;
        if (record < 1 || record > *limits.CityRecords)
            return "the city " + std::to_string(r.CityId) + " is not in the place files";
    }
    if (r.AlarmTime < 0 || r.AlarmTime >= kAlarmSteps)
        return "the alarm time " + std::to_string(r.AlarmTime) + " lies outside 0.." + std::to_string(kAlarmSteps - 1);
    if (r.Language < 0 || r.Language > kSettingsLanguages)
        return "the language " + std::to_string(r.Language) + " lies outside 1.." + std::to_string(kSettingsLanguages);
    if ((r.AthanType < kMuteAthan || r.AthanType > kSoundAthan) && !unset(r.AthanType))
        return "the athan type " + std::to_string(r.AthanType) + " is none of 1 (mute), 2 (buzzer), 3 (sound)";
    if (r.QiblaMethod != 1 && r.QiblaMethod != 2 && !unset(r.QiblaMethod))
        return "the Qibla method " + std::to_string(r.QiblaMethod) + " is neither 1 nor 2";
    // Check boxes: 0 or 1 whether set up or not.
    if (r.DstOn != 0 && r.DstOn != 1)
        return "the daylight-saving switch " + std::to_string(r.DstOn) + " is neither 0 nor 1";
    if (r.AlarmOn != 0 && r.AlarmOn != 1)
        return "the alarm switch " + std::to_string(r.AlarmOn) + " is neither 0 nor 1";
    return std::nullopt;
}

std::optional<std::string> SettingsFileDamage(const SettingsRead& read, const SettingsRecord& record,
                                              const StoredSettingsLimits& limits, std::optional<AngleRange> placeRange) {
    // A cut-short file is reported by its byte count before any field is examined.
    if (read.CutShort())
        return "it holds " + std::to_string(read.RecordBytes) + " of the " + std::to_string(kSettingsRecordSize) +
               " bytes of a record";
    // A file that held no record leaves the record as it was, so its fields are not judged.
    if (!read.HeldRecord()) return std::nullopt;
    return SettingsDamage(record, limits, placeRange);
}

std::optional<std::string> SettingsFileDamageAt(const std::string& appFolder, const SettingsRead& read,
                                                const SettingsRecord& record, const StoredSettingsLimits& limits) {
    // The place range is read only for a record that was both read and set up. Otherwise its city
    // id may be an unset 0, and the range over all bands applies.
    const bool setUp = read.HeldRecord() && record.Language != 0;
    return SettingsFileDamage(read, record, limits, setUp ? PlaceAngleRange(appFolder, record.CityId) : std::nullopt);
}

}  // namespace dunel
