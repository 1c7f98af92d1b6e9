// The place database the build ships, read as the program reads it, and the same files damaged at
// random: every reader call must answer or fail, never crash or read outside a file.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>

#include "data/angle_bands.h"
#include "data/dat_format.h"
#include "data/place_database.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

// The folder prefix ends in a slash, so file names join onto it directly.
const std::string kProgramFolder = DUNEL_PROGRAM_DIR "/";

class ShippedPlaces : public ::testing::Test {
protected:
    // TearDown runs even when an assertion ends a test early, so each test's files are closed.
    void TearDown() override { ClosePlaceFiles(files); }
    PlaceFiles files;
};

TEST_F(ShippedPlaces, MeccaIsCity5183) {
    PlaceRecord place;
    // GetPlaceFullName is given the folder, so it reads without an earlier OpenPlaceFiles call.
    const auto text = GetPlaceFullName(files, kProgramFolder, 5183, place);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Mecca, Mecca Region - Saudi Arabia");
    EXPECT_EQ(place.City.CityName, "Mecca");
    EXPECT_EQ(place.City.ProvinceName, "Mecca Region");
    EXPECT_EQ(place.CountryName, "Saudi Arabia");
    // Coordinates are stored in hundredths of a degree, so 2142 reads as 21.42.
    EXPECT_NEAR(HundredthsToDeg(place.City.Latitude100), 21.42, 0.02);
    EXPECT_NEAR(HundredthsToDeg(place.City.Longitude100), 39.83, 0.02);
}

// Countries in name order, each owning a run of real cities in name order; the runs follow each other,
// and ids left between them (the padding before Mecca's country) belong to no country.
TEST_F(ShippedPlaces, CountriesOwnConsecutiveRuns) {
    ASSERT_TRUE(OpenPlaceFiles(files, kProgramFolder));
    const int n = CountryCount(files);
    EXPECT_GE(n, 200);
    // Ids start at 1 - kCityRecordBias, so the last id is the record count less the bias.
    const int lastId =
        static_cast<int>(files.CityIndexFile.RecordCount(dat::kCityIndexRecordSize)) - dat::kCityRecordBias;
    int expectedFirst = 1 - dat::kCityRecordBias;
    bool egypt = false;
    for (int i = 1; i <= n; ++i) {
        CountryRecord country;
        ASSERT_TRUE(ReadCountryName(files, static_cast<int16_t>(i), country)) << i;
        egypt = egypt || country.CountryName.find("Egypt") != std::string::npos;
        ASSERT_GE(country.FirstCityId, expectedFirst) << country.CountryName;
        // A first id beyond the expected one marks a gap. The ids at both ends of the gap belong
        // to no country, which FindCountryOfCity reports as one past the last country number.
        if (country.FirstCityId > expectedFirst) {
            EXPECT_EQ(country.CountryName, "Saudi Arabia");  // the only gap
            EXPECT_EQ(FindCountryOfCity(files, static_cast<int16_t>(expectedFirst)), n + 1);
            EXPECT_EQ(FindCountryOfCity(files, static_cast<int16_t>(country.FirstCityId - 1)), n + 1);
        }
        ASSERT_GT(country.CityCount, 0) << country.CountryName;
        // Both ends of each run must map back to this country.
        EXPECT_EQ(FindCountryOfCity(files, country.FirstCityId), i);
        EXPECT_EQ(FindCountryOfCity(files, static_cast<int16_t>(country.FirstCityId + country.CityCount - 1)), i);
        CityRecord first, last;
        EXPECT_TRUE(ReadCityName(files, country.FirstCityId, first));
        EXPECT_FALSE(first.CityName.empty()) << country.CountryName;
        EXPECT_TRUE(ReadCityName(files, static_cast<int16_t>(country.FirstCityId + country.CityCount - 1), last));
        // The next country must start right after this run, or later only at the single gap.
        expectedFirst = country.FirstCityId + country.CityCount;
    }
    EXPECT_TRUE(egypt);
    EXPECT_EQ(expectedFirst - 1, lastId);  // the last country ends the index
    CityRecord beyond;
    // One past the last id lies outside the index, so the read must fail.
    EXPECT_FALSE(ReadCityName(files, static_cast<int16_t>(lastId + 1), beyond));
}

