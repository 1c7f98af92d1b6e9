// In-memory records of the place database, the angle bands and coordinate texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dunel {

struct CityRecord {
    std::string CityName;      // the city alone
    std::string ProvinceName;  // "" when the city has no province
    int16_t Latitude100 = 0;   // hundredths of a degree, north positive
    int16_t Longitude100 = 0;  // hundredths of a degree, east positive
    int16_t ProvinceId = 0;    // 0: no province
};

struct CountryRecord {
    std::string CountryName;
    int16_t FirstCityId = 0;
    int16_t CityCount = 0;
};

struct PlaceRecord {
    std::string CountryName;
    CityRecord City;
};

struct AngleBandRecord {
    int16_t LatitudeLimit100 = 0;
    // Largest angle of the angle controls, default Fajr angle, smallest angle, in whole degrees.
    std::array<unsigned char, 3> AngleCodes{};
};

struct DmsRecord {
    int Degrees = 0;
    int Minutes = 0;
    double Seconds = 0;
    std::string Direction;  // the direction word
};

}  // namespace dunel
