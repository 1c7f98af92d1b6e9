// Program-wide state owned by the engine, in named parts: the year table, the Qibla result, the moon
// code's last date and the distance calculator's two places.
#pragma once

#include <cstdint>
#include <string>

namespace dunel {

// Carriage return and line feed, the line break of messages and exported texts.
inline constexpr const char* LineBreak = "\r\n";

// Marks an event whose sun depression is not reached on that day.
inline constexpr double kNoTime = 10000000.0;
// False for kNoTime, also after the daylight-saving hour was added to it.
inline bool IsClockTime(double hours) { return hours > -kNoTime / 2 && hours < kNoTime / 2; }

// Events of a day, the column index of YearTimes.
enum PrayerEvent { kFajr = 0, kSunrise = 1, kZuhr = 2, kAsr = 3, kMaghrib = 4, kIsha = 5 };
inline constexpr int kEventsPerDay = 6;
inline constexpr int kMaxDaysPerYear = 366;

// Elements of the low-precision solar theory, fixed once per year at 0h of January 0.
struct SunElements {
    double CosObliquity = 0;
    double SinObliquity = 0;
    double PerigeeLongitude = 0;    // radians
    double MeanMotion = 0;          // radians per day
    double MeanAnomalyAtEpoch = 0;  // radians
    double CentreTerm1 = 0;         // equation of the centre: CentreTerm1 sin M + CentreTerm2 sin 2M
    double CentreTerm2 = 0;
    double SiderealRate = 0;     // hours of sidereal time gained per day
    double SiderealAtEpoch = 0;  // hours
};

// The computed year and what it was computed from.
struct YearTable {
    int16_t CalcYear = 0;
    int16_t LeapYear = 0;    // 1 when CalcYear is a leap year
    int16_t CalcFailed = 0;  // -1 after a day failed a check; the program sets it, the engine reports
    // Decimal hours of the place's clock, by day of the year minus one and event; kNoTime where the
    // sun does not reach the event's depression.
    double YearTimes[kMaxDaysPerYear][kEventsPerDay] = {};

    double LatitudeRad = 0;       // the working place's latitude
    double WestLongitudeRad = 0;  // minus the working place's longitude
    SunElements Sun;
};

// The direction of Mecca from the place of the last good year.
struct QiblaResult {
    double QiblaBearing = 0;         // radians clockwise from north
    double QiblaBearingDegrees = 0;  // the same in degrees
    std::string QiblaText;           // the Qibla caption
};

// The last Julian-day conversion of the moon code: day of the month with the time of day as its
// fraction, month 1..12, year (Gregorian from 1582 October 15, Julian before), English month name.
struct MoonDate {
    double MoonDateDay = 0;
    int16_t MoonDateMonth = 0;
    int16_t MoonDateYear = 0;
    std::string MoonMonthName;
};

// The two places of a distance computation, decimal degrees, north and east positive.
struct DistanceInputs {
    double DistanceLatA = 0;
    double DistanceLatB = 0;
    double DistanceLonA = 0;
    double DistanceLonB = 0;
};

// The program-wide record is the four parts side by side: callers name a member directly, and each
// computation takes only the part it reads or writes.
struct EngineState : YearTable, QiblaResult, MoonDate, DistanceInputs {};

// The program's single instance; tests build their own.
EngineState& engineState();

}  // namespace dunel
