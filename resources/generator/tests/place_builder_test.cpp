/*
 * Tests BuildPlaceDatabase on two small countries: one build read back record by record, with an
 * anchor that forces one padding record, then sources that each break one rule, names that start
 * beyond 16-bit offsets, and bad headers, repeated codes and unknown countries. A failing case
 * only needs one error to contain the expected text.
 */
#include "resources/generator/place_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/little_endian.h"
#include "data/scramble.h"

namespace dunel::gen {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TsvTable Table(std::vector<std::string> header, std::vector<std::vector<std::string>> rows) {
    TsvTable t;
    t.header = std::move(header);
    for (auto& row : rows) {
        t.rows.push_back(std::move(row));
        t.lineNumbers.push_back(static_cast<int>(t.rows.size()) + 1);
    }
    return t;
}

// Two countries; province codes 01 of both are called "Central" and share one record.
PlaceSources Sources(std::vector<std::vector<std::string>> extraCities = {}) {
    // Country AA comes first, so Alpha is the first city record although it is the second city
    // row. "-179.999" rounds to -18000 hundredths and "21.42664" to 2143.
    PlaceSources s;
    s.countries = Table({"code", "name"}, {{"AA", "Aland"}, {"BB", "Borduria"}});
    s.provinces =
        Table({"country", "code", "name"}, {{"AA", "01", "Central"}, {"BB", "01", "Central"}, {"BB", "02", "Eastern"}});
    std::vector<std::vector<std::string>> cities = {
        {"BB", "02", "Szohod", "45.50", "20.25"},
        {"AA", "01", "Alpha", "-0.5", "-179.999"},
        {"BB", "", "Bolg", "0", "0"},
        {"BB", "01", "Target", "21.42664", "39.82563"},
    };
    cities.insert(cities.end(), extraCities.begin(), extraCities.end());
    s.cities = Table({"country", "province", "name", "latitude", "longitude"}, cities);
    return s;
}

// Reads `length` bytes at a 1-based offset of a names buffer and unscrambles them.
std::string Name(const std::vector<unsigned char>& names, int64_t offset, int64_t length) {
    return UnscrambleText(std::string(names.begin() + offset - 1, names.begin() + offset - 1 + length));
}

TEST(BuildPlaceDatabase, WritesTheSixFiles) {
    PlaceDatabaseFiles files;
    std::vector<std::string> errors;
    ASSERT_TRUE(BuildPlaceDatabase(Sources(), CityAnchor{"BB", "Target", -31996}, files, errors)) << errors[0];
    EXPECT_EQ(files.countryCount, 2);
    EXPECT_EQ(files.provinceCount, 2);  // "Central" once
    EXPECT_EQ(files.cityCount, 4);
    EXPECT_EQ(files.paddingCount, 1);  // Target would be -31997 without it

    // Cities: Alpha (-32000), one padding record (-31999) before Borduria, Szohod, Bolg, Target (-31996).
    ASSERT_EQ(files.cityIndex.size(), 5u * 10);
    const unsigned char* r = files.cityIndex.data();
    const struct {
        const char* name;
        int16_t latitude, longitude, province;
    } expected[] = {{"Alpha", -50, -18000, 1},
                    {"", 0, 0, 0},
                    {"Szohod", 4550, 2025, 2},
                    {"Bolg", 0, 0, 0},
                    {"Target", 2143, 3983, 1}};
    for (int i = 0; i < 5; ++i) {
        const int32_t offset = le::ReadInt32(r + 10 * i);
        // A name's length is the gap to the next record's offset, or to the end of the names file
        // for the last record.
        const int32_t next = i < 4 ? le::ReadInt32(r + 10 * (i + 1)) : static_cast<int32_t>(files.cityNames.size()) + 1;
        EXPECT_EQ(Name(files.cityNames, offset, next - offset), expected[i].name) << i;
        EXPECT_EQ(le::ReadInt16(r + 10 * i + 4), expected[i].latitude) << i;
        EXPECT_EQ(le::ReadInt16(r + 10 * i + 6), expected[i].longitude) << i;
        EXPECT_EQ(le::ReadInt16(r + 10 * i + 8), expected[i].province) << i;
    }
    // Countries: name offset, first city id, city count.
    ASSERT_EQ(files.countryIndex.size(), 12u);
    // The first country record, Aland, starts at -32000 with one city; the second, at byte 6,
    // holds Borduria's name offset.
    EXPECT_EQ(le::ReadInt16(files.countryIndex.data() + 2), -32000);
    EXPECT_EQ(le::ReadInt16(files.countryIndex.data() + 4), 1);
    EXPECT_EQ(Name(files.countryNames, le::ReadInt16(files.countryIndex.data() + 6), 8), "Borduria");
    EXPECT_EQ(le::ReadInt16(files.countryIndex.data() + 8), -31998);
    EXPECT_EQ(le::ReadInt16(files.countryIndex.data() + 10), 3);
    // "Eastern" is the second province record, since "Central" was created first, for Alpha.
    EXPECT_EQ(Name(files.provinceNames, le::ReadInt16(files.provinceIndex.data() + 2), 7), "Eastern");
}

TEST(BuildPlaceDatabase, RefusesSourcesThatBreakTheFormat) {
    const std::string longName(33000, 'p');
    // "0.001" rounds to 0 hundredths, the same as Bolg's "0"; id -31999 is record 1 while Target
    // sits at record 3; id 32767 asks for 64764 padding records plus 4 cities.
    const struct {
        const char* what;
        PlaceSources sources;
        std::optional<CityAnchor> anchor;
        const char* error;
    } cases[] = {
        {"unknown country", Sources({{"CC", "", "Nowhere", "1", "1"}}), std::nullopt, "unknown country CC"},
        {"unknown province", Sources({{"AA", "09", "Lost", "1", "1"}}), std::nullopt, "unknown province AA.09"},
        {"latitude beyond 90", Sources({{"AA", "", "Pole", "90.01", "0"}}), std::nullopt, "within 90 and 180"},
        {"longitude not a number", Sources({{"AA", "", "Nan", "1", "east"}}), std::nullopt, "within 90 and 180"},
        {"empty name", Sources({{"AA", "", "", "1", "1"}}), std::nullopt, "1 to 32767 bytes"},
        {"missing column", Sources({{"AA", "", "Short", "1"}}), std::nullopt, "needs 5 columns"},
        {"exact repeat", Sources({{"BB", "", "Bolg", "0.001", "0"}}), std::nullopt, "repeats an earlier city"},
        {"anchor missing", Sources(), CityAnchor{"AA", "Target", 5183}, "must appear exactly once"},
        {"anchor twice", Sources({{"BB", "", "Target", "1", "1"}}), CityAnchor{"BB", "Target", 5183},
         "must appear exactly once"},
        {"anchor already beyond its id", Sources(), CityAnchor{"BB", "Target", -31999}, "beyond the id -31999"},
        {"index beyond 64767 records", Sources(), CityAnchor{"BB", "Target", 32767}, "more than 64767"},
    };
    for (const auto& c : cases) {
        PlaceDatabaseFiles files;
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildPlaceDatabase(c.sources, c.anchor, files, errors)) << c.what;
        EXPECT_THAT(errors, Contains(HasSubstr(c.error))) << c.what;
    }
}