// The picker's reader gives every city of the index as ReadCityName does, provinces shared by
// thousands of cities included.
TEST_F(ShippedPlaces, TheListReaderReadsEveryCityAsReadCityName) {
    ASSERT_TRUE(OpenCityFiles(files, kProgramFolder));
    const int lastId =
        static_cast<int>(files.CityIndexFile.RecordCount(dat::kCityIndexRecordSize)) - dat::kCityRecordBias;
    CityListReader lister(files);
    // The loop runs one id past the end, so both readers are also compared on an id that fails.
    for (int id = 1 - dat::kCityRecordBias; id <= lastId + 1; ++id) {
        CityRecord record;
        const auto text = ReadCityName(files, static_cast<int16_t>(id), record);
        const auto listed = lister.Read(static_cast<int16_t>(id));
        ASSERT_EQ(listed.has_value(), text.has_value()) << id;
        if (!listed) continue;
        ASSERT_EQ(listed->Text, *text) << id;
        ASSERT_EQ(listed->Latitude100, record.Latitude100) << id;
        ASSERT_EQ(listed->Longitude100, record.Longitude100) << id;
    }
}

// The program's own files, folder and hooks, as the windows will use them.
TEST(ProgramPlaceState, ReadsThroughTheSingleInstances) {
    // The single instances read from the folder set in dataState. Both globals are reset at the
    // end so later tests start from their defaults.
    dataState().AppFolder = kProgramFolder;
    ASSERT_TRUE(OpenPlaceFiles());
    CityRecord city;
    EXPECT_EQ(ReadCityName(5183, city), "Mecca, Mecca Region");
    CountryRecord country;
    ASSERT_TRUE(ReadCountryName(static_cast<int16_t>(FindCountryOfCity(5183)), country));
    EXPECT_EQ(country.CountryName, "Saudi Arabia");
    EXPECT_EQ(GetPlaceFullName(5183, dataState().WorkingPlace), "Mecca, Mecca Region - Saudi Arabia");
    // After the country read, the shared country index is left closed.
    EXPECT_FALSE(placeFiles().CountryIndexFile.IsOpen());

    std::pair<int, int> settingsRange, wizardRange;
    // The hooks record the ranges pushed to each window. Mecca's latitude gives 10 to 20 for both.
    angleRangeHooks().SetSettingsWindowRanges = [&](int min, int max) { settingsRange = {min, max}; };
    angleRangeHooks().SetWizardRanges = [&](int min, int max) { wizardRange = {min, max}; };
    EXPECT_TRUE(LoadAnglesForLatitude(dataState().WorkingPlace.City.Latitude100));
    EXPECT_EQ(settingsRange, std::make_pair(10, 20));
    EXPECT_EQ(wizardRange, std::make_pair(10, 20));
    angleRangeHooks() = {};
    dataState() = DataState{};
}

TEST(ShippedAngleBands, DefaultFajrAngleByLatitude) {
    // Latitudes are in hundredths. 21.42, -33.86 and 48.00 give a default Fajr angle of 18, while
    // 51.50 and 70.00 give 12, and in each case the largest angle is 20.
    const std::pair<int16_t, int> cases[] = {{2142, 18}, {-3386, 18}, {4800, 18}, {5150, 12}, {7000, 12}};
    for (const auto& [latitude, fajr] : cases) {
        DataState state;
        ASSERT_TRUE(LoadAnglesForLatitude(state, kProgramFolder, latitude, {}));
        EXPECT_EQ(DefaultFajrAngle(state.CurrentAngleBand), fajr) << latitude;
        EXPECT_LE(SmallestAngle(state.CurrentAngleBand), 10);
        EXPECT_EQ(LargestAngle(state.CurrentAngleBand), 20);
    }
}

struct Outcomes {
    int answered = 0, failed = 0;
    // Adds one to answered on success and to failed otherwise.
    void Count(bool ok) { ++(ok ? answered : failed); }
};

