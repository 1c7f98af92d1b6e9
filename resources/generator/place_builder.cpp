/*
 * Turns the country, province and city tables into the six index and names buffers of the place
 * database. ReadCountries runs first, and its code map feeds ReadProvinces and ReadCities, which
 * attach each city to its country. All readers append to one shared error list, and the build
 * stops before writing any bytes if any of them added a message. AnchorPadding then works out how
 * many empty city records go before the anchor's country. The final loop walks countries in table
 * order, writing each country record, the padding when due, and one city record per city, while
 * names go into three scrambled StringPools.
 */
#include "resources/generator/place_builder.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "data/dat_format.h"
#include "data/little_endian.h"
#include "resources/generator/string_pool.h"

namespace dunel::gen {

namespace {

// A city row that passed every check; coordinates are in hundredths of a degree and `line` keeps
// its source line.
struct City {
    std::string name;
    int16_t latitude100 = 0;
    int16_t longitude100 = 0;
    std::string provinceKey;  // "" when the city has no province
    int line = 0;
};

struct Country {
    std::string code;
    std::string name;
    std::vector<City> cities;
};

// Builds the "file line N" prefix of an error from the table's recorded line numbers, so messages
// point at the source file rather than at the row index.
std::string Where(const TsvTable& table, std::size_t row, const char* file) {
    return std::string(file) + " line " + std::to_string(table.lineNumbers[row]);
}

// The header must equal `expected` exactly and in order; a mismatch gives one message listing the
// expected names, e.g. "countries: the header must name the columns code, name".
bool HasHeader(const TsvTable& table, const std::vector<std::string>& expected, const char* file,
               std::vector<std::string>& errors) {
    if (table.header == expected) return true;
    std::string names;
    for (const auto& e : expected) names += (names.empty() ? "" : ", ") + e;
    errors.push_back(std::string(file) + ": the header must name the columns " + names);
    return false;
}

// Decimal degrees to hundredths, rounded half away from zero; nothing unless the whole text is a
// number within `limit` degrees.
std::optional<int16_t> ParseHundredths(const std::string& text, double limit) {
    // from_chars skips no spaces and takes no leading '+', so " 1" and "+1" are refused along with
    // "18deg". Example: "-179.999" gives -17999.9, rounded to -18000; "21.42664" gives 2143. The
    // limits keep results within ±9000 and ±18000, inside int16.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return static_cast<int16_t>(std::lround(value * 100));
}

// Keeps countries in table order; byCode maps each code to its index in `countries`, which
// ReadCities uses to attach cities and the final loop uses for output order.
bool ReadCountries(const TsvTable& table, std::vector<Country>& countries, std::map<std::string, std::size_t>& byCode,
                   std::vector<std::string>& errors) {
    if (!HasHeader(table, {"code", "name"}, "countries", errors)) return false;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        if (row.size() != 2 || row[0].empty() || row[1].empty()) {
            errors.push_back(Where(table, i, "countries") + ": needs a code and a name");
            continue;
        }
        // emplace fails on a repeated code, so the first row keeps its index and each later row is
        // reported and skipped.
        if (!byCode.emplace(row[0], countries.size()).second) {
            errors.push_back(Where(table, i, "countries") + ": country " + row[0] + " appears twice");
            continue;
        }
        countries.push_back({row[0], row[1], {}});
    }
    // An empty table and a table with too many countries are reported only after all rows are
    // checked, so row errors are listed too.
    if (countries.empty()) errors.push_back("countries: the table holds no country");
    if (countries.size() > static_cast<std::size_t>(INT16_MAX))
        errors.push_back("countries: more than " + std::to_string(INT16_MAX) + " countries");
    return errors.empty();
}

// Keys provinces as "country.code", e.g. "BB.01", mapped to the name, so the same code may appear
// under different countries. Success means this call added no message, whatever was already in the
// list.
bool ReadProvinces(const TsvTable& table, const std::map<std::string, std::size_t>& countries,
                   std::map<std::string, std::string>& names, std::vector<std::string>& errors) {
    if (!HasHeader(table, {"country", "code", "name"}, "provinces", errors)) return false;
    const std::size_t before = errors.size();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        if (row.size() != 3 || row[1].empty() || row[2].empty()) {
            errors.push_back(Where(table, i, "provinces") + ": needs a country, a code and a name");
            continue;
        }
        // An empty country column also lands here, since ReadCountries accepts no empty code.
        if (!countries.count(row[0])) {
            errors.push_back(Where(table, i, "provinces") + ": unknown country " + row[0]);
            continue;
        }
        if (!names.emplace(row[0] + "." + row[1], row[2]).second)
            errors.push_back(Where(table, i, "provinces") + ": province " + row[0] + "." + row[1] + " appears twice");
    }
    return errors.size() == before;
}

