/*
 * Tests the place database readers over the small files that PlaceFixture writes into Dat: city,
 * province and country index and name files. Files are opened into a PlaceFiles, which keeps their
 * contents in memory from the open until ClosePlaceFiles. ReadCityName, ReadCountryName and
 * FindCountryOfCity read from it, and GetPlaceFullName opens what it needs and closes every file
 * before returning. City ids start at -32000, which is record 1. The damaged-file test changes one
 * fixture file per case and checks that readers fail without touching their out records and never
 * return more text than the name files hold.
 */
#include "data/place_database.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/tests/place_fixture.h"

namespace dunel {
namespace {

using testing::PlaceFixture;
using testing::TempFolder;

class PlaceDatabase : public ::testing::Test {
protected:
    // Every test starts from the good fixture, and TearDown closes whatever a test left open.
    void SetUp() override { PlaceFixture().WriteTo(folder); }
    void TearDown() override { ClosePlaceFiles(files); }
    TempFolder folder;
    PlaceFiles files;
};

TEST_F(PlaceDatabase, ReadsCitiesWithTheirProvinces) {
    ASSERT_TRUE(OpenCityFiles(files, folder.Path()));
    const struct {
        int16_t id;
        const char* text;
        const char* city;
        const char* province;
        int16_t latitude, longitude, provinceId;
    } cases[] = {
        {-32000, "Ann, North Shore", "Ann", "North Shore", 2142, 3983, 1},  // id -32000 is record 1
        {-31999, "Bø", "Bø", "", -3386, -15121, 0},                         // no province: no comma
        {-31998, "Cé, la ville, Zed", "Cé, la ville", "Zed", 0, 0, 2},      // the last province
        {-31997, "", "", "", 0, 0, 0},                                      // padding
        {-31996, "Last, Zed", "Last", "Zed", 6400, -2200, 2},               // the last city
    };
    // Each read returns the text and also fills record.
    for (const auto& c : cases) {
        CityRecord record;
        // The name starts "stale" so the Bø case proves a city without a province clears it.
        record.ProvinceName = "stale";
        const auto text = ReadCityName(files, c.id, record);
        ASSERT_TRUE(text) << c.id;
        // The text is the city name, then ", " and the province if any, so "Cé, la ville" keeps
        // its own comma and Zed follows it.
        EXPECT_EQ(*text, c.text);
        EXPECT_EQ(record.CityName, c.city);
        EXPECT_EQ(record.ProvinceName, c.province);
        EXPECT_EQ(record.Latitude100, c.latitude);
        EXPECT_EQ(record.Longitude100, c.longitude);
        EXPECT_EQ(record.ProvinceId, c.provinceId);
    }
}

TEST_F(PlaceDatabase, ReadsCountries) {
    ASSERT_TRUE(OpenCountryFiles(files, folder.Path()));
    EXPECT_EQ(CountryCount(files), 3);
    const struct {
        int16_t number;
        const char* name;
        int16_t first, count;
    } cases[] = {{1, "Alpha", -32000, 2}, {2, "Beta", -31998, 1}, {3, "Gamma", -31996, 1}};
    // Countries are numbered from 1; each gives its first city id and how many cities follow, so
    // Alpha covers -32000 and -31999.
    for (const auto& c : cases) {
        CountryRecord record;
        EXPECT_EQ(ReadCountryName(files, c.number, record), c.name);
        EXPECT_EQ(record.CountryName, c.name);
        EXPECT_EQ(record.FirstCityId, c.first);
        EXPECT_EQ(record.CityCount, c.count);
    }
}

TEST_F(PlaceDatabase, FindsTheCountryOfACity) {
    ASSERT_TRUE(OpenCountryFiles(files, folder.Path()));
    const std::pair<int16_t, int> cases[] = {
        {-32000, 1}, {-31999, 1}, {-31998, 2},  // first + count belongs to the next country
        {-31997, 4},                            // padding: no country, so n + 1
        {-31996, 3}, {-31995, 4}, {INT16_MIN, 4}, {INT16_MAX, 4},
    };
    // A city belongs to the country whose first to first + count - 1 holds it; padding and
    // out-of-range ids alike give the count plus one, 4.
    for (const auto& [id, country] : cases) EXPECT_EQ(FindCountryOfCity(files, id), country) << id;

    TempFolder empty;
    // Empty country files hold no countries, so every city gets 0 + 1 = 1.
    empty.Write("Dat/SI.DAt", {});
    empty.Write("Dat/S.DAT", {});
    PlaceFiles none;
    ASSERT_TRUE(OpenCountryFiles(none, empty.Path()));
    EXPECT_EQ(FindCountryOfCity(none, -32000), 1);
    // After closing, the reader treats the files as empty rather than failing.
    CloseCountryFiles(none);
    EXPECT_EQ(FindCountryOfCity(none, -32000), 1);  // closed files count as empty
}

TEST_F(PlaceDatabase, FullNameOpensAndClosesEveryFile) {
    // A caller that holds the country files open finds them closed afterwards.
    ASSERT_TRUE(OpenCountryFiles(files, folder.Path()));
    PlaceRecord place;
    // The full name is the city text, " - ", then the country name.
    EXPECT_EQ(GetPlaceFullName(files, folder.Path(), -32000, place), "Ann, North Shore - Alpha");
    EXPECT_EQ(place.CountryName, "Alpha");
    EXPECT_EQ(place.City.CityName, "Ann");
    EXPECT_EQ(place.City.ProvinceName, "North Shore");
    EXPECT_EQ(place.City.Latitude100, 2142);
    // Even the country files the caller opened are closed afterwards, so a caller must reopen them
    // before further reads.
    for (const DatFile* f : {&files.CityIndexFile, &files.CityNamesFile, &files.ProvinceIndexFile,
                             &files.ProvinceNamesFile, &files.CountryIndexFile, &files.CountryNamesFile})
        EXPECT_FALSE(f->IsOpen());

    EXPECT_EQ(GetPlaceFullName(files, folder.Path(), -31996, place), "Last, Zed - Gamma");
    // A city that no country owns has an empty country name.
    EXPECT_EQ(GetPlaceFullName(files, folder.Path(), -31997, place), " - ");
    EXPECT_EQ(place.CountryName, "");
}

TEST_F(PlaceDatabase, OpenSkipsOpenFilesAndCloseResets) {
    ASSERT_TRUE(OpenPlaceFiles(files, folder.Path()));
    // Deleting the Dat folder does not stop reads, since the contents were taken into memory at
    // the open.
    std::filesystem::remove_all(folder / "Dat");
    EXPECT_TRUE(OpenPlaceFiles(files, folder.Path()));  // already open: nothing to reopen
    CityRecord record;
    EXPECT_EQ(ReadCityName(files, -32000, record), "Ann, North Shore");
    ClosePlaceFiles(files);
    EXPECT_FALSE(files.CityIndexFile.IsOpen());
    // Once closed, the files must be found on disk again, so the open and every read fail.
    EXPECT_FALSE(OpenCityFiles(files, folder.Path()));
    EXPECT_FALSE(ReadCityName(files, -32000, record));
    PlaceRecord place;
    EXPECT_FALSE(GetPlaceFullName(files, folder.Path(), -32000, place));
}

// The files are taken into memory at the open: an open file answers as it was read, and the next open
// sees the files as they are on disk, also after a change in place to the same size.
TEST_F(PlaceDatabase, EachOpenReadsTheFilesAsTheyAreNow) {
    ASSERT_TRUE(OpenCityFiles(files, folder.Path()));
    CityRecord record;
    PlaceFixture moved;
    // The patched copy is written to disk while the old contents stay open.
    le::WriteInt16(moved.cityIndex.data() + 4, -1234);  // Ann's latitude
    moved.WriteTo(folder);
    // The open files still answer with the latitude read at the open, 2142.
    ASSERT_EQ(ReadCityName(files, -32000, record), "Ann, North Shore");
    EXPECT_EQ(record.Latitude100, 2142);
    ClosePlaceFiles(files);

    ASSERT_TRUE(OpenCityFiles(files, folder.Path()));
    ASSERT_EQ(ReadCityName(files, -32000, record), "Ann, North Shore");
    EXPECT_EQ(record.Latitude100, -1234);
    // Emptying CI.DAT on disk does not reach the open copy either.
    folder.Write("Dat/CI.DAT", {});
    EXPECT_EQ(ReadCityName(files, -31996, record), "Last, Zed");
    ClosePlaceFiles(files);

    ASSERT_TRUE(OpenCityFiles(files, folder.Path()));
    record.CityName = "kept";
    // Reopening the empty city index makes the read fail and leaves record's name untouched.
    EXPECT_FALSE(ReadCityName(files, -32000, record));
    EXPECT_EQ(record.CityName, "kept");
}

TEST(HundredthsToDeg, DividesByAHundred) {
    // INT16_MIN, -32768, divides to -327.68, the lowest value a stored hundredth can give.
    const std::pair<int16_t, double> cases[] = {{0, 0.0}, {2142, 21.42}, {-15121, -151.21}, {INT16_MIN, -327.68}};
    for (const auto& [value, degrees] : cases) EXPECT_DOUBLE_EQ(HundredthsToDeg(value), degrees) << value;
}

// Damaged files: every reader either answers or fails, leaves its out record as it was on failure, and
// never reads outside a file. Each case changes one file of the good fixture.
TEST(PlaceDatabaseDamaged, FailsCleanly) {
    const struct {
        const char* what;
        std::function<void(PlaceFixture&)> damage;
        int16_t badCity;     // a city whose read must fail (0: none)
        int16_t badCountry;  // a country whose read must fail (0: none)
    } cases[] = {
        {"empty city index", [](PlaceFixture& f) { f.cityIndex.clear(); }, -32000, 0},
        {"city index cut inside a record", [](PlaceFixture& f) { f.cityIndex.resize(15); }, -31999, 0},
        {"city name offset beyond the names",
         [](PlaceFixture& f) {
             // Each CityIndex row starts with the name offset; the second offset, 900, lies beyond
             // the fixture's city names.
             f.cityIndex = testing::CityIndex({{1, 0, 0, 0}, {900, 0, 0, 0}});
         },
         -32000, 0},
        {"negative city name offset",
         [](PlaceFixture& f) {
             // A negative first offset must fail the first city instead of reading before the
             // file.
             f.cityIndex = testing::CityIndex({{-40, 0, 0, 0}, {3, 0, 0, 0}});
         },
         -32000, 0},
        {"city names going backwards",
         [](PlaceFixture& f) {
             // The second offset, 2, comes before the first, 4, so no forward span lies between
             // them.
             f.cityIndex = testing::CityIndex({{4, 0, 0, 0}, {2, 0, 0, 0}});
         },
         -32000, 0},
        {"city name longer than 32767 bytes",
         [](PlaceFixture& f) {
             // 40000 bytes of names with offsets 1 and 39000 leave a span of 38999 bytes, past
             // 32767.
             f.cityNames.assign(40000, 'x');
             f.cityIndex = testing::CityIndex({{1, 0, 0, 0}, {39000, 0, 0, 0}});
         },
         -32000, 0},
        {"last city name starting two past the end",
         [](PlaceFixture& f) {
             // The only city's offset points two bytes beyond the names, so even the first read
             // must fail.
             f.cityIndex = testing::CityIndex({{static_cast<int32_t>(f.cityNames.size() + 2), 0, 0, 0}});
         },
         -32000, 0},
        {"province id beyond the province index",
         [](PlaceFixture& f) {
             // The fourth field is the province id; 99 has no entry in the province index.
             f.cityIndex = testing::CityIndex({{1, 0, 0, 99}});
         },
         -32000, 0},
        {"negative province id",
         [](PlaceFixture& f) {
             f.cityIndex = testing::CityIndex({{1, 0, 0, -5}});
         },
         -32000, 0},
        {"province offset beyond the names",
         [](PlaceFixture& f) {
             // ShortIndex holds the province offsets; Zed's 30000 lies beyond the province names,
             // so Cé, -31998, must fail.
             f.provinceIndex = testing::ShortIndex({1, 30000});
         },
         -31998, 0},
        {"empty province names", [](PlaceFixture& f) { f.provinceNames.clear(); }, -32000, 0},
        {"country index cut inside a record", [](PlaceFixture& f) { f.countryIndex.resize(9); }, 0, 2},
        {"negative country offset",
         [](PlaceFixture& f) {
             // Alpha's name offset is negative, so reading country 1 must fail.
             f.countryIndex = testing::CountryIndex({{-7, -32000, 2}, {2, -31998, 1}});
         },
         0, 1},
        {"country ranges at the ends of 16 bits",
         [](PlaceFixture& f) {
             // A start of 32767 with a count of 32767 overflows 16 bits and a count of -1 is
             // negative; no read is expected to fail, only the range checks below must hold.
             f.countryIndex = testing::CountryIndex({{1, INT16_MAX, INT16_MAX}, {2, INT16_MIN, -1}, {3, 0, 0}});
         },
         0, 0},
        {"empty country names", [](PlaceFixture& f) { f.countryNames.clear(); }, 0, 1},
        {"odd-sized files",
         [](PlaceFixture& f) {
             // One stray byte at the end of each index must not cause a bad read.
             f.cityIndex.push_back(7);
             f.provinceIndex.push_back(1);
             f.countryIndex.push_back(1);
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceFixture fixture;
        c.damage(fixture);
        TempFolder folder;
        fixture.WriteTo(folder);
        PlaceFiles files;
        // Damaged contents still open; only the reads judge them.
        ASSERT_TRUE(OpenPlaceFiles(files, folder.Path()));

        CityRecord city;
        // The out records start as "kept" so a failing read proves it left them alone.
        city.CityName = "kept";
        if (c.badCity != 0) {
            EXPECT_FALSE(ReadCityName(files, c.badCity, city));
            EXPECT_EQ(city.CityName, "kept");
        }
        CountryRecord country;
        country.CountryName = "kept";
        if (c.badCountry != 0) {
            EXPECT_FALSE(ReadCountryName(files, c.badCountry, country));
            EXPECT_EQ(country.CountryName, "kept");
        }
        // longest is the largest name file; a city text is a city and a province name joined by ",
        // ", so at most 2 * longest + 2 bytes.
        const auto longest = static_cast<std::size_t>(std::max(
            {files.CityNamesFile.Length(), files.ProvinceNamesFile.Length(), files.CountryNamesFile.Length()}));
        CityListReader lister(files);
        // Ids from -32002 on cover records -1 and 0 before the first city and ids past the
        // fixture's end, as well as the real ones.
        for (int id = -32002; id <= -31990; ++id) {
            const auto text = ReadCityName(files, static_cast<int16_t>(id), city);
            if (text) {
                EXPECT_LE(text->size(), 2 * longest + 2);
            }
            // The picker's reader fails where ReadCityName fails and reads the same text elsewhere.
            const auto listed = lister.Read(static_cast<int16_t>(id));
            ASSERT_EQ(listed.has_value(), text.has_value()) << id;
            if (listed) {
                EXPECT_EQ(listed->Text, *text);
            }
            // FindCountryOfCity always answers, from 1 to the count plus one.
            const int n = FindCountryOfCity(files, static_cast<int16_t>(id));
            EXPECT_GE(n, 1);
            EXPECT_LE(n, CountryCount(files) + 1);
        }
        // Numbers from -1 to the count plus one include invalid ones, which must fail or stay
        // within the name file.
        for (int number = -1; number <= CountryCount(files) + 1; ++number)
            if (const auto name = ReadCountryName(files, static_cast<int16_t>(number), country)) {
                EXPECT_LE(name->size(), longest);
            }
        PlaceRecord place;
        // Even on damaged files GetPlaceFullName closes the files before returning.
        GetPlaceFullName(files, folder.Path(), -32000, place);
        EXPECT_FALSE(files.CityIndexFile.IsOpen());
    }
}

TEST(PlaceDatabaseDamaged, MissingFilesDoNotOpen) {
    TempFolder folder;
    PlaceFixture fixture;
    fixture.WriteTo(folder);
    // Without P.DAT the city open fails but the country open does not.
    std::filesystem::remove(folder / "Dat/P.DAT");
    PlaceFiles files;
    EXPECT_TRUE(OpenCountryFiles(files, folder.Path()));
    EXPECT_FALSE(OpenCityFiles(files, folder.Path()));
    EXPECT_FALSE(OpenPlaceFiles(files, folder.Path()));
    CityRecord city;
    EXPECT_FALSE(ReadCityName(files, -32000, city));     // its province cannot be read
    EXPECT_EQ(ReadCityName(files, -31999, city), "Bø");  // no province needed
    ClosePlaceFiles(files);
}

}  // namespace
}  // namespace dunel
