#include "data/settings_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/angle_bands.h"
#include "data/dat_file.h"
#include "data/dat_format.h"
#include "platform/program_path.h"

namespace dunel {

namespace {

constexpr double kZoneLimit = 12;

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
            if (!bands.ReadRecord(i, dat::kAngleBandRecordSize, bytes)) break;
            const AngleBandRecord band = DecodeAngleBand(bytes);
            const int largest = LargestAngle(band);
            const int smallest = SmallestAngle(band);
            limits.SmallestAngle = std::min(limits.SmallestAngle.value_or(smallest), smallest);
            limits.LargestAngle = std::max(limits.LargestAngle.value_or(largest), largest);
        }
    }
    DatFile cities;
    if (cities.Open(ResolveProgramPath(appFolder, dat::kCityIndexFile)))
        limits.CityRecords = cities.RecordCount(dat::kCityIndexRecordSize);
    return limits;
}

std::optional<std::string> SettingsDamage(const SettingsRecord& r, const StoredSettingsLimits& limits) {
    // In a record never set up (no language yet) a 0 stands for a choice not made.
    const bool setUp = r.Language != 0;
    const auto unset = [setUp](double value) { return !setUp && value == 0; };
    if (!std::isfinite(r.FajrAngle)) return "the Fajr angle is not a number";
    if (!std::isfinite(r.AsrShadowFactor)) return "the Asr factor is not a number";
    if (!std::isfinite(r.TimeZone)) return "the time zone is not a number";
    if (std::fabs(r.TimeZone) > kZoneLimit) return "the time zone " + Number(r.TimeZone) + " lies outside -12..12";
    if (limits.SmallestAngle && limits.LargestAngle && !unset(r.FajrAngle) &&
        (r.FajrAngle < *limits.SmallestAngle || r.FajrAngle > *limits.LargestAngle))
        return "the Fajr angle " + Number(r.FajrAngle) + " lies outside " + std::to_string(*limits.SmallestAngle) +
               ".." + std::to_string(*limits.LargestAngle);
    if (r.AsrShadowFactor != 1 && r.AsrShadowFactor != 2 && !unset(r.AsrShadowFactor))
        return "the Asr factor " + Number(r.AsrShadowFactor) + " is neither 1 nor 2";
    // Both days 0: no daylight-saving period was ever chosen.
    if (r.DstBeginDay != 0 || r.DstEndDay != 0) {
        for (const int day : {int{r.DstBeginDay}, int{r.DstEndDay}})
            if (day < 1 || day > 366) return "the daylight-saving day " + std::to_string(day) + " lies outside 1..366";
    }
    if (limits.CityRecords && !unset(r.CityId)) {
        const long long record = static_cast<long long>(r.CityId) + dat::kCityRecordBias;
        if (record < 1 || record > *limits.CityRecords)
            return "the city " + std::to_string(r.CityId) + " is not in the place files";
    }
    if (r.AlarmTime < 0 || r.AlarmTime >= kAlarmSteps)
        return "the alarm time " + std::to_string(r.AlarmTime) + " lies outside 0.." + std::to_string(kAlarmSteps - 1);
    return std::nullopt;
}

}  // namespace dunel