// Checks per row: column count, country, province, name length, coordinates, then exact repeat.
// Only the first failing check is reported for a row. Accepted cities are appended to their
// country in row order.
bool ReadCities(const TsvTable& table, const std::map<std::string, std::size_t>& byCode,
                const std::map<std::string, std::string>& provinces, std::vector<Country>& countries,
                std::vector<std::string>& errors) {
    if (!HasHeader(table, {"country", "province", "name", "latitude", "longitude"}, "cities", errors)) return false;
    const std::size_t before = errors.size();
    // The repeat key uses the rounded hundredths, so "0" and "0.001" for the same name, country
    // and province count as one city (0.1 hundredth rounds to 0).
    std::set<std::tuple<std::string, std::string, std::string, int, int>> seen;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        const std::string where = Where(table, i, "cities");
        if (row.size() != 5) {
            errors.push_back(where + ": needs 5 columns, has " + std::to_string(row.size()));
            continue;
        }
        const auto country = byCode.find(row[0]);
        if (country == byCode.end()) {
            errors.push_back(where + ": unknown country " + row[0]);
            continue;
        }
        City city;
        city.line = table.lineNumbers[i];
        city.name = row[2];
        // An empty province column leaves provinceKey empty, meaning no province; otherwise the
        // key is built the same way ReadProvinces built it.
        if (!row[1].empty()) city.provinceKey = row[0] + "." + row[1];
        if (!city.provinceKey.empty() && !provinces.count(city.provinceKey)) {
            errors.push_back(where + ": unknown province " + city.provinceKey);
            continue;
        }
        if (city.name.empty() || city.name.size() > static_cast<std::size_t>(dat::kMaxStoredStringLength)) {
            errors.push_back(where + ": the name must have 1 to " + std::to_string(dat::kMaxStoredStringLength) +
                             " bytes");
            continue;
        }
        const auto latitude = ParseHundredths(row[3], 90);
        const auto longitude = ParseHundredths(row[4], 180);
        if (!latitude || !longitude) {
            errors.push_back(where + ": latitude and longitude must be degrees within 90 and 180");
            continue;
        }
        city.latitude100 = *latitude;
        city.longitude100 = *longitude;
        if (!seen.emplace(row[0], city.provinceKey, city.name, city.latitude100, city.longitude100).second) {
            errors.push_back(where + ": repeats an earlier city exactly; merge the two");
            continue;
        }
        countries[country->second].cities.push_back(std::move(city));
    }
    return errors.size() == before;
}

