/*
 * Reads places from the Dat files and unscrambles their names on the way out. A city's index
 * record gives its name extent, its latitude and longitude in hundredths of a degree, and its
 * province; the province and country indexes give their own names. The six DatFiles live in a
 * PlaceFiles, usually the process-wide one; the Open functions open only closed files, and the
 * Close functions release them. GetPlaceFullName opens and closes the files around a single
 * lookup: country first, by scanning the country ranges, then city and province.
 * FindPlaceFileFault repeats that lookup on fresh files to name the file that blocks it.
 */
#include "data/place_database.h"

#include <algorithm>
#include <utility>

#include "data/dat_format.h"
#include "data/data_state.h"
#include "data/little_endian.h"
#include "data/scramble.h"
#include "platform/program_path.h"

namespace dunel {

namespace {

// Opens `file` unless it is open already.
bool OpenIfClosed(DatFile& file, const std::string& appFolder, const char* relative) {
    // An already open file is kept as it is and counts as success, so repeated calls do not reload
    // it.
    return file.IsOpen() || file.Open(ResolveProgramPath(appFolder, relative));
}

// A city's index record and its still scrambled name, viewed in the open files.
struct StoredCity {
    std::string_view ScrambledName;
    int16_t Latitude100 = 0;
    int16_t Longitude100 = 0;
    int16_t ProvinceId = 0;
};

std::optional<StoredCity> ViewCity(const PlaceFiles& files, int16_t cityId) {
    // City id 0 is record 32001 and id -32000 is record 1. The int64_t sum cannot wrap for any
    // int16_t, and ids below -32000 give a record below 1, which is refused.
    const int64_t number = int64_t{cityId} + dat::kCityRecordBias;
    const auto record = files.CityIndexFile.RecordView(number, dat::kCityIndexRecordSize);
    if (!record) return std::nullopt;
    const auto raw = ViewStoredString(files.CityIndexFile, dat::kCityIndexRecordSize, OffsetWidth::Bits32,
                                      files.CityNamesFile, number);
    if (!raw) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(record->data());
    // After the 4-byte name offset come latitude at byte 4, longitude at byte 6 and province at
    // byte 8, each 16 bits.
    return StoredCity{*raw, le::ReadInt16(bytes + 4), le::ReadInt16(bytes + 6), le::ReadInt16(bytes + 8)};
}

std::optional<std::string_view> ViewProvince(const PlaceFiles& files, int16_t provinceId) {
    // The province id is the record number itself, with no bias.
    return ViewStoredString(files.ProvinceIndexFile, dat::kProvinceIndexRecordSize, OffsetWidth::Bits16,
                            files.ProvinceNamesFile, provinceId);
}

}  // namespace

PlaceFiles& placeFiles() {
    static PlaceFiles files;
    return files;
}

bool OpenCountryFiles(PlaceFiles& files, const std::string& appFolder) {
    const bool index = OpenIfClosed(files.CountryIndexFile, appFolder, dat::kCountryIndexFile);
    // Both opens are tried even when the first fails, so one call opens whatever it can.
    const bool names = OpenIfClosed(files.CountryNamesFile, appFolder, dat::kCountryNamesFile);
    return index && names;
}

bool OpenCityFiles(PlaceFiles& files, const std::string& appFolder) {
    bool ok = OpenIfClosed(files.CityIndexFile, appFolder, dat::kCityIndexFile);
    // ok comes second in each &&, so every open is attempted whatever happened before.
    ok = OpenIfClosed(files.CityNamesFile, appFolder, dat::kCityNamesFile) && ok;
    ok = OpenIfClosed(files.ProvinceIndexFile, appFolder, dat::kProvinceIndexFile) && ok;
    ok = OpenIfClosed(files.ProvinceNamesFile, appFolder, dat::kProvinceNamesFile) && ok;
    return ok;
}

bool OpenPlaceFiles(PlaceFiles& files, const std::string& appFolder) {
    const bool cities = OpenCityFiles(files, appFolder);
    const bool countries = OpenCountryFiles(files, appFolder);
    return cities && countries;
}

void CloseCountryFiles(PlaceFiles& files) {
    files.CountryIndexFile.Close();
    files.CountryNamesFile.Close();
}

void CloseCityFiles(PlaceFiles& files) {
    files.CityIndexFile.Close();
    files.CityNamesFile.Close();
    files.ProvinceIndexFile.Close();
    files.ProvinceNamesFile.Close();
}

void ClosePlaceFiles(PlaceFiles& files) {
    CloseCityFiles(files);
    CloseCountryFiles(files);
}

int CountryCount(const PlaceFiles& files) {
    // Country numbers are 16-bit: a longer index is damaged, and only its first numbers are reachable.
    return static_cast<int>(
        std::min<int64_t>(files.CountryIndexFile.RecordCount(dat::kCountryIndexRecordSize), INT16_MAX));
}

std::optional<std::string> ReadProvinceName(const PlaceFiles& files, CityRecord& record) {
    // Province 0 means none: the name is cleared, and an empty string counts as success, not
    // failure.
    if (record.ProvinceId == 0) {
        record.ProvinceName.clear();
        return std::string{};
    }
    const auto raw = ViewProvince(files, record.ProvinceId);
    if (!raw) return std::nullopt;
    record.ProvinceName = UnscrambleText(*raw);
    return record.ProvinceName;
}

std::optional<std::string> ReadCityName(const PlaceFiles& files, int16_t cityId, CityRecord& record) {
    const auto stored = ViewCity(files, cityId);
    if (!stored) return std::nullopt;
    CityRecord city;
    city.CityName = UnscrambleText(stored->ScrambledName);
    city.Latitude100 = stored->Latitude100;
    city.Longitude100 = stored->Longitude100;
    city.ProvinceId = stored->ProvinceId;
    // The caller's record is filled only after both names are read, so on failure it is left
    // unchanged.
    if (!ReadProvinceName(files, city)) return std::nullopt;
    record = city;
    // City "A" in province "B" gives "A, B"; without a province the result is just "A".
    return city.ProvinceId != 0 ? city.CityName + ", " + city.ProvinceName : city.CityName;
}

std::optional<CityListReader::City> CityListReader::Read(int16_t cityId) {
    const auto stored = ViewCity(files_, cityId);
    if (!stored) return std::nullopt;
    // text_ is cleared and rebuilt on each call.
    text_.clear();
    AppendUnscrambled(stored->ScrambledName, text_);
    if (stored->ProvinceId != 0) {
        // Each province name is unscrambled once and then served from provinces_, so a long list
        // from one province reads it only once.
        auto province = provinces_.find(stored->ProvinceId);
        if (province == provinces_.end()) {
            const auto raw = ViewProvince(files_, stored->ProvinceId);
            // An unreadable province fails the whole city, as it does in ReadCityName.
            if (!raw) return std::nullopt;
            province = provinces_.emplace(stored->ProvinceId, UnscrambleText(*raw)).first;
        }
        text_ += ", ";
        text_ += province->second;
    }
    return City{text_, stored->Latitude100, stored->Longitude100};
}

std::optional<std::string> ReadCountryName(const PlaceFiles& files, int16_t countryNumber, CountryRecord& record) {
    unsigned char bytes[dat::kCountryIndexRecordSize];
    // The record and its name are read separately, because the name's extent also needs the next
    // record's offset.
    if (!files.CountryIndexFile.ReadRecord(countryNumber, dat::kCountryIndexRecordSize, bytes)) return std::nullopt;
    const auto raw = ReadStoredString(files.CountryIndexFile, dat::kCountryIndexRecordSize, OffsetWidth::Bits16,
                                      files.CountryNamesFile, countryNumber);
    if (!raw) return std::nullopt;
    record.CountryName = UnscrambleText(*raw);
    // After the 2-byte name offset come the first city id and the city count.
    record.FirstCityId = le::ReadInt16(bytes + 2);
    record.CityCount = le::ReadInt16(bytes + 4);
    return record.CountryName;
}

int FindCountryOfCity(const PlaceFiles& files, int16_t cityId) {
    const int n = CountryCount(files);
    // With an empty country index every city maps to country 1, which is beyond CountryCount, so
    // callers treat it as having no country.
    if (n < 1) return 1;
    std::string index;  // the whole index in one read: it is small
    // A failed read gives n + 1, one past the last country, the same as finding no match.
    if (!files.CountryIndexFile.Read(1, int64_t{n} * dat::kCountryIndexRecordSize, index)) return n + 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(index.data());
    for (int i = 1; i <= n; ++i) {
        const unsigned char* record = bytes + (i - 1) * dat::kCountryIndexRecordSize;
        const int first = le::ReadInt16(record + 2);
        const int count = le::ReadInt16(record + 4);
        // Ranges are half-open: first 100 with count 5 covers ids 100 to 104. The comparison is
        // done in int, and the first matching country wins.
        if (cityId >= first && cityId < first + count) return i;
    }
    return n + 1;
}

std::optional<std::string> GetPlaceFullName(PlaceFiles& files, const std::string& appFolder, int16_t cityId,
                                            PlaceRecord& place) {
    PlaceRecord found;
    std::optional<std::string> text;
    bool countryRead = false;
    // The country files are closed right after this block, before the city files open, so only one
    // group is open at a time.
    if (OpenCountryFiles(files, appFolder)) {
        const int country = FindCountryOfCity(files, cityId);
        CountryRecord scratch;
        // Having no owning country is not an error: the country name stays empty, and the city is
        // still read.
        if (country > CountryCount(files)) {
            countryRead = true;  // no country owns the city: its country name stays empty
        } else if (const auto name = ReadCountryName(files, static_cast<int16_t>(country), scratch)) {
            found.CountryName = *name;
            countryRead = true;
        }
    }
    // Closed even when the open failed, so a half-opened pair is undone.
    CloseCountryFiles(files);
    // A country that exists but whose name cannot be read stops the lookup, because countryRead
    // stays false.
    if (countryRead && OpenCityFiles(files, appFolder)) {
        // For example "A, B - C".
        if (const auto city = ReadCityName(files, cityId, found.City)) text = *city + " - " + found.CountryName;
    }
    ClosePlaceFiles(files);
    // place changes only on success; found collects the parts until then.
    if (text) place = found;
    return text;
}

std::optional<std::string> GetPlaceFullName(int16_t cityId, PlaceRecord& place) {
    return GetPlaceFullName(placeFiles(), dataState().AppFolder, cityId, place);
}

std::optional<PlaceFileFault> FindPlaceFileFault(const std::string& appFolder, int16_t cityId) {
    // Fresh local files, so the shared placeFiles() are left untouched by the check.
    PlaceFiles files;
    const std::pair<DatFile*, const char*> all[] = {
        {&files.CountryIndexFile, dat::kCountryIndexFile}, {&files.CountryNamesFile, dat::kCountryNamesFile},
        {&files.CityIndexFile, dat::kCityIndexFile},       {&files.CityNamesFile, dat::kCityNamesFile},
        {&files.ProvinceIndexFile, dat::kProvinceIndexFile}, {&files.ProvinceNamesFile, dat::kProvinceNamesFile},
    };
    // The first file that fails to open is reported, with the second field set to true, unlike the
    // string faults below.
    for (const auto& [file, name] : all)
        if (!file->Open(ResolveProgramPath(appFolder, name))) return PlaceFileFault{name, true};

    // The files of one string: its index and its names file.
    const auto stringFault = [](const DatFile& index, int recordSize, OffsetWidth width, const DatFile& names,
                                int64_t record, const char* indexName,
                                const char* namesName) -> std::optional<PlaceFileFault> {
        // Turns the which-file answer into the name of that index or names file.
        switch (FindStoredStringFault(index, recordSize, width, names, record)) {
            case StoredStringFault::None: return std::nullopt;
            case StoredStringFault::Index: return PlaceFileFault{indexName};
            case StoredStringFault::Names: return PlaceFileFault{namesName};
        }
        return std::nullopt;
    };
    const int country = FindCountryOfCity(files, cityId);
    // Only a city that some country owns has a country name to check.
    if (country <= CountryCount(files)) {
        if (auto fault = stringFault(files.CountryIndexFile, dat::kCountryIndexRecordSize, OffsetWidth::Bits16,
                                     files.CountryNamesFile, country, dat::kCountryIndexFile, dat::kCountryNamesFile))
            return fault;
    }
    const int64_t cityRecord = int64_t{cityId} + dat::kCityRecordBias;
    if (auto fault = stringFault(files.CityIndexFile, dat::kCityIndexRecordSize, OffsetWidth::Bits32,
                                 files.CityNamesFile, cityRecord, dat::kCityIndexFile, dat::kCityNamesFile))
        return fault;
    CityRecord city;
    // If the full city read now succeeds, there is no fault to report.
    if (ReadCityName(files, cityId, city)) return std::nullopt;
    const auto stored = ViewCity(files, cityId);
    if (!stored) return PlaceFileFault{dat::kCityIndexFile};
    const int16_t province = stored->ProvinceId;
    // The province's name is checked last; its index or names file is blamed when its extent
    // fails.
    if (auto fault = stringFault(files.ProvinceIndexFile, dat::kProvinceIndexRecordSize, OffsetWidth::Bits16,
                                 files.ProvinceNamesFile, province, dat::kProvinceIndexFile, dat::kProvinceNamesFile))
        return fault;
    // Every extent check passed yet the city read still failed, so the city index is named.
    return PlaceFileFault{dat::kCityIndexFile};
}

bool OpenCountryFiles() { return OpenCountryFiles(placeFiles(), dataState().AppFolder); }
bool OpenCityFiles() { return OpenCityFiles(placeFiles(), dataState().AppFolder); }
bool OpenPlaceFiles() { return OpenPlaceFiles(placeFiles(), dataState().AppFolder); }
void CloseCountryFiles() { CloseCountryFiles(placeFiles()); }
void CloseCityFiles() { CloseCityFiles(placeFiles()); }
void ClosePlaceFiles() { ClosePlaceFiles(placeFiles()); }
int CountryCount() { return CountryCount(placeFiles()); }
std::optional<std::string> ReadCityName(int16_t cityId, CityRecord& record) {
    return ReadCityName(placeFiles(), cityId, record);
}
std::optional<std::string> ReadProvinceName(CityRecord& record) { return ReadProvinceName(placeFiles(), record); }
std::optional<std::string> ReadCountryName(int16_t countryNumber, CountryRecord& record) {
    return ReadCountryName(placeFiles(), countryNumber, record);
}
int FindCountryOfCity(int16_t cityId) { return FindCountryOfCity(placeFiles(), cityId); }

// Stored coordinates are hundredths of a degree, so 4150 gives 41.5.
double HundredthsToDeg(int16_t value) { return value / 100.0; }

}  // namespace dunel
