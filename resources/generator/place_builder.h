// Builds the six files of the place database from the committed country, province and city tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resources/generator/tsv.h"

namespace dunel::gen {

struct PlaceSources {
    TsvTable countries;  // code, name: in the order the picker lists them
    TsvTable provinces;  // country, code, name
    TsvTable cities;     // country, province (code or empty), name, latitude, longitude
};

// A city that must land on a fixed id: the index is padded before its country with records that no
// country owns until it does.
struct CityAnchor {
    std::string country;  // country code
    std::string name;
    int cityId = 0;
};

struct PlaceDatabaseFiles {
    std::vector<unsigned char> cityIndex;      // CI.DAT
    std::vector<unsigned char> cityNames;      // C.DAt
    std::vector<unsigned char> provinceIndex;  // PI.DAT
    std::vector<unsigned char> provinceNames;  // P.DAT
    std::vector<unsigned char> countryIndex;   // SI.DAt
    std::vector<unsigned char> countryNames;   // S.DAT
    int countryCount = 0;
    int provinceCount = 0;  // after merging provinces of the same name
    int cityCount = 0;
    int paddingCount = 0;
};

// Cities of a country keep the order of their rows; countries keep the order of the country table.
// Provinces of the same name share one record. Fills `files`, or lists in `errors` every row or limit
// of the format that the sources break.
bool BuildPlaceDatabase(const PlaceSources& sources, const std::optional<CityAnchor>& anchor, PlaceDatabaseFiles& files,
                        std::vector<std::string>& errors);

// The most city records the index may hold: ids -32000 .. 32766, so that the end of a country's range
// (first id + count) still fits in 16 bits.
inline constexpr int kMaxCityRecords = 64767;

}  // namespace dunel::gen
