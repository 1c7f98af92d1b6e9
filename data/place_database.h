// The place database: countries, provinces and cities with their coordinates, read from three pairs of
// Dat files (an index of fixed-size records and a names file each). The six files stay open between
// calls under shared module state, so that a caller may open what it needs, read many names and close.
//
// Every read is bounds-checked: a missing or damaged file makes a reader return nothing (and leave its
// out record as it was), never read outside the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/dat_file.h"
#include "data/records.h"

namespace dunel {

// The six open files; a closed DatFile is a closed file number.
struct PlaceFiles {
    DatFile CityIndexFile;      // Dat/CI.DAT, records of 10 bytes
    DatFile CityNamesFile;      // Dat/C.DAt
    DatFile ProvinceIndexFile;  // Dat/PI.DAT, records of 2 bytes
    DatFile ProvinceNamesFile;  // Dat/P.DAT
    DatFile CountryIndexFile;   // Dat/SI.DAt, records of 6 bytes
    DatFile CountryNamesFile;   // Dat/S.DAT
};

// The program's files, shared by every window; tests keep their own PlaceFiles.
PlaceFiles& placeFiles();

// Each opens the files of its family that are not open yet, under `appFolder`; false when one of them
// cannot be opened (those that did open stay open until the matching close).
bool OpenCountryFiles(PlaceFiles& files, const std::string& appFolder);
bool OpenCityFiles(PlaceFiles& files, const std::string& appFolder);   // cities and provinces
bool OpenPlaceFiles(PlaceFiles& files, const std::string& appFolder);  // all six
void CloseCountryFiles(PlaceFiles& files);
void CloseCityFiles(PlaceFiles& files);
void ClosePlaceFiles(PlaceFiles& files);

// Number of countries: the length of the open country index / 6 (0 when it is closed).
int CountryCount(const PlaceFiles& files);

// The city's display text: its name, and ", " and the province when it has one. Fills `record` with the
// name, province and coordinates. City id c is record c + 32001 of the city index. Needs the city files.
std::optional<std::string> ReadCityName(const PlaceFiles& files, int16_t cityId, CityRecord& record);

// ReadCityName for the cities of a list, one after the other: the same texts and the same failures,
// without a record to fill, and each province unscrambled once and kept for the reader's life. Reads
// through `files` (the city files), which must outlive it.
class CityListReader {
public:
    explicit CityListReader(const PlaceFiles& files) : files_(files) {}

    struct City {
        std::string_view Text;  // valid until the next Read
        int16_t Latitude100 = 0;
        int16_t Longitude100 = 0;
    };
    std::optional<City> Read(int16_t cityId);

private:
    const PlaceFiles& files_;
    std::string text_;
    std::unordered_map<int16_t, std::string> provinces_;  // those read so far
};

// Sets and returns the record's ProvinceName: "" when ProvinceId is 0. Needs the province files.
std::optional<std::string> ReadProvinceName(const PlaceFiles& files, CityRecord& record);

// Fills `record` (name, first city id, city count) and returns the name. Needs the country files.
std::optional<std::string> ReadCountryName(const PlaceFiles& files, int16_t countryNumber, CountryRecord& record);

// The number of the first country whose city range holds the id: 1 when the country index is empty,
// the number of countries + 1 when no country covers it. Needs the country files.
int FindCountryOfCity(const PlaceFiles& files, int16_t cityId);

// City display text & " - " & country name, with `place` filled. Opens the files it needs and closes all
// six before it returns, also those a caller had opened. A city that no country owns gets an empty
// country name.
std::optional<std::string> GetPlaceFullName(PlaceFiles& files, const std::string& appFolder, int16_t cityId,
                                            PlaceRecord& place);
std::optional<std::string> GetPlaceFullName(int16_t cityId, PlaceRecord& place);

// The file that keeps the place of `cityId` from being read, as its name below the program folder
// ("Dat/C.DAt"), with the reason: "missing" when it cannot be opened, "damaged" otherwise. Nothing when
// GetPlaceFullName would read the place.
struct PlaceFileFault {
    std::string File;
    bool Missing = false;
};
std::optional<PlaceFileFault> FindPlaceFileFault(const std::string& appFolder, int16_t cityId);

// The same operations on the program's files and folder (placeFiles(), AppFolder).
bool OpenCountryFiles();
bool OpenCityFiles();
bool OpenPlaceFiles();
void CloseCountryFiles();
void CloseCityFiles();
void ClosePlaceFiles();
int CountryCount();
std::optional<std::string> ReadCityName(int16_t cityId, CityRecord& record);
std::optional<std::string> ReadProvinceName(CityRecord& record);
std::optional<std::string> ReadCountryName(int16_t countryNumber, CountryRecord& record);
int FindCountryOfCity(int16_t cityId);

// Hundredths of a degree to degrees.
double HundredthsToDeg(int16_t value);

}  // namespace dunel