// Number of records to insert before the anchor's country so that the anchor lands on its id.
bool AnchorPadding(const std::vector<Country>& countries, const CityAnchor& anchor, std::size_t& anchorCountry,
                   int& padding, std::vector<std::string>& errors) {
    // `position` sums the cities of every country before the anchor's country, then adds the
    // anchor's index within its own country; once the anchor is found, later countries add
    // nothing. With the test tables Target is record 3, after Alpha, Szohod and Bolg.
    int position = 0;  // 0-based record of the anchor without padding
    int found = 0;
    for (std::size_t c = 0; c < countries.size(); ++c) {
        for (std::size_t k = 0; k < countries[c].cities.size(); ++k) {
            if (countries[c].code == anchor.country && countries[c].cities[k].name == anchor.name) {
                // Only the first match sets the country and position; later matches only raise
                // `found`, so a repeat is reported rather than silently ignored.
                if (found++ == 0) {
                    anchorCountry = c;
                    position += static_cast<int>(k);
                }
            }
        }
        if (found == 0) position += static_cast<int>(countries[c].cities.size());
    }
    const std::string what = "the city " + anchor.name + " (" + anchor.country + ")";
    if (found != 1) {
        errors.push_back(what + " must appear exactly once, appears " + std::to_string(found) + " times");
        return false;
    }
    // Record r has id r + 1 - kCityRecordBias, because the final loop starts nextId at 1 -
    // kCityRecordBias; this solves for r. With the test tables the first id is -32000, so id
    // -31996 is record 4; Target sits at 3, giving padding 1.
    const int target = anchor.cityId + dat::kCityRecordBias - 1;
    padding = target - position;
    // Padding can only move a city later, so an anchor already past its record fails; the message
    // gives the id it would get without padding.
    if (padding < 0) {
        errors.push_back(what + " falls on id " + std::to_string(position - dat::kCityRecordBias + 1) +
                         ", beyond the id " + std::to_string(anchor.cityId) + " it must have");
        return false;
    }
    return true;
}

// Appends one index record with a 16-bit offset; false when the name would start beyond byte 32767.
bool AddShortOffsetName(StringPool& pool, const std::string& name, std::vector<unsigned char>& index, int recordSize,
                        const std::string& what, std::vector<std::string>& errors) {
    // Only the start is checked: a long name may run past byte 32767 as long as it begins at or
    // before it.
    const int64_t offset = pool.Add(name);
    if (offset > dat::kMaxShortOffset) {
        errors.push_back(what + " starts at byte " + std::to_string(offset) + " of its names file, beyond " +
                         std::to_string(dat::kMaxShortOffset));
        return false;
    }
    // resize zero-fills the new record and the offset goes into its first two bytes; the caller
    // writes any other fields in place.
    index.resize(index.size() + static_cast<std::size_t>(recordSize));
    le::WriteInt16(index.data() + index.size() - static_cast<std::size_t>(recordSize), static_cast<int16_t>(offset));
    return true;
}

}  // namespace

