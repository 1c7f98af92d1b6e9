/*
 * Converts a SettingsRecord to and from its 97-byte stored form. PackSettings copies the 55 spare
 * bytes to the front and then writes each numeric member little-endian at a fixed offset.
 * UnpackSettings reads the same offsets back. Both functions share the one offset table, so moving
 * an offset moves it for reading and writing alike.
 */
#include "data/settings_record.h"

#include "data/little_endian.h"

namespace dunel {

namespace {
// Offsets of the stored form.
constexpr std::size_t kFajrAngle = 55, kAsrShadowFactor = 63, kDstOn = 71, kDstBeginDay = 73, kDstEndDay = 75,
                      kAthanType = 77, kQiblaMethod = 79, kLanguage = 81, kCityId = 83, kTimeZone = 85,
                      kAlarmTime = 93, kAlarmOn = 95;
}  // namespace

PackedSettings PackSettings(const SettingsRecord& r) {
    // Value-initialised, and the offsets then cover every byte without a gap: two doubles fill
    // 55..70, seven int16 fields fill 71..84, a double fills 85..92, and two int16 fields end at
    // 96, the last of the 97 bytes.
    PackedSettings b{};
    // SpareText is exactly 55 bytes, which is why the first double starts at byte 55.
    std::memcpy(b.data(), r.SpareText.data(), r.SpareText.size());
    unsigned char* p = b.data();
    le::WriteDouble(p + kFajrAngle, r.FajrAngle);
    le::WriteDouble(p + kAsrShadowFactor, r.AsrShadowFactor);
    le::WriteInt16(p + kDstOn, r.DstOn);
    le::WriteInt16(p + kDstBeginDay, r.DstBeginDay);
    le::WriteInt16(p + kDstEndDay, r.DstEndDay);
    le::WriteInt16(p + kAthanType, r.AthanType);
    le::WriteInt16(p + kQiblaMethod, r.QiblaMethod);
    le::WriteInt16(p + kLanguage, r.Language);
    le::WriteInt16(p + kCityId, r.CityId);
    le::WriteDouble(p + kTimeZone, r.TimeZone);
    le::WriteInt16(p + kAlarmTime, r.AlarmTime);
    le::WriteInt16(p + kAlarmOn, r.AlarmOn);
    return b;
}

SettingsRecord UnpackSettings(const PackedSettings& b) {
    SettingsRecord r;
    // The spare bytes come back whole, so a pack after an unpack returns the same 55 leading
    // bytes.
    std::memcpy(r.SpareText.data(), b.data(), r.SpareText.size());
    const unsigned char* p = b.data();
    r.FajrAngle = le::ReadDouble(p + kFajrAngle);
    r.AsrShadowFactor = le::ReadDouble(p + kAsrShadowFactor);
    r.DstOn = le::ReadInt16(p + kDstOn);
    r.DstBeginDay = le::ReadInt16(p + kDstBeginDay);
    r.DstEndDay = le::ReadInt16(p + kDstEndDay);
    r.AthanType = le::ReadInt16(p + kAthanType);
    r.QiblaMethod = le::ReadInt16(p + kQiblaMethod);
    r.Language = le::ReadInt16(p + kLanguage);
    r.CityId = le::ReadInt16(p + kCityId);
    r.TimeZone = le::ReadDouble(p + kTimeZone);
    r.AlarmTime = le::ReadInt16(p + kAlarmTime);
    r.AlarmOn = le::ReadInt16(p + kAlarmOn);
    return r;
}

}  // namespace dunel
