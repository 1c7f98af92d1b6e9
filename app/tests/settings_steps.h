// Steps that the tests of the settings window, the picker and the wizard share: places of the shipped
// database by name, the settings files of the test's program folder, and acting in the picker while an
// opener waits for it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "app/form_access.h"
#include "app/place_picker.h"
#include "data/place_database.h"
#include "data/settings_files.h"

namespace dunel::testing {

// The id of a city of the shipped database, 0 when there is none of that name in that country.
inline int16_t CityIdOf(const std::string& countryName, const std::string& cityName) {
    PlaceFiles files;
    OpenPlaceFiles(files, DUNEL_PROGRAM_DIR "/");
    int16_t found = 0;
    for (int country = 1; country <= CountryCount(files) && !found; ++country) {
        CountryRecord record;
        if (ReadCountryName(files, static_cast<int16_t>(country), record) != countryName) continue;
        for (int id = record.FirstCityId; id < record.FirstCityId + record.CityCount; ++id) {
            CityRecord city;
            if (ReadCityName(files, static_cast<int16_t>(id), city) && city.CityName == cityName) {
                found = static_cast<int16_t>(id);
                break;
            }
        }
    }
    ClosePlaceFiles(files);
    return found;
}

// A place of the shipped database with its full name.
inline PlaceRecord PlaceOf(int16_t cityId, std::string* fullName = nullptr) {
    PlaceFiles files;
    PlaceRecord place;
    const auto name = GetPlaceFullName(files, DUNEL_PROGRAM_DIR "/", cityId, place);
    if (fullName) *fullName = name.value_or("");
    return place;
}

inline SettingsRecord ReadApplied(const std::string& folder) {
    SettingsRecord record;
    LoadAppliedSettings(folder, record);
    return record;
}

inline SettingsRecord ReadWorking(const std::string& folder) {
    SettingsRecord record;
    ReadWorkingSettings(folder, record);
    return record;
}

inline int RowOf(const QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) return row;
    return -1;
}

// The row of a city, listed alone or with its province.
inline int CityRowOf(const QListWidget* list, const QString& city) {
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        if (text == city || text.startsWith(city + QStringLiteral(", "))) return row;
    }
    return -1;
}

// The number of countries of the shipped database.
inline int ShippedCountryCount() {
    PlaceFiles files;
    OpenCountryFiles(files, DUNEL_PROGRAM_DIR "/");
    const int count = CountryCount(files);
    CloseCountryFiles(files);
    return count;
}

// Selects a country and a city in the picker as the user clicks them (the city list fills at once).
inline void ChooseInPicker(fCountry& picker, const QString& country, const QString& city) {
    const int countryRow = RowOf(picker.lstcountry, country);
    ASSERT_GE(countryRow, 0) << country.toStdString();
    picker.lstcountry->setCurrentRow(countryRow);
    const int cityRow = CityRowOf(picker.lstcity, city);
    ASSERT_GE(cityRow, 0) << city.toStdString();
    picker.lstcity->setCurrentRow(cityRow);
}

// Runs `act` on the picker once it is in sight: an opener that shows it modally waits in its own event
// loop meanwhile. A picker still open after `act` is closed, so that the opener never waits forever.
inline void WhenPickerShown(std::function<void(fCountry&)> act) {
    auto timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        fCountry* picker = Forms::Loaded<fCountry>();
        if (!picker || !picker->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(*picker);
        if (QPointer<fCountry> open = Forms::Loaded<fCountry>(); open && open->isVisible()) open->close();
    });
    timer->start();
}

}  // namespace dunel::testing
