// Program-wide state of the stored data: settings records, places, angle band,
// suggested zones, the program folder and the language choice.
#pragma once

#include <array>
#include <string>

#include "data/records.h"
#include "data/settings_record.h"

namespace dunel {

struct DataState {
    SettingsRecord AppliedSettings;   // committed choices, Dat/AI.DAT
    SettingsRecord WorkingSettings;   // edited by the settings window and the wizard, Dat/Settings.DAT
    SettingsRecord DistanceSettings;  // the place picker's copy in distance mode
    double IshaAngle = 0;             // registry value "Isha Dep Angle"

    PlaceRecord AppliedPlace;
    PlaceRecord WorkingPlace;
    PlaceRecord DistanceCity;
    std::string AppliedPlaceName;
    std::string WorkingPlaceName;

    AngleBandRecord CurrentAngleBand;
    int TimeZoneLower = 0;
    int TimeZoneSuggested = 0;
    int TimeZoneUpper = 0;

    std::string AppFolder;  // the program folder with one trailing "/"

    bool UseLanguageFile = false;
    std::string LanguageName;

    std::array<std::string, 2> CustomAthanFile;  // Fajr, other prayers
    DmsRecord LongitudeDms;
    DmsRecord LatitudeDms;
};

// The program's single instance; tests build their own DataState where a procedure takes one.
DataState& dataState();

}  // namespace dunel
