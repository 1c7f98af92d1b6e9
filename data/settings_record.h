// The user's calculation and notification choices, and their packed 97-byte stored form.
#pragma once

#include <array>
#include <cstdint>

namespace dunel {

// How a prayer time is announced; the stored AthanType field keeps the number.
enum AthanType : int16_t { kMuteAthan = 1, kBuzzerAthan = 2, kSoundAthan = 3 };

// The alarm time counts 5-minute steps of the day.
inline constexpr int kAlarmSteps = 288;

// The text-table languages the settings can choose: 1 English, 2 French, 3 German, 4 Arabic, 5 Spanish.
inline constexpr int kSettingsLanguages = 5;

struct SettingsRecord {
    std::array<char, 55> SpareText{};  // carried whole, never used member-wise
    double FajrAngle = 0;              // degrees of sun depression, quarter-degree steps
    double AsrShadowFactor = 0;        // 1 standard, 2 Hanafi
    int16_t DstOn = 0;                 // the check box: 1 on, 0 off; only 1 switches it on
    int16_t DstBeginDay = 0;           // 1-based days of the year, inclusive;
    int16_t DstEndDay = 0;             // begin > end wraps over New Year
    int16_t AthanType = 0;             // an AthanType
    int16_t QiblaMethod = 0;           // 1 or 2
    int16_t Language = 0;              // 1..kSettingsLanguages; 0 = never set up
    int16_t CityId = 0;
    double TimeZone = 0;               // hours east of GMT
    int16_t AlarmTime = 0;             // 5-minute steps of the day, 0..287
    int16_t AlarmOn = 0;               // the check box: 1 on, 0 off

    bool operator==(const SettingsRecord&) const = default;
};

constexpr std::size_t kSettingsRecordSize = 97;
using PackedSettings = std::array<unsigned char, kSettingsRecordSize>;

// Members packed one after the other, little-endian, no padding (the first double starts at byte 55).
PackedSettings PackSettings(const SettingsRecord& record);
SettingsRecord UnpackSettings(const PackedSettings& bytes);

}  // namespace dunel