TEST(BuildPlaceDatabase, RefusesNamesBeyondSixteenBitOffsets) {
    // Province and country names must start within the first 32767 bytes of their names file.
    // A first province of 32767 bytes pushes "Central" (the next one) to byte 32768.
    PlaceSources provinces = Sources();
    // City First goes before Alpha within AA, so the 32767-byte province fills bytes 1 to 32767
    // and "Central", created next for Alpha, starts at 32768.
    provinces.provinces.rows.push_back({"AA", "00", std::string(32767, 'p')});
    provinces.provinces.lineNumbers.push_back(9);
    provinces.cities.rows.insert(provinces.cities.rows.begin(), {"AA", "00", "First", "2", "2"});
    provinces.cities.lineNumbers.push_back(9);

    PlaceSources countries = Sources();
    // A 32767-byte name for Aland pushes Borduria's name to start at byte 32768.
    countries.countries.rows.front()[1] = std::string(32767, 'c');

    for (const auto& [sources, error] :
         {std::pair{provinces, "the name of province AA.01"}, std::pair{countries, "the name of country BB"}}) {
        PlaceDatabaseFiles files;
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildPlaceDatabase(sources, std::nullopt, files, errors));
        EXPECT_THAT(errors, Contains(HasSubstr(error)));
        EXPECT_THAT(errors, Contains(HasSubstr("beyond 32767")));
    }
}

TEST(BuildPlaceDatabase, RefusesBadTables) {
    // Each table breaks one rule: a repeated code AA, city columns in the wrong order, and a
    // province under the unknown country ZZ.
    PlaceSources duplicate = Sources();
    duplicate.countries.rows.push_back({"AA", "Again"});
    duplicate.countries.lineNumbers.push_back(9);
    PlaceSources header = Sources();
    header.cities.header = {"country", "name", "province", "latitude", "longitude"};
    PlaceSources province = Sources();
    province.provinces.rows.push_back({"ZZ", "01", "Elsewhere"});
    province.provinces.lineNumbers.push_back(9);
    const std::pair<PlaceSources, const char*> cases[] = {
        {duplicate, "country AA appears twice"},
        {header, "the header must name the columns country, province, name"},
        {province, "unknown country ZZ"},
    };
    for (const auto& [sources, error] : cases) {
        PlaceDatabaseFiles files;
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildPlaceDatabase(sources, std::nullopt, files, errors)) << error;
        EXPECT_THAT(errors, Contains(HasSubstr(error)));
    }
}

}  // namespace
}  // namespace dunel::gen