bool BuildPlaceDatabase(const PlaceSources& sources, const std::optional<CityAnchor>& anchor, PlaceDatabaseFiles& files,
                        std::vector<std::string>& errors) {
    std::vector<Country> countries;
    std::map<std::string, std::size_t> byCode;
    std::map<std::string, std::string> provinceNames;
    // Countries must read cleanly first, since byCode is needed to check both provinces and
    // cities.
    if (!ReadCountries(sources.countries, countries, byCode, errors)) return false;
    // ReadCities runs whatever the province result, so one run reports the errors of both tables.
    const bool provincesOk = ReadProvinces(sources.provinces, byCode, provinceNames, errors);
    if (!ReadCities(sources.cities, byCode, provinceNames, countries, errors) || !provincesOk) return false;

    // countries.size() matches no country index, so without an anchor the padding step never runs.
    std::size_t anchorCountry = countries.size();
    int padding = 0;
    if (anchor && !AnchorPadding(countries, *anchor, anchorCountry, padding, errors)) return false;

    int cityCount = 0;
    for (const auto& country : countries) {
        // The city count is stored as a 16-bit field of the country record, hence this per-country
        // limit.
        if (country.cities.size() > static_cast<std::size_t>(INT16_MAX)) {
            errors.push_back("country " + country.code + " has " + std::to_string(country.cities.size()) +
                             " cities; a country holds at most " + std::to_string(INT16_MAX));
            return false;
        }
        cityCount += static_cast<int>(country.cities.size());
    }
    // Example: anchor id 32767 asks for 64764 padding records, which with 4 cities makes 64768,
    // one above the limit.
    if (cityCount + padding > kMaxCityRecords) {
        errors.push_back("the city index needs " + std::to_string(cityCount + padding) + " records (" +
                         std::to_string(padding) + " of them padding), more than " + std::to_string(kMaxCityRecords));
        return false;
    }

    StringPool cityPool, provincePool, countryPool;
    std::map<std::string, int16_t> provinceIds;  // by name: provinces of the same name share a record
    PlaceDatabaseFiles out;
    // Each city record holds the 32-bit name offset, then latitude, longitude and province id as
    // 16-bit values at bytes 4, 6 and 8.
    auto addCityRecord = [&out](int64_t offset, int16_t latitude100, int16_t longitude100, int16_t provinceId) {
        unsigned char record[dat::kCityIndexRecordSize];
        le::WriteInt32(record, static_cast<int32_t>(offset));
        le::WriteInt16(record + 4, latitude100);
        le::WriteInt16(record + 6, longitude100);
        le::WriteInt16(record + 8, provinceId);
        out.cityIndex.insert(out.cityIndex.end(), record, record + dat::kCityIndexRecordSize);
    };

    // Ids rise by one per record, padding included, so nextId is always the id of the next record
    // written.
    int nextId = 1 - dat::kCityRecordBias;
    for (std::size_t c = 0; c < countries.size(); ++c) {
        const Country& country = countries[c];
        // Padding is written before this country's own record, so the first id stored for it
        // already skips the padding. Each padding record takes the pool's current offset without
        // adding bytes, so it reads as an empty name with zero coordinates and province 0.
        if (c == anchorCountry) {
            for (int p = 0; p < padding; ++p) addCityRecord(cityPool.NextOffset(), 0, 0, 0);
            nextId += padding;
        }
        if (!AddShortOffsetName(countryPool, country.name, out.countryIndex, dat::kCountryIndexRecordSize,
                                "the name of country " + country.code, errors))
            return false;
        // Country record: name offset at byte 0, first city id at 2, city count at 4. In the tests
        // Borduria starts at -31998, after Alpha and one padding record.
        unsigned char* record = out.countryIndex.data() + out.countryIndex.size() - dat::kCountryIndexRecordSize;
        le::WriteInt16(record + 2, static_cast<int16_t>(nextId));
        le::WriteInt16(record + 4, static_cast<int16_t>(country.cities.size()));

        for (const City& city : country.cities) {
            int16_t provinceId = 0;
            if (!city.provinceKey.empty()) {
                // at() always finds the key, since ReadCities rejected every city whose province
                // key is unknown.
                const std::string& name = provinceNames.at(city.provinceKey);
                const auto known = provinceIds.find(name);
                if (known != provinceIds.end()) {
                    provinceId = known->second;
                } else {
                    // The limit is checked before the new record is added, so the largest id stays
                    // INT16_MAX.
                    if (provinceIds.size() >= static_cast<std::size_t>(INT16_MAX)) {
                        errors.push_back("more than " + std::to_string(INT16_MAX) + " provinces");
                        return false;
                    }
                    if (!AddShortOffsetName(provincePool, name, out.provinceIndex, dat::kProvinceIndexRecordSize,
                                            "the name of province " + city.provinceKey, errors))
                        return false;
                    // Ids are 1-based in creation order, leaving 0 for "no province". Example:
                    // Alpha's "Central" gets 1, Szohod's "Eastern" 2, and Target's "Central"
                    // reuses 1.
                    provinceId = static_cast<int16_t>(provinceIds.size() + 1);
                    provinceIds.emplace(name, provinceId);
                }
            }
            // Names are appended as records are written, so the city names file follows record
            // order.
            addCityRecord(cityPool.Add(city.name), city.latitude100, city.longitude100, provinceId);
            ++nextId;
        }
    }

    out.cityNames = cityPool.Bytes();
    out.provinceNames = provincePool.Bytes();
    out.countryNames = countryPool.Bytes();
    out.countryCount = static_cast<int>(countries.size());
    out.provinceCount = static_cast<int>(provinceIds.size());
    out.cityCount = cityCount;
    out.paddingCount = padding;
    // The result is built in `out` and moved into `files` only here, so a failed build leaves
    // `files` as it was.
    files = std::move(out);
    return true;
}

}  // namespace dunel::gen