// Reads a spread of ids and numbers, as the picker and the start-up would; only the bounds are checked.
void ReadEverywhere(PlaceFiles& files, const std::string& folder, std::mt19937& random, Outcomes& outcomes) {
    const int64_t records = files.CityIndexFile.RecordCount(dat::kCityIndexRecordSize);
    const int last = static_cast<int>(records) - dat::kCityRecordBias;
    // The fixed ids sit at the int16 limits, around the first id -32000, at Mecca, and at the last
    // id and one past it. That makes eight, so ids[8] below is the first random id.
    std::vector<int> ids = {INT16_MIN, -32001, -32000, 0, 5183, INT16_MAX, last, last + 1};
    std::uniform_int_distribution<int> anyId(-32000, 32767);
    for (int k = 0; k < 40; ++k) ids.push_back(anyId(random));
    // No name read may exceed the stored string limit, however the length bytes were damaged.
    const auto limit = static_cast<std::size_t>(dat::kMaxStoredStringLength);
    for (const int id : ids) {
        CityRecord city;
        const auto text = ReadCityName(files, static_cast<int16_t>(id), city);
        outcomes.Count(text.has_value());
        if (text) {
            EXPECT_LE(city.CityName.size(), limit);
            EXPECT_LE(city.ProvinceName.size(), limit);
        }
        // Whatever the damage, the country number stays between 1 and one past the last country.
        const int country = FindCountryOfCity(files, static_cast<int16_t>(id));
        EXPECT_GE(country, 1);
        EXPECT_LE(country, CountryCount(files) + 1);
    }
    // The country numbers probe both ends of the valid range, including 0 and -1.
    for (const int number : {-1, 0, 1, 2, CountryCount(files) - 1, CountryCount(files), CountryCount(files) + 1}) {
        CountryRecord country;
        const bool ok = ReadCountryName(files, static_cast<int16_t>(number), country).has_value();
        outcomes.Count(ok);
        if (ok) {
            EXPECT_LE(country.CountryName.size(), limit);
        }
    }
    PlaceRecord place;
    // Mecca and the first random id are also read through GetPlaceFullName, which reads city,
    // province and country together.
    outcomes.Count(GetPlaceFullName(files, folder, 5183, place).has_value());
    outcomes.Count(GetPlaceFullName(files, folder, static_cast<int16_t>(ids[8]), place).has_value());
}

TEST(ShippedPlacesMutated, EveryReaderAnswersOrFails) {
    const char* names[] = {dat::kCityIndexFile,     dat::kCityNamesFile,    dat::kProvinceIndexFile,
                           dat::kProvinceNamesFile, dat::kCountryIndexFile, dat::kCountryNamesFile};
    TempFolder folder;
    std::array<std::vector<unsigned char>, 6> originals;
    // Each file is copied once into the temporary folder. Every round damages one copy and puts
    // the original back after reading.
    for (int f = 0; f < 6; ++f) {
        std::ifstream in(kProgramFolder + names[f], std::ios::binary);
        originals[f].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(originals[f].empty()) << names[f];
        folder.Write(names[f], originals[f]);
    }
    std::mt19937 random(20260101);  // fixed seed: a failure repeats
    Outcomes outcomes;
    for (int round = 0; round < 240; ++round) {
        const int f = static_cast<int>(random() % 6);
        std::vector<unsigned char> bytes = originals[f];
        switch (random() % 3) {
            case 0: {  // flip a few bytes, mostly in the first records where the offsets are
                const int flips = 1 + static_cast<int>(random() % 8);
                for (int k = 0; k < flips; ++k) {
                    // Half the flips fall in the first 64 bytes. Each original was checked
                    // non-empty and this copy has its full size, so the modulo never divides by
                    // zero.
                    const std::size_t at = (random() % 2 ? random() % 64 : random()) % bytes.size();
                    bytes[at] = static_cast<unsigned char>(random());
                }
                break;
            }
            case 1:  // truncate
                // The new length is below the old one and may be zero.
                bytes.resize(random() % bytes.size());
                break;
            default:  // overwrite a run with one byte value (0x00, 0x7F, 0x80, 0xFF give extreme numbers)
                const unsigned char fill[] = {0x00, 0x7F, 0x80, 0xFF};
                const std::size_t at = random() % bytes.size();
                // The run is clipped so that it ends by the file's last byte.
                const std::size_t length = std::min<std::size_t>(1 + random() % 40, bytes.size() - at);
                std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), length, fill[random() % 4]);
                break;
        }
        folder.Write(names[f], bytes);
        SCOPED_TRACE(std::string(names[f]) + " round " + std::to_string(round));
        PlaceFiles files;
        // The open result is not checked, since damaged files may fail to open; every read must
        // still answer or fail.
        OpenPlaceFiles(files, folder.Path());
        ReadEverywhere(files, folder.Path(), random, outcomes);
        ClosePlaceFiles(files);
        folder.Write(names[f], originals[f]);
    }
    // The damage reached the readers: some calls failed, most still answered.
    EXPECT_GT(outcomes.failed, 500);
    EXPECT_GT(outcomes.answered, outcomes.failed);
}

}  // namespace
}  // namespace dunel
