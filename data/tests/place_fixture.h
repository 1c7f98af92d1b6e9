// A small place database written byte by byte, independent of the generator, so that the readers are
// checked against the file format itself. Cases change one file to damage it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/little_endian.h"
#include "data/scramble.h"
#include "tests/support/temp_folder.h"

namespace dunel::testing {

// A names file under construction: each name is scrambled and appended; Add gives its 1-based offset.
struct NamesFile {
    std::vector<unsigned char> bytes;
    int32_t Add(const std::string& plain) {
        const auto offset = static_cast<int32_t>(bytes.size() + 1);
        const std::string s = UnscrambleText(plain);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return offset;
    }
};

struct CityRow {
    int32_t nameOffset;
    int16_t latitude100, longitude100, provinceId;
};
struct CountryRow {
    int16_t nameOffset, firstCityId, cityCount;
};

inline std::vector<unsigned char> CityIndex(const std::vector<CityRow>& rows) {
    std::vector<unsigned char> bytes(rows.size() * 10);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        unsigned char* p = bytes.data() + 10 * i;
        le::WriteInt32(p, rows[i].nameOffset);
        le::WriteInt16(p + 4, rows[i].latitude100);
        le::WriteInt16(p + 6, rows[i].longitude100);
        le::WriteInt16(p + 8, rows[i].provinceId);
    }
    return bytes;
}

inline std::vector<unsigned char> ShortIndex(const std::vector<int16_t>& offsets) {
    std::vector<unsigned char> bytes(offsets.size() * 2);
    for (std::size_t i = 0; i < offsets.size(); ++i) le::WriteInt16(bytes.data() + 2 * i, offsets[i]);
    return bytes;
}

inline std::vector<unsigned char> CountryIndex(const std::vector<CountryRow>& rows) {
    std::vector<unsigned char> bytes(rows.size() * 6);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        unsigned char* p = bytes.data() + 6 * i;
        le::WriteInt16(p, rows[i].nameOffset);
        le::WriteInt16(p + 2, rows[i].firstCityId);
        le::WriteInt16(p + 4, rows[i].cityCount);
    }
    return bytes;
}

// Countries 1 Alpha (cities -32000, -31999), 2 Beta (-31998), 3 Gamma (-31996); city -31997 is a
// padding record that no country owns. Provinces 1 "North Shore", 2 "Zed". The last city, province and
// country run to the last byte of their names files.
struct PlaceFixture {
    std::vector<unsigned char> cityIndex, cityNames, provinceIndex, provinceNames, countryIndex, countryNames;

    PlaceFixture() {
        NamesFile cities;
        const int32_t ann = cities.Add("Ann");
        const int32_t bo = cities.Add("Bø");
        const int32_t ce = cities.Add("Cé, la ville");
        const int32_t last = cities.Add("Last");
        cityIndex = CityIndex({{ann, 2142, 3983, 1},
                               {bo, -3386, -15121, 0},
                               {ce, 0, 0, 2},
                               {last, 0, 0, 0},  // padding: an empty name where the next one begins
                               {last, 6400, -2200, 2}});
        cityNames = cities.bytes;

        NamesFile provinces;
        const int16_t north = static_cast<int16_t>(provinces.Add("North Shore"));
        const int16_t zed = static_cast<int16_t>(provinces.Add("Zed"));
        provinceIndex = ShortIndex({north, zed});
        provinceNames = provinces.bytes;

        NamesFile countries;
        const int16_t alpha = static_cast<int16_t>(countries.Add("Alpha"));
        const int16_t beta = static_cast<int16_t>(countries.Add("Beta"));
        const int16_t gamma = static_cast<int16_t>(countries.Add("Gamma"));
        countryIndex = CountryIndex({{alpha, -32000, 2}, {beta, -31998, 1}, {gamma, -31996, 1}});
        countryNames = countries.bytes;
    }

    void WriteTo(const TempFolder& folder) const {
        folder.Write("Dat/CI.DAT", cityIndex);
        folder.Write("Dat/C.DAt", cityNames);
        folder.Write("Dat/PI.DAT", provinceIndex);
        folder.Write("Dat/P.DAT", provinceNames);
        folder.Write("Dat/SI.DAt", countryIndex);
        folder.Write("Dat/S.DAT", countryNames);
    }
};

}  // namespace dunel::testing
